// The test-matrix generator: its points, its file and its fixed path.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "MirsaMakros.h"
#include "generate_matrix.h"
#include "support/file_faults.h"
#include "workflow_driver.h"

namespace {

using workflow::ScratchDir;
namespace fs = std::filesystem;

// Runs in the folder and returns to the previous working folder afterwards.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

std::string formatG(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

TEST(GenerateMatrix, PointsFollowTheDrawsGroupByGroupWithinTheirBounds) {
    const auto groups = krv::testMatrixGroups();
    ASSERT_EQ(groups.size(), 3u);

    std::srand(11);
    const int r1 = std::rand();
    const int r2 = std::rand();
    std::srand(11);
    testing::internal::CaptureStdout();
    const std::vector<krv::Point2> points = krv::generateTestPoints(groups);
    const std::string trace = testing::internal::GetCapturedStdout();

    ASSERT_EQ(points.size(), 5000u);
    // x then y from consecutive draws: lowest + r * (highest - lowest + 1) / 2^31.
    EXPECT_DOUBLE_EQ(points[0].x, 5 + r1 * 96.0 / 2147483648.0);
    EXPECT_DOUBLE_EQ(points[0].y, 5 + r2 * 96.0 / 2147483648.0);

    struct Bounds { std::size_t first, last; double low, high; };
    const Bounds bounds[] = {{0, 1000, 5, 101}, {1000, 3000, 200, 401}, {3000, 5000, 300, 501}};
    for (const Bounds& b : bounds) {
        for (std::size_t i = b.first; i < b.last; ++i) {
            for (double v : {points[i].x, points[i].y}) {
                ASSERT_GE(v, b.low) << "point " << i;
                ASSERT_LT(v, b.high) << "point " << i;
            }
        }
    }

    // The trace: every coordinate followed by one blank, on one line.
    std::istringstream in(trace);
    std::vector<std::string> words{std::istream_iterator<std::string>(in), {}};
    ASSERT_EQ(words.size(), 10000u);
    EXPECT_EQ(words[0], formatG(points[0].x));
    EXPECT_EQ(words[9999], formatG(points[4999].y));
    EXPECT_EQ(trace.find('\n'), std::string::npos);
}

TEST(GenerateMatrix, WritesDistancesAndTheRowNumberOnEveryLine) {
    ScratchDir folder;
    const std::string path = folder.path("matrix.txt");
    const std::vector<krv::Point2> points = {{0, 0}, {3, 4}, {1, 1}, {0.5, 100}};
    const krv::Failure written = krv::writeTestMatrix(path, points);
    ASSERT_FALSE(written) << written.detail;

    const std::vector<std::string> expected = {
        "0 5 1.41421 100.001 1\n",
        "5 0 3.60555 96.0325 2\n",
        "1.41421 3.60555 0 99.0013 3\n",
        "100.001 96.0325 99.0013 0 4\n",
    };
    std::string all;
    for (const std::string& line : expected) all += line;
    EXPECT_EQ(workflow::readFile(path), all);
}

TEST(GenerateMatrix, WritesNothingWhereTheFoldersAreMissing) {
    ScratchDir folder;
    const std::string path = folder.path("missing/matrix.txt");
    testing::internal::CaptureStdout();
    const krv::Failure written = krv::generateTestMatrix(path, {{3, 5, 100}});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(written.kind, krv::FailureKind::CannotOpen);
    EXPECT_EQ(written.error, ENOENT);
    EXPECT_EQ(written.detail,
              "The test matrix '" + path + "' could not be created (No such file or directory).");
    EXPECT_TRUE(fs::is_empty(folder.path("")));
}

// What is no regular file is refused before anything is written, never
// waited on (a FIFO without a reader) and never written to (a FIFO that is
// read, a device, a folder); the detail names the file and why.
TEST(GenerateMatrix, RefusesWhatIsNotARegularFile) {
    ScratchDir folder;
    const file_faults::NotRegularFiles refused(folder.folder());
    ASSERT_TRUE(refused.made());
    for (const auto& e : refused.entries()) {
        SCOPED_TRACE(e.name);
        const krv::Failure written = krv::writeTestMatrix(e.path, {{0, 0}, {3, 4}});
        EXPECT_EQ(written.kind, krv::FailureKind::NotRegularFile);
        EXPECT_EQ(written.error, e.error);
        EXPECT_EQ(written.detail, "The test matrix '" + e.path + "' could not be created (" + e.reason + ").");
    }
    EXPECT_TRUE(refused.untouched());
}

// A write that fails (here: a file size limit, as a full disk) ends the
// matrix there and says where: the file, the row and the system's reason;
// the rows before it stay whole, the failed one is taken back.
TEST(GenerateMatrix, SaysWhereAWriteFailed) {
    ScratchDir folder;
    const std::string path = folder.path("matrix.txt");
    const std::vector<krv::Point2> points = {{0, 0}, {3, 4}, {1, 1}, {0.5, 100}};
    krv::Failure written;
    {
        file_faults::FileSizeLimit limit(30);  // the first line of 22 bytes fits, the second not
        written = krv::writeTestMatrix(path, points);
    }
    EXPECT_EQ(written.kind, krv::FailureKind::WriteFailed);
    EXPECT_EQ(written.error, EFBIG);
    EXPECT_EQ(written.detail, "The test matrix '" + path + "' could not be written at row 2 (File too large).");
    EXPECT_EQ(workflow::readFile(path), "0 5 1.41421 100.001 1\n");
}

// The command with identifier 305 writes to the fixed relative path, and only
// where its folders exist; it shows nothing.
using GenerateCommand = workbench_test::FrameTest;

static void generateFromTheWindow(MyFrame* frame) {
    testing::internal::CaptureStdout();
    workbench_test::chooseMenu(frame, Menu_Model_GenerateMatrix);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(dialogs::shown().empty());
    EXPECT_EQ(FrameProbe(frame).status()->GetLabel(), "");
}

TEST_F(GenerateCommand, WritesNothingWithoutTheFoldersOfItsPath) {
    ScratchDir folder;
    WorkingFolder here(folder.path(""));
    generateFromTheWindow(frame);
    EXPECT_TRUE(fs::is_empty(folder.path("")));
}

// What failed goes to standard error as a trace line, never into a box: a
// folder or a FIFO without a reader at the fixed path, refused at once.
TEST_F(GenerateCommand, TracesWhereItFailed) {
    const std::string relative = "C:/Temp/Mirsa/distmatrix_5000.txt";
    struct Case {
        bool fifo;
        const char* reason;
    };
    for (const Case& c : {Case{false, "Is a directory"}, Case{true, "not a regular file"}}) {
        SCOPED_TRACE(c.reason);
        ScratchDir folder;
        const std::string path = folder.path(relative);
        fs::create_directories(c.fifo ? folder.path("C:/Temp/Mirsa") : path);
        if (c.fifo) {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }
        WorkingFolder here(folder.path(""));
        testing::internal::CaptureStderr();
        generateFromTheWindow(frame);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "The test matrix '" + relative + "' could not be created (" + c.reason + ").\n");
        EXPECT_EQ(fs::is_fifo(path), c.fifo);
        if (!c.fifo) {
            EXPECT_TRUE(fs::is_empty(path));
        }
    }
}

TEST_F(GenerateCommand, WritesTheWholeMatrixToItsFixedPath) {
    ScratchDir folder;
    fs::create_directories(folder.path("C:/Temp/Mirsa"));
    WorkingFolder here(folder.path(""));
    generateFromTheWindow(frame);

    std::ifstream in(folder.path("C:/Temp/Mirsa/distmatrix_5000.txt"), std::ios::binary);
    ASSERT_TRUE(in);
    std::string first, line, last;
    std::getline(in, first);
    long lines = 1;
    while (std::getline(in, line)) {
        ++lines;
        last.swap(line);
    }
    EXPECT_EQ(lines, 5000);
    // The diagonal comes first in the first line and last in the last one,
    // each line closing with its row number after the last blank.
    auto endsWith = [](const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    EXPECT_EQ(first.substr(0, 2), "0 ");
    EXPECT_TRUE(endsWith(first, " 1")) << first.substr(first.size() - 20);
    EXPECT_TRUE(endsWith(last, " 0 5000")) << last.substr(last.size() - 20);
    std::istringstream words(first);
    EXPECT_EQ(std::distance(std::istream_iterator<std::string>(words), {}), 5001);
}
