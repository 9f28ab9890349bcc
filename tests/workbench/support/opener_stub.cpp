/*
 * Puts a shell script named xdg-open in a fresh temporary folder at the head of PATH while the
 * stub lives, and reads back what it recorded. Each run of the script appends its arguments and an
 * end line to the folder's calls file; calls() parses that file into one vector per finished call.
 */
#include "opener_stub.h"

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <fstream>

namespace workbench_test {

namespace {

// Each call appends its arguments, each line "arg:<text>", then "end".
const char* const kScript =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf 'arg:%s\\n' \"$a\" >> \"$(dirname \"$0\")/calls\"; done\n"
    "echo end >> \"$(dirname \"$0\")/calls\"\n";

}  // namespace

OpenerStub::OpenerStub() {
    m_dir = wxFileName::CreateTempFileName("opener");
    // CreateTempFileName makes a file with a unique name; it is replaced by a folder of that name.
    wxRemoveFile(m_dir);
    wxMkdir(m_dir);
    const wxString script = m_dir + "/xdg-open";
    std::ofstream(script.fn_str().data()) << kScript;
    chmod(script.fn_str(), 0755);
    wxGetEnv("PATH", &m_oldPath);
    // Prepending means a PATH lookup of xdg-open finds the script before any installed one.
    wxSetEnv("PATH", m_dir + ":" + m_oldPath);
}

OpenerStub::~OpenerStub() {
    wxSetEnv("PATH", m_oldPath);
    wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
}

std::vector<std::vector<wxString>> OpenerStub::calls(size_t expected) const {
    const wxString record = m_dir + "/calls";
    std::vector<std::vector<wxString>> out;
    wxStopWatch watch;
    do {
        out.clear();
        wxTheApp->Yield(true);  // lets the toolkit reap the finished child
        wxTextFile file;
        if (wxFileExists(record) && file.Open(record)) {
            std::vector<wxString> call;
            for (size_t i = 0; i < file.GetLineCount(); ++i) {
                const wxString line = file.GetLine(i);
                // Arguments count only once their end line is written, so a call still being
                // written is left out.
                if (line == "end") {
                    out.push_back(call);
                    call.clear();
                } else if (line.StartsWith("arg:")) {
                    call.push_back(line.Mid(4));
                }
            }
        }
        if (out.size() >= expected) break;
        wxMilliSleep(20);
    } while (watch.Time() < 5000);
    return out;
}

}  // namespace workbench_test
