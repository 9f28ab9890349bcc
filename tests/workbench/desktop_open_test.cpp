// The hand-over of a document to the desktop: one argument, no shell.
#include "support/opener_stub.h"
#include "support/wx_print.h"

#include "desktop_open.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

namespace {

using workbench_test::OpenerStub;

// Each path, one of them full of shell syntax, must reach the opener stub as its sole argument,
// byte for byte; a fresh stub per path keeps its recorded calls to that one hand-over.
TEST(DesktopOpen, PathReachesTheOpenerAsOneUnchangedArgument) {
    const wxString paths[] = {
        "/tmp/plain.pdf",
        "/tmp/with blanks/and 'quotes' \"double\".pdf",
        "/tmp/a;b $(touch /tmp/krv_pwned) `id` && x|y > z.pdf",
    };
    for (const wxString& path : paths) {
        OpenerStub stub;
        EXPECT_TRUE(openWithDesktop(path));
        const auto calls = stub.calls();
        ASSERT_EQ(calls.size(), 1u) << path;
        EXPECT_EQ(calls[0], std::vector<wxString>{path});
    }
    // Had any path passed through a shell, the command substitution in the third one would have
    // created this file.
    EXPECT_FALSE(wxFileExists("/tmp/krv_pwned"));
}

TEST(DesktopOpen, LeadingDashIsNoOption) {
    OpenerStub stub;
    openWithDesktop("-report.pdf");
    const auto calls = stub.calls();
    ASSERT_EQ(calls.size(), 1u);
    // A leading dash gets a "./" prefix, so the opener cannot read the name as an option.
    EXPECT_EQ(calls[0], std::vector<wxString>{"./-report.pdf"});
}

}  // namespace
