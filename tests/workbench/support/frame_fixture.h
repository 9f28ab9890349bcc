// A fresh main window per test, and user actions on it sent as the toolkit
// would send them.
#pragma once

#include "frame_probe.h"
#include "wx_print.h"

#include <gtest/gtest.h>

namespace workbench_test {

// Builds and shows MyFrame before each test and destroys it afterwards.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    MyFrame* frame = nullptr;
    FrameProbe probe;  // into the frame
};

// A click on the button: its event reaches the frame's event table.
void click(wxButton* button);
// A menu item or tool chosen: the menu command with this identifier.
void chooseMenu(wxFrame* frame, int id);
// The user ticks or unticks the box.
void toggle(wxCheckBox* box);
// The user types text at the end of the field, or deletes its last count
// characters, with real key events; both mark the field as edited.
void type(wxTextCtrl* field, const wxString& text);
void backspace(wxTextCtrl* field, int count = 1);

// Lets the toolkit and the X server deliver what is pending.
void settle();

// The test's CTest entry names the window manager it runs under, if any.
const char* windowManager();
// What the frame adds around its client area besides its menu, tool and
// status bars: the window manager's decorations.
wxSize decorations(wxFrame* f);
// Lets the first show finish: the frame on screen and, under a window
// manager, framed by its decorations. False when that does not happen.
bool waitForFirstShow(wxFrame* f);

}  // namespace workbench_test
