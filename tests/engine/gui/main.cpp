// Test main for the engine adapters: a wx application without a main loop,
// with asserts and log messages sent to stderr so that nothing pops up.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>

#include <cstdio>

namespace {

void reportAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    std::fprintf(stderr, "wx assert %s:%d %s: %s %s\n", file.utf8_str().data(), line,
                 func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Death tests re-run this binary, so the child has its own toolkit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) return 1;
    wxSetAssertHandler(reportAssert);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
