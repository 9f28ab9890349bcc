// Commands that run out of memory, and files far larger than what the
// program may hold: no exception leaves a command, a failed allocation ends
// the command with one box and the program goes on; Open, the tree window and
// the SC report read such files line by line in bounded memory, and the tree
// window keeps of a long node line no more than it draws.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "MirsaDiagram1.h"
#include "MirsaDiagram2.h"
#include "command_guard.h"
#include "support/run_program.h"
#include "views/support/spmc_run_shape.h"
#include "views/support/spmc_window_probe.h"
#include "views/support/tree_window_probe.h"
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

// A file whose `bytes` bytes between head and tail are point numbers, each
// followed by ", ", as a member line holds them.
void writeNumbers(const std::string& path, const std::string& head, off_t bytes,
                  const std::string& tail) {
    std::string piece;
    for (int i = 1000; i < 10000; ++i) piece += std::to_string(i) + ", ";
    std::ofstream out(path, std::ios::binary);
    out << head;
    for (off_t written = 0; written < bytes; written += off_t(piece.size())) out << piece;
    out << tail;
}

constexpr off_t MB = 1 << 20;
// What the child may allocate beyond what it holds when the case starts.
constexpr rlim_t kBudget = 600 * MB;

std::string scExperiment() { return fixtureBytes("sc_experiment.txt"); }
// Its lines up to the root's node line, which is a leaf's, without its line end.
std::string scUpToTheRoot() {
    const std::string sc = scExperiment();
    return sc.substr(0, sc.find("\n1, "));
}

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
    // A leaf's member line of 150 MB: the report wraps what it shows of it
    // on the bytes read.
    {"ResultsWithALongLeafMemberLine", true,
     [](const std::string& p) { writeNumbers(p, scUpToTheRoot() + "\n", 150 * MB, "\n"); }, {}, 1},
    // A node line of 150 MB, run on into its members: the report converts
    // only the texts it cuts from it.
    {"ResultsWithALongNodeLine", true,
     [](const std::string& p) { writeNumbers(p, scUpToTheRoot() + ", ", 150 * MB, "\n1, 2, \n"); },
     {}, 1},
    // Past 256 MB the tree is refused unread, and no report is written.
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

template <typename Case, size_t N>
const Case* namedCase(const wxString& name, const Case (&cases)[N]) {
    for (const Case& c : cases)
        if (name == c.name) return &c;
    return nullptr;
}

// Limits the address space to what the process holds now plus the budget.
void limitAddressSpace(rlim_t budget = kBudget) {
    const long long inUse = addressSpaceInUse();
    ASSERT_GT(inUse, 0);
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(inUse) + budget;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
}

// After the case the program goes on: a stored experiment opens as usual.
void expectStoredExperimentOpens(MyFrame* frame, const std::string& stored) {
    dialogs::reset();
    open(frame, stored);
    EXPECT_EQ(dialogs::messages(), std::vector<wxString>{});
    EXPECT_EQ(FrameProbe(frame).experimentPath()->GetLabelText(), wxPath(stored));
    EXPECT_EQ(FrameProbe(frame).field(NTSTEPS)->GetValue(), "90");
}

// The one child test of this binary, in a process of its own (started with
// an argument vector), with the case's name in the variable; it passes.
void expectChildPasses(const char* test, const char* variable, const char* name) {
    krvtest::ProgramOptions options;
    options.captureOutput = options.captureErrors = true;
    options.environment = {{variable, name}};
    const krvtest::ProgramRun run =
        krvtest::runProgram({"/proc/self/exe", std::string("--gtest_filter=") + test}, options);
    const std::string log = run.output + run.errors;
    EXPECT_EQ(run.status, 0) << "signal " << run.signal << "\n" << log;
    EXPECT_NE(log.find("[  PASSED  ] 1 test"), std::string::npos) << log;
}

// Runs only as the child of the test below, with the case named in
// KRV_BIG_FILE_CASE: the file, a limit of the address space, the command,
// then a stored experiment opened as usual under the same limit.
TEST_F(FrameTest, BigFileChild) {
    wxString name;
    if (!wxGetEnv("KRV_BIG_FILE_CASE", &name)) GTEST_SKIP() << "runs only as the child below";
    const BigFileCase* found = namedCase(name, kBigFileCases);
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

    limitAddressSpace();
    if (testing::Test::HasFatalFailure()) return;

    const size_t windows = wxTopLevelWindows.GetCount();
    if (c.results) {
        workbench_test::click(probe.resultsButton());
        ASSERT_EQ(wxTopLevelWindows.GetCount(), windows + 1);
        auto* tree = dynamic_cast<MirsaDia2Frame*>(wxTopLevelWindows.GetLast()->GetData());
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(TreePanelProbe(TreeWindowProbe(tree).panel()).table().rowCount(), c.treeNodes);
        tree->Destroy();
        wxTheApp->ProcessIdle();
        // A file that the tree refuses gives no report either: the tree
        // window's box has said why.
        EXPECT_EQ(fs::exists(temp.path("big.pdf")), c.treeNodes > 0);
    } else {
        open(frame, big);
        EXPECT_EQ(probe.experimentPath()->GetLabelText(), "");
    }
    EXPECT_EQ(dialogs::messages(), c.messages);
    expectStoredExperimentOpens(frame, stored);
}

class BigFile : public testing::TestWithParam<BigFileCase> {};

// Each case in a child process of its own (the same binary, started with
// an argument vector), whose address space is limited to what it holds
// plus 600 MB: far less than reading the whole file at once would take.
TEST_P(BigFile, IsReadInBoundedMemoryOrEndsTheCommandWithABox) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator reserves more address space than any limit";
#endif
    expectChildPasses("FrameTest.BigFileChild", "KRV_BIG_FILE_CASE", GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, BigFile, testing::ValuesIn(kBigFileCases),
                         [](const testing::TestParamInfo<BigFileCase>& info) { return info.param.name; });

// Node lines far longer than the run writes, in the tree window alone (the
// SC report reads the file on its own): the texts kept as far as they are
// drawn, the label's whole length as its level, the links as usual.
struct LongNodeLineCase {
    const char* name;
    const char* head;  // the long text's bytes follow
    const char* tail;
    std::array<int32_t, 4> longRow;  // level, links and position of row 1
    int rootLeft;
};

void PrintTo(const LongNodeLineCase& c, std::ostream* os) { *os << c.name; }

constexpr off_t kLongText = 100 * MB;

const LongNodeLineCase kLongNodeLineCases[] = {
    {"ALongNodeLabel", "", ": Size=3, T_ferro=0.04, s_T=0.4", {int32_t(kLongText), 0, 0, 0}, 0},
    {"ALongSizeText", "1: Size=", ", T_ferro=0.04, s_T=0.4", {1, 0, 0, 0}, 1},
};

std::string scHeaderUpToResults() {
    const std::string experiment = scExperiment();
    return experiment.substr(0, experiment.find("[Results]\n") + 10);
}

// Runs only as the child of the test below, with the case named in
// KRV_LONG_NODE_LINE_CASE: the tree window on the file under the limit, then
// a stored experiment opened as usual.
TEST_F(FrameTest, LongNodeLineChild) {
    wxString name;
    if (!wxGetEnv("KRV_LONG_NODE_LINE_CASE", &name)) GTEST_SKIP() << "runs only as the child below";
    const LongNodeLineCase* found = namedCase(name, kLongNodeLineCases);
    ASSERT_NE(found, nullptr) << name;
    const LongNodeLineCase& c = *found;
    const ScratchDir temp;
    const std::string big = temp.path("big.txt"), stored = temp.path("stored.txt");
    writeFile(stored, scExperiment());
    writeSparse(big, scHeaderUpToResults() + "0: Size=6, T_ferro=0.02, T_cl=0.05\n" + c.head,
                kLongText, std::string(c.tail) + "\n1, 2, 5, \n2: Size=3, T_ferro=0.03\n3, 4, 6, \n");
    dialogs::reset();
    limitAddressSpace();
    if (testing::Test::HasFatalFailure()) return;

    auto* tree = new MirsaDia2Frame(frame, krv::FilePath::fromBytes(big));
    tree->Show(true);
    workbench_test::settle();
    const TreeTable& table = TreePanelProbe(TreeWindowProbe(tree).panel()).table();
    ASSERT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.m_TreeStructureArray[0][SPALTE_LEFT], c.rootLeft);
    EXPECT_EQ(table.m_TreeStructureArray[0][SPALTE_RIGHT], 2);
    std::array<int32_t, 4> longRow = table.m_TreeStructureArray[1];
    longRow[SPALTE_X] = 0;
    EXPECT_EQ(longRow, c.longRow);
    for (const wxString& text : table.m_TreeArray[1]) EXPECT_LE(text.length(), TREE_TEXT_MAX);
    tree->Destroy();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(dialogs::messages(), std::vector<wxString>{});
    expectStoredExperimentOpens(frame, stored);
}

class LongNodeLine : public testing::TestWithParam<LongNodeLineCase> {};

// Under the same limit as the big files: reading such a line whole into
// texts took 9 to 16 bytes per byte.
TEST_P(LongNodeLine, OpensTheTreeWindowInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator reserves more address space than any limit";
#endif
    expectChildPasses("FrameTest.LongNodeLineChild", "KRV_LONG_NODE_LINE_CASE", GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongNodeLine, testing::ValuesIn(kLongNodeLineCases),
                         [](const testing::TestParamInfo<LongNodeLineCase>& info) {
                             return info.param.name;
                         });

}  // namespace

namespace {

// SPMC results of a long run, 150 MB, in the SPMC result window.
struct SpmcBigFileCase {
    const char* name;
    int extraLabels;  // more labels per label line than temperatures
    // Not a run's file: this many size lines, each at a temperature other
    // than the line's before, no label lines.
    long long temperatureLines;
    double budgetPerByte;  // of address space, per byte of the file
    krv::FailureKind kind;
    // What the window's box says is wrong and what that likely means; no box without.
    const char* what;
    const char* meaning;
};

void PrintTo(const SpmcBigFileCase& c, std::ostream* os) { *os << c.name; }

const SpmcBigFileCase kSpmcBigFileCases[] = {
    // Read whole: every temperature in the box, its summary at hand.
    {"SpmcRun", 0, 0, 2, krv::FailureKind::None, nullptr, nullptr},
    // Label lines of another run: refused before a table is sized.
    {"SpmcLabelLinesOfAnotherRun", 1, 0, 2, krv::FailureKind::Malformed,
     "A label line does not hold one label per temperature.",
     "The file may have been changed by hand, or cut short when its disk was full."},
    // Tables that memory refuses (a temperature takes 4 bytes of the file
    // and 13 of the tables): the box says so, and the program goes on.
    {"SpmcTablesBeyondTheMemory", 0, 30 * 1000 * 1000, 1, krv::FailureKind::OutOfMemory,
     "The results are too large to be held in memory.",
     "Close other windows or programs and open the results again."},
};

// Runs only as the child of the test below, with the case named in
// KRV_SPMC_BIG_FILE_CASE: Open, then Results of SPMC under a limit of the
// address space of the case's budget, then a stored experiment opened as
// usual.
TEST_F(FrameTest, SpmcBigFileChild) {
    wxString name;
    if (!wxGetEnv("KRV_SPMC_BIG_FILE_CASE", &name)) GTEST_SKIP() << "runs only as the child below";
    const SpmcBigFileCase* found = namedCase(name, kSpmcBigFileCases);
    ASSERT_NE(found, nullptr) << name;
    const SpmcBigFileCase& c = *found;
    const ScratchDir temp;
    const std::string big = temp.path("big.txt"), stored = temp.path("stored.txt");
    writeFile(stored, scExperiment());
    spmc_test::RunShape shape(150 * 1000 * 1000, c.extraLabels);
    long long bytes = 0;
    if (c.temperatureLines == 0) {
        bytes = shape.write(big);
    } else {
        std::string text = fixtureBytes("spmc_experiment.txt");
        text.erase(text.find("[Results 1]\n") + 12);
        text.reserve(text.size() + size_t(4 * c.temperatureLines) + 12);
        for (long long i = 0; i < c.temperatureLines; ++i) text += i % 2 ? "1 0\n" : "0 0\n";
        text += "[Results 2]\n";
        writeFile(big, text);
        bytes = static_cast<long long>(text.size());
    }
    ASSERT_GT(bytes, 100 * MB);
    open(frame, big);
    ASSERT_EQ(probe.experimentPath()->GetLabelText(), wxPath(big));
    dialogs::reset();

    limitAddressSpace(rlim_t(c.budgetPerByte * double(bytes)));
    if (testing::Test::HasFatalFailure()) return;

    const size_t windows = wxTopLevelWindows.GetCount();
    workbench_test::click(probe.resultsButton());
    ASSERT_EQ(wxTopLevelWindows.GetCount(), windows + 1);
    auto* window = dynamic_cast<MirsaDia1Frame*>(wxTopLevelWindows.GetLast()->GetData());
    ASSERT_NE(window, nullptr);
    workbench_test::settle();
    const SpmcWindowProbe results(window);
    const krv::Failure& failure = results.dataSet()->failure();
    TemperatureBox* box = results.temperatureBox();
    EXPECT_EQ(failure.kind, c.kind) << failure.reason();
    if (!failure) {
        ASSERT_EQ(box->GetCount(), unsigned(shape.temperatures()));
        EXPECT_EQ(results.dataSet()->tables().points(), size_t(spmc_test::RunShape::kPoints));
        box->Choose(int(box->GetCount()) - 1);
        ASSERT_GT(results.summary()->GetCount(), 1u);
        EXPECT_EQ(results.summary()->GetString(0),
                  "At temperature = " + wxString::FromUTF8(results.dataSet()->tables().tmax()) + " there are");
    } else {
        EXPECT_EQ(box->GetCount(), 0u);
    }
    window->Destroy();
    wxTheApp->ProcessIdle();
    std::vector<wxString> boxes;
    if (c.what)
        boxes.push_back("The SPMC results of \"" + wxPath(big) + "\" cannot be shown.\n" + c.what + "\n" + c.meaning);
    EXPECT_EQ(dialogs::messages(), boxes);
    expectStoredExperimentOpens(frame, stored);
}

class SpmcBigFile : public testing::TestWithParam<SpmcBigFileCase> {};

// Each case in a child process of its own: reading the file whole and
// splitting it into lines took 3 to 4 bytes per byte of it; it now takes
// less than two, and where even its tables do not fit, a box says so.
TEST_P(SpmcBigFile, OpensTheResultWindowInTwoBytesPerByteOrSaysWhyNot) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator reserves more address space than any limit";
#endif
    expectChildPasses("FrameTest.SpmcBigFileChild", "KRV_SPMC_BIG_FILE_CASE", GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpmcBigFile, testing::ValuesIn(kSpmcBigFileCases),
                         [](const testing::TestParamInfo<SpmcBigFileCase>& info) { return info.param.name; });

}  // namespace
