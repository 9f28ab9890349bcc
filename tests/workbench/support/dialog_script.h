// Test support for the workbench's GUI tests: every modal dialog is answered
// by a script instead of being shown, and recorded in the order it came.
//
//   dialogs::reset();                        // forget earlier dialogs and answers
//   dialogs::answerFile("/tmp/m.txt");       // the next file dialog returns OK with this path
//   dialogs::answerFileCancel();             // the one after that is cancelled
//   workbench_test::click(probe.loadButton());
//   EXPECT_EQ(dialogs::messages(), (std::vector<wxString>{"File is not opened"}));
//
// A scripted path must name an existing folder (for an open dialog, an
// existing file): the native dialog refuses anything else, and the test fails.
// A dialog with wxFD_CHANGE_DIR changes the working folder as the real one
// does; it is restored after each test.
// Message boxes are answered with OK (Yes for a Yes/No box) without being
// shown; after showBoxesOnScreen() they are shown and OK is pressed once they
// are on screen, which records their title bars. A file dialog
// without a scripted answer, or any other kind of modal dialog, is cancelled
// and fails the running test. Each test starts with an empty record.
#pragma once

#include "wx_print.h"

#include <wx/string.h>

#include <vector>

namespace dialogs {

struct Shown {
    enum Kind { Message, File, Other };
    Kind kind = Other;
    wxString caption;   // title of the box or of the file dialog
    wxString titleBar;  // message boxes shown on screen: what their title bar showed
    wxString message;   // text of a message box
    long style = 0;     // message box style, or the file dialog's wxFD_* flags
    // File dialogs only: what the dialog was given.
    wxString directory;
    wxString filename;
    wxString wildcard;
    int filterIndex = 0;
    wxString answer;    // the path returned, empty for Cancel
};

// Registers the hook; the test main calls it once.
void install();

void reset();
void answerFile(const wxString& path);
void answerFileCancel();
// Until the next reset(), message boxes are really shown (see above).
void showBoxesOnScreen();

// Every dialog since the last reset(), in order.
const std::vector<Shown>& shown();
// The texts of the message boxes among them, in order.
std::vector<wxString> messages();
// Scripted file answers that no dialog has used yet.
size_t pendingAnswers();

}  // namespace dialogs
