// Main of every workbench GUI test binary: an application object that is
// not the workbench's MyApp but keeps exceptions out of commands as MyApp
// does, failed wx asserts fail the test, log output goes to stderr, and
// modal dialogs are answered by the dialog script.
#include "dialog_script.h"

#include "command_guard.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/filefn.h>

namespace {

class TestApp : public GuardedApp {
public:
    bool OnInit() override { return true; }
};

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assert in " << func << ": " << cond << " " << msg;
}

// Every test starts without recorded dialogs or leftover answers, and in the
// working folder the binary started in.
class DialogReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        dialogs::reset();
        m_cwd = wxGetCwd();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        EXPECT_EQ(dialogs::pendingAnswers(), 0u) << "scripted file answers left unused";
        wxSetWorkingDirectory(m_cwd);
    }
    wxString m_cwd;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "cannot initialise the toolkit (no display?)\n");
        return 2;
    }
    wxInitAllImageHandlers();
    wxSetAssertHandler(failOnAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    dialogs::install();
    ::testing::UnitTest::GetInstance()->listeners().Append(new DialogReset);
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
