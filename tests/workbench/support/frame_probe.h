// The one way the tests reach into the main window: its widgets, the
// workflow flags and the rest of its state, and the checks its commands run.
// What a user does with the widgets goes through frame_fixture.h.
#pragma once

#include "MirsaApp.h"

#include <array>
#include <string>

class ParameterForm;

// The parameter fields in their fixed order.
enum ParameterField { KNEAR, MINS, STABMIN, Q, MCS, SCHWELLE, TMIN, TMAX, NTSTEPS, DELTATMIN, TOLERANZ };

class FrameProbe {
public:
    explicit FrameProbe(MyFrame* frame = nullptr) : m_frame(frame) {}

    // The form.
    std::array<wxTextCtrl*, 11> fields() const;
    wxTextCtrl* field(ParameterField f) const { return fields()[f]; }
    std::array<wxStaticText*, 11> labels() const;
    wxTextCtrl* matrixField() const;
    wxButton* loadButton() const;
    wxStaticText* matrixLabel() const;        // "Input distance matrix:"
    wxStaticText* matrixSearchLabel() const;  // "Matrix-File:"
    wxStaticText* experimentLabel() const;    // "Experiment-File:"
    wxStaticText* experimentPath() const;
    wxStaticText* gaugeLabel() const;
    wxGauge* gauge() const;
    wxStaticText* status() const;
    wxCheckBox* changeValues() const;
    wxButton* saveButton() const;
    wxButton* startButton() const;
    wxButton* resultsButton() const;
    wxButton* closeButton() const;
    // Its layout.
    wxPanel* form() const;
    wxGridBagSizer* formSizer() const;
    wxStaticBoxSizer* otherParamsBox() const;

    // The frame's own.
    wxToolBar* toolBar() const { return m_frame->m_Toolbar; }
    wxRadioButton* spmcButton() const { return m_frame->m_RadioButton_SPMC; }
    wxRadioButton* scButton() const { return m_frame->m_RadioButton_SC; }
    wxMenu* resultsMenu() const { return m_frame->m_resultsMenu; }
    wxGridBagSizer* frameSizer() const { return m_frame->m_panelsizer; }
    krv::WorkflowFlags& flags() const { return m_frame->m_workflow; }
    wxString& matrixExtension() const { return m_frame->m_matrixExtension; }
    wxString& experimentExtension() const { return m_frame->m_experimentExtension; }
    const std::string& matrixFault() const { return m_frame->m_matrixFault; }

    // The frame's checks and its lock of the other parameters.
    wxString CheckTextCtrlIsEmpty() const { return m_frame->CheckTextCtrlIsEmpty(); }
    wxString CheckTextCtrlIsNumber() const { return m_frame->CheckTextCtrlIsNumber(); }
    int CheckTextCtrlIsModified() const { return m_frame->CheckTextCtrlIsModified(); }
    bool CheckMatrix() const { return m_frame->CheckMatrix(); }
    void enableOtherParams(bool enable) const { m_frame->enableOtherParams(enable); }

private:
    ParameterForm& theForm() const;
    MyFrame* m_frame;
};
