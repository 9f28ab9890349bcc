// The application object under the workbench and the result windows (and
// under the GUI tests): no exception ever leaves a command. A failed
// allocation anywhere in a command ends that command with the box "There is
// not enough memory for this command.", and the program goes on.
#pragma once

#include <wx/app.h>

namespace krv {

extern const char* const NOT_ENOUGH_MEMORY;

}  // namespace krv

class GuardedApp : public wxApp {
public:
    // Every event handler runs through here.
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor,
                          wxEvent& event) const override;
    // What escapes the toolkit's own code between handlers.
    bool OnExceptionInMainLoop() override;
};
