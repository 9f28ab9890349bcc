/*
 * Gives tests direct access to the widgets of the frame's parameter form. Each accessor goes
 * through theForm(), which dereferences the frame's mPanel, and returns one control of that form
 * unchanged.
 */
#include "frame_probe.h"

#include "parameter_form.h"

// The frame's mPanel must not be null. No check is made, so a probe on a frame without a form
// dereferences null.
ParameterForm& FrameProbe::theForm() const { return *m_frame->mPanel; }

// Both arrays hold 11 entries, taken as they stand from the form's parameterFields() and
// parameterLabels().
std::array<wxTextCtrl*, 11> FrameProbe::fields() const { return theForm().parameterFields(); }
std::array<wxStaticText*, 11> FrameProbe::labels() const { return theForm().parameterLabels(); }
wxTextCtrl* FrameProbe::matrixField() const { return theForm().m_matrix_dialog; }
wxButton* FrameProbe::loadButton() const { return theForm().m_matrix_button; }
wxStaticText* FrameProbe::matrixLabel() const { return theForm().m_matrix_label; }
wxStaticText* FrameProbe::matrixSearchLabel() const { return theForm().m_matrix_search_label; }
wxStaticText* FrameProbe::experimentLabel() const { return theForm().m_Experiment_label; }
wxStaticText* FrameProbe::experimentPath() const { return theForm().m_Experiment_path; }
wxStaticText* FrameProbe::gaugeLabel() const { return theForm().m_Gauge_label; }
wxGauge* FrameProbe::gauge() const { return theForm().m_Gauge; }
// The tests read this label as the status line, which is where texts like "Checking matrix..." or
// "Calculations have been completed" appear.
wxStaticText* FrameProbe::status() const { return theForm().m_Message_ReadMatrix; }
wxCheckBox* FrameProbe::changeValues() const { return theForm().m_changeValue_box; }
wxButton* FrameProbe::saveButton() const { return theForm().m_save_button; }
wxButton* FrameProbe::startButton() const { return theForm().m_start_button; }
wxButton* FrameProbe::resultsButton() const { return theForm().m_results_button; }
wxButton* FrameProbe::closeButton() const { return theForm().m_close_button; }
// The form is returned as a wxPanel pointer, since ParameterForm converts to wxPanel.
wxPanel* FrameProbe::form() const { return &theForm(); }
wxGridBagSizer* FrameProbe::formSizer() const { return theForm().m_topsizer; }
wxStaticBoxSizer* FrameProbe::otherParamsBox() const { return theForm().m_otherparams_box; }
