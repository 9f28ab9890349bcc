/*
 * Builds a fresh main window for each test and drives it the way a user would. Clicks, menu
 * choices and checkbox toggles become command events sent straight to the control, so the frame's
 * handlers run at once without the event loop. Typing and backspace instead send real key events,
 * after moving the pointer over the field and focusing it. settle() and waitForFirstShow() give
 * the toolkit and the X server time to deliver what is pending.
 */
#include "frame_fixture.h"

#include "MirsaMakros.h"
#include "gtk_window.h"

#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <wx/uiaction.h>

#include <cstdlib>

namespace workbench_test {

void FrameTest::SetUp() {
    frame = new MyFrame(MRS_APP_TITEL);
    probe = FrameProbe(frame);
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

// The value is changed before the event is sent, so the handler reads the new state, and SetInt
// carries the same 1 or 0 in the event.
void toggle(wxCheckBox* box) {
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->ProcessWindowEvent(event);
}

namespace {

// Keys go to the focused field; with no window manager the X server gives
// the keyboard to the window under the pointer.
void focusForKeys(wxTextCtrl* field) {
    wxUIActionSimulator sim;
    sim.MouseMove(field->GetScreenRect().GetTopLeft() + wxPoint(3, 3));
    field->SetFocus();
    settle();
    // The caret is moved to the end so that typed text is added after the existing text and
    // backspace removes the last characters.
    field->SetInsertionPointEnd();
}

}  // namespace

// Five rounds of yielding plus a 5 ms sleep each, so this takes at least about 25 ms.
void settle() {
    for (int i = 0; i < 5; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

const char* windowManager() { return std::getenv("KRV_WINDOW_MANAGER"); }

wxSize decorations(wxFrame* f) {
    int bars = 0;
    for (wxWindow* bar : {static_cast<wxWindow*>(f->GetMenuBar()), static_cast<wxWindow*>(f->GetToolBar()),
                          static_cast<wxWindow*>(f->GetStatusBar())})
        if (bar) bars += bar->GetSize().y;
    // For example, a 800x600 frame with an 800x500 client area and 60 pixels of bars leaves (0,
    // 40).
    return f->GetSize() - f->GetClientSize() - wxSize(0, bars);
}

bool waitForFirstShow(wxFrame* f) {
    // This polls up to 500 times at 10 ms each, about 5 s. Without a window manager, being mapped
    // is enough.
    for (int i = 0; i < 500; ++i) {
        wxYield();
        wxMilliSleep(10);
        if (gtkMapped(f) && (!windowManager() || decorations(f) != wxSize())) {
            settle();
            return true;
        }
    }
    return false;
}

void type(wxTextCtrl* field, const wxString& text) {
    focusForKeys(field);
    wxUIActionSimulator().Text(text.utf8_str());
    settle();
}

void backspace(wxTextCtrl* field, int count) {
    focusForKeys(field);
    wxUIActionSimulator sim;
    for (int i = 0; i < count; ++i)
        sim.Char(WXK_BACK);
    settle();
}

}  // namespace workbench_test
