// Whole-file replacement: a failed write leaves the earlier file (or whatever
// the path named) as it was and no temporary file; a successful one leaves
// exactly the new bytes with the usual mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "replace_file.h"
#include "report_support.h"
#include "support/file_faults.h"

namespace {

namespace fs = std::filesystem;
using file_faults::Snapshot;

const std::string kEarlier = "an earlier file\n";
// 4096 bytes, more than the 1000 that the size-limited cases allow, so those writes cannot
// succeed.
const std::string kNew(4096, 'n');

// What the path names before the write.
enum class Target { EarlierFile, Missing, MissingFolder, Folder, Fifo, NullDevice, FullDevice };

struct FailureCase {
    const char* name;
    Target target;
    rlim_t sizeLimit;     // 0: none
    bool readOnlyFolder;
    const char* reason;   // "{folder}" stands for the file's folder
};

// GoogleTest prints a parameter through this overload; printing only the name keeps failure
// messages short.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ReplaceFileFails : public testing::TestWithParam<FailureCase> {};

TEST_P(ReplaceFileFails, LeavesWhatThePathNamedAndNoTemporaryFile) {
    const krvtest::ScratchDir scratch;
    const FailureCase& c = GetParam();
    // Every target is made in this folder, so the entries check below sees any file the write
    // leaves behind.
    const std::string folder(Folder(scratch).fn_str());
    std::string path = folder + "/report.pdf";
    switch (c.target) {
    case Target::EarlierFile:
        file_faults::writeBytes(path, kEarlier);
        // A known mode, recorded by the snapshot below, so a failed write that changed the mode
        // would be caught.
        chmod(path.c_str(), 0666);
        break;
    case Target::Missing: break;
    case Target::MissingFolder: path = folder + "/no such folder/report.pdf"; break;
    case Target::Folder: fs::create_directory(path); break;
    case Target::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
    case Target::NullDevice:
    case Target::FullDevice:
        // Minor 3 gives the null-device node and minor 7 the full-device node; making them needs
        // rights the runner may lack, hence the skip.
        if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, c.target == Target::NullDevice ? 3 : 7)))
            GTEST_SKIP() << "no device node can be made here";
        break;
    }
    // Taken before the folder turns read-only and before any limit, so they record the target
    // exactly as prepared.
    const Snapshot before = file_faults::snapshot(path);
    const std::set<std::string> names = file_faults::entries(folder);
    // Only the folder loses write permission; the earlier file keeps 0666, so only making a new
    // file beside it is refused.
    if (c.readOnlyFolder) chmod(folder.c_str(), 0555);
    {
        // This inner scope ends the size limit and the WithoutRootRights guard before the folder
        // is restored and checked.
        std::optional<file_faults::FileSizeLimit> limit;
        if (c.sizeLimit) limit.emplace(c.sizeLimit);
        std::optional<file_faults::WithoutRootRights> user;
        if (c.readOnlyFolder) user.emplace();
        const krv::Failure failure = krv::replaceFile(path, kNew);
        EXPECT_TRUE(failure);
        std::string reason = c.reason;
        // The placeholder, 8 characters long, becomes the folder's canonical path, the form the
        // expected reason names it in.
        if (const auto at = reason.find("{folder}"); at != std::string::npos)
            reason.replace(at, 8, fs::canonical(folder).string());
        EXPECT_EQ(failure.reason(), reason);
    }
    // Gives the read-only cases' folder its write permission back before the checks; for the other
    // cases nothing changes.
    chmod(folder.c_str(), 0755);
    // Neither the bytes, the mode nor the kind of what the path named may change, and no name may
    // be added to the folder.
    EXPECT_EQ(file_faults::snapshot(path), before);
    EXPECT_EQ(file_faults::entries(folder), names);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ReplaceFileFails,
    testing::Values(FailureCase{"FileSizeLimit", Target::EarlierFile, 1000, false, "File too large"},
                    FailureCase{"FileSizeLimitNewFile", Target::Missing, 1000, false, "File too large"},
                    // The file itself may be written: the folder refuses the new one beside it.
                    FailureCase{"ReadOnlyFolder", Target::EarlierFile, 0, true,
                                "Permission denied to make a new file in its folder '{folder}'"},
                    FailureCase{"ReadOnlyFolderNewFile", Target::Missing, 0, true,
                                "Permission denied to make a new file in its folder '{folder}'"},
                    FailureCase{"MissingFolder", Target::MissingFolder, 0, false, "No such file or directory"},
                    FailureCase{"Folder", Target::Folder, 0, false, "Is a directory"},
                    FailureCase{"Fifo", Target::Fifo, 0, false, "not a regular file"},
                    FailureCase{"NullDevice", Target::NullDevice, 0, false, "not a regular file"},
                    FailureCase{"FullDevice", Target::FullDevice, 0, false, "not a regular file"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(ReplaceFile, WritesTheWholeFileWithTheUsualMode) {
    const krvtest::ScratchDir scratch;
    const std::string folder(Folder(scratch).fn_str());
    // With mask 022 a new file gets 0644, the mode the first check expects; the old mask comes
    // back after both mode checks.
    const mode_t oldMask = umask(022);
    const std::string fresh = folder + "/fresh.txt";
    EXPECT_FALSE(krv::replaceFile(fresh, kNew));
    EXPECT_EQ(file_faults::snapshot(fresh), (Snapshot{S_IFREG | 0644, kNew}));

    const std::string kept = folder + "/kept.txt";
    file_faults::writeBytes(kept, kEarlier);
    // An existing file keeps its own 0600 rather than the mask's mode, and replacing it with
    // nothing leaves it empty.
    chmod(kept.c_str(), 0600);
    EXPECT_FALSE(krv::replaceFile(kept, ""));
    EXPECT_EQ(file_faults::snapshot(kept), (Snapshot{S_IFREG | 0600, ""}));
    umask(oldMask);

    // Through a link to a file in another folder: the link stays, its file changes.
    fs::create_directory(folder + "/elsewhere");
    const std::string linked = folder + "/elsewhere/linked.txt";
    file_faults::writeBytes(linked, kEarlier);
    const std::string link = folder + "/link.txt";
    fs::create_symlink(linked, link);
    EXPECT_FALSE(krv::replaceFile(link, kNew));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(file_faults::snapshot(linked).bytes, kNew);

    // Only the four names the test made remain, so no temporary file is left beside any replaced
    // file.
    EXPECT_EQ(file_faults::entries(folder),
              (std::set<std::string>{"elsewhere", "fresh.txt", "kept.txt", "link.txt"}));
}

}  // namespace
