#include "dialog_script.h"

#include "gtk_window.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <deque>

namespace dialogs {

namespace {

struct Answer {
    bool ok;
    wxString path;
};

std::vector<Shown> g_shown;
std::deque<Answer> g_answers;
bool g_onScreen = false;

// Presses OK on a message box that is really shown, once it is on screen,
// and notes what its title bar shows then.
class OnScreenAnswer : public wxTimer {
public:
    void start(wxDialog* box, size_t index) {
        m_box = box;
        m_index = index;
        m_watch.Start();
        Start(10);
    }
    bool answers(wxDialog* box) const { return IsRunning() && box == m_box; }
    void Notify() override {
        const bool onScreen = workbench_test::gtkMapped(m_box);
        if (!onScreen && m_watch.Time() < 5000) return;
        Stop();
        if (onScreen)
            g_shown[m_index].titleBar = workbench_test::gtkTitle(m_box);
        else
            ADD_FAILURE() << "message box \"" << g_shown[m_index].message << "\" did not appear";
        // GTK's own box runs a loop of GTK's, not the toolkit's modal loop.
        if (m_box->IsModal())
            m_box->EndModal(wxID_OK);
        else
            workbench_test::gtkDialogResponse(m_box, workbench_test::GTK_RESPONSE_OK);
    }

private:
    wxDialog* m_box = nullptr;
    size_t m_index = 0;
    wxStopWatch m_watch;
};

// The native dialog takes a path only after its folder has been read, which
// needs the event loop; and, not being shown, it does not change the working
// folder itself.
void answerWith(wxFileDialog* file, const wxString& path) {
    const wxString absolute = wxFileName(path).GetAbsolutePath();
    file->SetPath(absolute);
    wxStopWatch watch;
    while (file->GetPath() != absolute && watch.Time() < 5000)
        wxTheApp->Yield(true);
    if (file->GetPath() != absolute)
        ADD_FAILURE() << "file dialog does not take \"" << absolute
                      << "\" (its folder must exist, for an open dialog the file too)";
    if (file->HasFlag(wxFD_CHANGE_DIR))
        wxSetWorkingDirectory(wxFileName(absolute).GetPath());
}

OnScreenAnswer* g_onScreenAnswer = nullptr;  // made on first use: it needs the application

class ScriptHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        // The generic box passes the hook twice: in its own ShowModal and in
        // that of the dialog it is.
        if (g_onScreenAnswer && g_onScreenAnswer->answers(dialog)) return wxID_NONE;
        Shown s;
        // Native boxes and the toolkit's generic ones alike.
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            s.kind = Shown::Message;
            s.caption = box->GetCaption();
            s.message = box->GetMessage();
            s.style = box->GetMessageDialogStyle();
            g_shown.push_back(s);
            if (g_onScreen) {
                if (!g_onScreenAnswer) g_onScreenAnswer = new OnScreenAnswer;
                g_onScreenAnswer->start(dialog, g_shown.size() - 1);
                return wxID_NONE;
            }
            return (s.style & wxYES_NO) ? wxID_YES : wxID_OK;
        }
        if (auto* file = dynamic_cast<wxFileDialog*>(dialog)) {
            s.kind = Shown::File;
            s.caption = file->GetMessage();
            s.style = file->GetWindowStyle();
            s.directory = file->GetDirectory();
            s.filename = file->GetFilename();
            s.wildcard = file->GetWildcard();
            s.filterIndex = file->GetFilterIndex();
            int result = wxID_CANCEL;
            if (g_answers.empty()) {
                ADD_FAILURE() << "unscripted file dialog \"" << s.caption << "\"";
            } else {
                const Answer a = g_answers.front();
                g_answers.pop_front();
                if (a.ok) {
                    answerWith(file, a.path);
                    s.answer = a.path;
                    result = wxID_OK;
                }
            }
            g_shown.push_back(s);
            return result;
        }
        s.caption = dialog->GetTitle();
        g_shown.push_back(s);
        ADD_FAILURE() << "unexpected modal dialog \"" << s.caption << "\"";
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

ScriptHook g_hook;

}  // namespace

void install() { g_hook.Register(); }

void reset() {
    g_shown.clear();
    g_answers.clear();
    g_onScreen = false;
}

void showBoxesOnScreen() { g_onScreen = true; }

void answerFile(const wxString& path) { g_answers.push_back({true, path}); }
void answerFileCancel() { g_answers.push_back({false, wxString()}); }

const std::vector<Shown>& shown() { return g_shown; }

std::vector<wxString> messages() {
    std::vector<wxString> out;
    for (const Shown& s : g_shown)
        if (s.kind == Shown::Message)
            out.push_back(s.message);
    return out;
}

size_t pendingAnswers() { return g_answers.size(); }

}  // namespace dialogs
