#include "frame_fixture.h"

#include "MirsaMakros.h"

namespace workbench_test {

void FrameTest::SetUp() {
    frame = new MyFrame(MRS_APP_TITEL);
    frame->Show(true);
}

void FrameTest::TearDown() {
    frame->Destroy();
    wxTheApp->ProcessIdle();  // deletes the destroyed window
}

void click(wxButton* button) {
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

void chooseMenu(wxFrame* frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

void toggle(wxCheckBox* box) {
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->ProcessWindowEvent(event);
}

void type(wxTextCtrl* field, const wxString& text) {
    field->SetInsertionPointEnd();
    field->WriteText(text);
}

void backspace(wxTextCtrl* field, int count) {
    const long end = field->GetLastPosition();
    field->Remove(end - count, end);
}

}  // namespace workbench_test
