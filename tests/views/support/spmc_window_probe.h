// The one way the tests reach into the SPMC result window: its plot and
// layers, the panel's controls and the state its commands keep. What a user
// does with them goes through spmc_gui_support.h.
#pragma once

#include "MirsaDiagram1.h"

class SpmcWindowProbe {
public:
    explicit SpmcWindowProbe(MirsaDia1Frame* frame) : m_frame(frame) {}

    // The plot and the layers the window changes.
    SpmcPlotWindow* plot() const { return m_frame->m_plot; }
    MirsaDataSet* dataSet() const { return m_frame->m_dataSet; }
    mpInfoCoords* infoBox() const { return m_frame->nfo; }

    // The results panel and its controls, top to bottom.
    wxPanel* panel() const { return m_frame->m_resultsPanel; }
    wxStaticText* title() const { return m_frame->m_Diagram_titel; }
    wxStaticText* tmax() const { return m_frame->m_Tmax_value; }
    wxStaticText* prompt() const { return m_frame->m_Combo_Results_label; }
    TemperatureBox* temperatureBox() const { return m_frame->mCombo_Results; }
    wxListBox* summary() const { return m_frame->mListBox_Results; }
    wxButton* evaluateButton() const { return m_frame->mBut_Evaluate; }

    // The files and the view.
    const krv::FilePath& experimentPath() const { return m_frame->m_pathExperiment; }
    const wxString& evaluationPath() const { return m_frame->m_path_evaluate; }
    bool firstEvaluationEmpties() const { return m_frame->m_flag_fileEvaluate_first_created; }
    // The step of the X (0) or Y (1) axis in its cycle.
    int axisStep(int axis) const { return m_frame->axesPos[axis]; }
    bool ticks() const { return m_frame->ticks; }

private:
    MirsaDia1Frame* m_frame;
};
