// Commands that run out of memory, and files far larger than what the
// program may hold: no exception leaves a command, a failed allocation ends
// the command with one box and the program goes on; Open, the tree window and
// the SC report read such files line by line in bounded memory.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "MirsaDiagram2.h"
#include "command_guard.h"
#include "support/run_program.h"
#include "workflow_driver.h"

namespace {

using namespace workflow;
using workbench_test::FrameTest;

const char* const kNotEnoughMemory = "There is not enough memory for this command.";

// Whatever a handler throws, the command ends with one box and the next
// command runs as usual; handlers of the window's own table included.
TEST_F(FrameTest, AnExceptionInACommandGivesOneBoxAndTheProgramGoesOn) {
    const int id = wxWindow::NewControlId();
    struct Case {
        void (*raise)();
        wxString message;
    };
    const Case cases[] = {
        {[] { throw std::bad_alloc(); }, kNotEnoughMemory},
        {[] { std::vector<char>().reserve(std::size_t(-1)); }, kNotEnoughMemory},
        {[] { throw std::runtime_error("a reason"); }, "This command has failed: a reason"},
        {[] { throw 7; }, "This command has failed."},
    };
    const Case* current = nullptr;
    frame->Bind(wxEVT_MENU, [&current](wxCommandEvent&) { current->raise(); }, id);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        current = &c;
        dialogs::reset();
        workbench_test::chooseMenu(frame, id);
        EXPECT_EQ(dialogs::messages(), std::vector<wxString>{c.message});
        EXPECT_EQ(dialogs::shown().front().caption, "Message");
    }
    dialogs::reset();
    workbench_test::click(probe.resultsButton());  // from the window's event table
    EXPECT_EQ(dialogs::messages().size(), 1u);
    EXPECT_TRUE(dialogs::messages().front().StartsWith("There are no results"));
}

// Files written for the cases below: mostly holes, so they cost no disk.
void writeSparse(const std::string& path, const std::string& head, off_t zeros,
                 const std::string& tail) {
    std::ofstream(path, std::ios::binary) << head;
    ASSERT_EQ(truncate(path.c_str(), off_t(head.size()) + zeros), 0);
    std::ofstream(path, std::ios::binary | std::ios::app) << tail;
}

constexpr off_t MB = 1 << 20;
// What the child may allocate beyond what it holds when the case starts.
constexpr rlim_t kBudget = 600 * MB;

std::string scExperiment() { return fixtureBytes("sc_experiment.txt"); }

struct BigFileCase {
    const char* name;
    bool results;  // Results of SC on the file, else Open of it
    void (*write)(const std::string& path);
    std::vector<wxString> messages;
    int treeNodes;  // Results: rows of the tree window
};

void PrintTo(const BigFileCase& c, std::ostream* os) { *os << c.name; }

const BigFileCase kBigFileCases[] = {
    // One line of 1 GB: Open skips it, as it skips every line it does not use.
    {"OpenOneGigabyteLine", false,
     [](const std::string& p) { writeSparse(p, "", 1024 * MB, ""); },
     {"This is not a complete experiment file."}, 0},
    // A parameter of 1 GB is more than its field holds: refused, and read
    // no further than the field's limit.
    {"OpenOneGigabyteParameter", false,
     [](const std::string& p) { writeSparse(p, "[Input]\n", 1024 * MB, "\n"); },
     {"The value of 'k nearest neighbors' in this experiment file is longer than its field can hold "
      "(65534 bytes).\nThe experiment has not been opened."},
     0},
    // A line of 150 MB among the results, no node line: read line by line.
    {"ResultsWithALongLine", true,
     [](const std::string& p) { writeSparse(p, scExperiment(), 150 * MB, "\n"); }, {}, 1},
    // Past 256 MB the tree is refused unread; the report still reads it.
    {"ResultsOfAFileTooLargeForATree", true,
     [](const std::string& p) { writeSparse(p, "", 300 * MB, "\n" + scExperiment()); },
     {"The file is larger than 256 MB.\nNo clustering tree is read from it."}, 0},
};

long long addressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stoll(line.substr(7)) * 1024;
    return -1;
}

// Runs only as the child of the test below, with the case named in
// KRV_BIG_FILE_CASE: the file, a limit of the address space, the command,
// then a stored experiment opened as usual under the same limit.
TEST_F(FrameTest, BigFileChild) {
    wxString name;
    if (!wxGetEnv("KRV_BIG_FILE_CASE", &name)) GTEST_SKIP() << "runs only as the child below";
    const BigFileCase* found = nullptr;
    for (const BigFileCase& c : kBigFileCases)
        if (name == c.name) found = &c;
    ASSERT_NE(found, nullptr) << name;
    const BigFileCase& c = *found;
    const ScratchDir temp;
    const std::string big = temp.path("big.txt"), stored = temp.path("stored.txt");
    writeFile(stored, scExperiment());
    if (c.results) {
        writeFile(big, scExperiment());
        open(frame, big);  // the Results item and the path, then the big file in its place
    }
    c.write(big);
    dialogs::reset();

    const long long inUse = addressSpaceInUse();
    ASSERT_GT(inUse, 0);
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(inUse) + kBudget;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);

    const size_t windows = wxTopLevelWindows.GetCount();
    if (c.results) {
        workbench_test::click(probe.resultsButton());
        ASSERT_EQ(wxTopLevelWindows.GetCount(), windows + 1);
        auto* tree = dynamic_cast<MirsaDia2Frame*>(wxTopLevelWindows.GetLast()->GetData());
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->m_treeWindow->rowCount(), c.treeNodes);
        tree->Destroy();
        wxTheApp->ProcessIdle();
        EXPECT_TRUE(fs::exists(temp.path("big.pdf")));
    } else {
        open(frame, big);
        EXPECT_EQ(probe.experimentPath()->GetLabelText(), "");
    }
    EXPECT_EQ(dialogs::messages(), c.messages);

    dialogs::reset();
    open(frame, stored);
    EXPECT_EQ(dialogs::messages(), std::vector<wxString>{});
    EXPECT_EQ(probe.experimentPath()->GetLabelText(), wxPath(stored));
    EXPECT_EQ(probe.field(NTSTEPS)->GetValue(), "90");
}

class BigFile : public testing::TestWithParam<BigFileCase> {};

// Each case in a child process of its own (the same binary, started with
// an argument vector), whose address space is limited to what it holds
// plus 600 MB: far less than reading the whole file at once would take.
TEST_P(BigFile, IsReadInBoundedMemoryOrEndsTheCommandWithABox) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator reserves more address space than any limit";
#endif
    krvtest::ProgramOptions options;
    options.captureOutput = options.captureErrors = true;
    options.environment = {{"KRV_BIG_FILE_CASE", GetParam().name}};
    const krvtest::ProgramRun run =
        krvtest::runProgram({"/proc/self/exe", "--gtest_filter=FrameTest.BigFileChild"}, options);
    const std::string log = run.output + run.errors;
    EXPECT_EQ(run.status, 0) << "signal " << run.signal << "\n" << log;
    EXPECT_NE(log.find("[  PASSED  ] 1 test"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Cases, BigFile, testing::ValuesIn(kBigFileCases),
                         [](const testing::TestParamInfo<BigFileCase>& info) { return info.param.name; });

}  // namespace
