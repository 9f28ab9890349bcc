// wx base set up once for all report tests: log to stderr, asserts fail the test.
#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE() << "wx assert " << cond << " in " << func << " (" << file << ":" << line
                  << "): " << msg;
}

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        wxInitialize();
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxSetAssertHandler(FailOnAssert);
    }
    void TearDown() override { wxUninitialize(); }
};

::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new WxEnvironment);

}  // namespace
