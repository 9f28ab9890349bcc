// The one way writers open a file: what is refused untouched, without ever
// waiting, and what a regular file gets in each mode.
#include "output_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/file_faults.h"
#include "support/files.h"

namespace {

struct Mode {
    krv::OutputMode mode;
    const char* name;
};
const Mode kModes[] = {{krv::OutputMode::Append, "append"},
                       {krv::OutputMode::AppendExisting, "append existing"},
                       {krv::OutputMode::Truncate, "truncate"}};

struct Refusal {
    std::string name;
    std::string path;
    krv::FailureKind kind;
    int error;
    std::string reason;
};

// FIFOs with and without a reader, devices (named directly and through a
// link), a folder and a missing folder: each refused at once in every mode,
// with the reason a message shows, and none written to.
TEST(OutputFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
    krvtest::ScratchDir dir;
    const file_faults::NotRegularFiles refused(dir.folder());
    ASSERT_TRUE(refused.made());
    std::vector<Refusal> cases = {
        {"/dev/null", "/dev/null", krv::FailureKind::NotRegularFile, EINVAL, "not a regular file"},
        {"/dev/full", "/dev/full", krv::FailureKind::NotRegularFile, EINVAL, "not a regular file"},
        {"missing folder", dir.path("none/e.txt"), krv::FailureKind::CannotOpen, ENOENT,
         "No such file or directory"},
        {"empty path", "", krv::FailureKind::CannotOpen, ENOENT, "No such file or directory"},
    };
    for (const auto& e : refused.entries())
        cases.push_back({e.name, e.path, krv::FailureKind::NotRegularFile, e.error, e.reason});
    for (const Mode& mode : kModes) {
        for (const Refusal& c : cases) {
            SCOPED_TRACE(c.name + ", " + mode.name);
            krv::OutputFile file(c.path, mode.mode);
            EXPECT_FALSE(file.isOpen());
            EXPECT_EQ(file.fd(), -1);
            EXPECT_EQ(file.failure().kind, c.kind);
            EXPECT_EQ(file.failure().error, c.error);
            EXPECT_EQ(file.failure().reason(), c.reason);
            EXPECT_FALSE(file.close());
        }
    }
    EXPECT_TRUE(refused.untouched());
    EXPECT_FALSE(std::filesystem::exists(dir.path("none")));
}

// A regular file: appended after what it holds, or emptied; a new one is
// created. Either way the descriptor blocks as usual once open.
TEST(OutputFile, OpensARegularFileInEachMode) {
    krvtest::ScratchDir dir;
    struct Case {
        const char* name;
        bool existing;
        krv::OutputMode mode;
        long long size;
        std::string after;
    };
    const Case cases[] = {
        {"append", true, krv::OutputMode::Append, 6, "before+"},
        {"append existing", true, krv::OutputMode::AppendExisting, 6, "before+"},
        {"truncate", true, krv::OutputMode::Truncate, 0, "+"},
        {"new, append", false, krv::OutputMode::Append, 0, "+"},
        {"new, truncate", false, krv::OutputMode::Truncate, 0, "+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.path(std::string(c.name) + ".txt");
        if (c.existing) krvtest::writeFile(path, "before");
        krv::OutputFile file(path, c.mode);
        ASSERT_TRUE(file.isOpen()) << file.failure().reason();
        EXPECT_FALSE(file.failure());
        EXPECT_EQ(file.size(), c.size);
        EXPECT_EQ(fcntl(file.fd(), F_GETFL) & O_NONBLOCK, 0);
        ASSERT_EQ(write(file.fd(), "+", 1), 1);
        EXPECT_FALSE(file.close());
        EXPECT_FALSE(file.close());  // once only
        EXPECT_EQ(krvtest::readFile(path), c.after);
    }
}

// Appending to a file that must be there: a path with nothing at it, or a
// link to nothing, is refused with the errno's reason, and no file is made
// (the other modes make one, above).
TEST(OutputFile, AppendExistingMakesNoFile) {
    krvtest::ScratchDir dir;
    ASSERT_EQ(symlink(dir.path("nowhere").c_str(), dir.path("dangling").c_str()), 0);
    for (const std::string& path : {dir.path("missing.txt"), dir.path("dangling")}) {
        SCOPED_TRACE(path);
        krv::OutputFile file(path, krv::OutputMode::AppendExisting);
        EXPECT_FALSE(file.isOpen());
        EXPECT_EQ(file.failure().kind, krv::FailureKind::CannotOpen);
        EXPECT_EQ(file.failure().error, ENOENT);
        EXPECT_EQ(file.failure().reason(), "No such file or directory");
    }
    EXPECT_EQ(file_faults::entries(dir.folder()), std::set<std::string>{"dangling"});
}

}  // namespace
