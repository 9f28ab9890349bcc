#include "command_guard.h"

#include "message_box.h"

#include <cstdio>
#include <exception>
#include <new>
#include <stdexcept>

const char* const krv::NOT_ENOUGH_MEMORY = "There is not enough memory for this command.";

namespace {

// Says why the command ended; called while its exception is handled. The
// command's memory is freed by then, so the box can usually be had; if not,
// the line on the standard error stream has to do.
void reportCommandFailure() {
    wxString text;
    try {
        throw;
    } catch (const std::bad_alloc&) {
        text = krv::NOT_ENOUGH_MEMORY;
    } catch (const std::length_error&) {  // a size beyond any allocation
        text = krv::NOT_ENOUGH_MEMORY;
    } catch (const std::exception& e) {
        text = wxString::Format("This command has failed: %s", e.what());
    } catch (...) {
        text = "This command has failed.";
    }
    try {
        showMessage(text);
    } catch (...) {
        // No box could be built: the text goes to standard error, or, where
        // even that cannot be converted, the want of memory it must be.
        try {
            std::fputs(text.utf8_str(), stderr);
        } catch (...) {
            std::fputs(krv::NOT_ENOUGH_MEMORY, stderr);
        }
        std::fputc('\n', stderr);
    }
}

}  // namespace

void GuardedApp::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor,
                                  wxEvent& event) const {
    try {
        wxApp::CallEventHandler(handler, functor, event);
    } catch (...) {
        reportCommandFailure();
    }
}

bool GuardedApp::OnExceptionInMainLoop() {
    reportCommandFailure();
    return true;
}
