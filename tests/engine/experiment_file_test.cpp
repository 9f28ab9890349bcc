// What the readers and writers of an experiment file share: the names of the
// files made from it, the method its header names, and its node lines.
#include "experiment_file.h"
#include "experiment_header.h"
#include "sc_lines.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "support/files.h"

namespace {

TEST(DerivedNames, LieBesideTheExperimentNamedUpToTheLastPointOfItsOwnName) {
    struct Case {
        const char* experiment;
        const char* stem;  // what the three names share
    };
    const Case cases[] = {
        {"/data/run1.txt", "/data/run1"},
        {"/data/spmc_experiment.txt", "/data/spmc_experiment"},
        {"run1.txt", "run1"},
        {"/data/run.1.txt", "/data/run.1"},
        // A "." in a folder's name is no extension.
        {"/data/set.2/run", "/data/set.2/run"},
        {"set.2/run.txt", "set.2/run"},
        {"/a.b/c.d/e", "/a.b/c.d/e"},
        // Without any ".", the whole path.
        {"/data/run", "/data/run"},
        {"run", "run"},
        // A "." that begins the name is none, however many there are.
        {"/data/.hidden", "/data/.hidden"},
        {"/data/.hidden.txt", "/data/.hidden"},
        {"..two", "..two"},
        {"/data/..two.txt", "/data/..two"},
        {"/data/...", "/data/..."},
        {"/data.d/.x.y.z", "/data.d/.x.y"},
        // A final "." is cut like any other.
        {"/data/run.", "/data/run"},
        // Bytes of any kind stay as they are.
        {"/d\xC3\xA4t.en/\xE9t\xE9.txt", "/d\xC3\xA4t.en/\xE9t\xE9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.experiment);
        const std::string stem = c.stem;
        EXPECT_EQ(krv::evaluationFilePath(c.experiment), stem + "_evaluate.txt");
        EXPECT_EQ(krv::spmcReportPath(c.experiment, "0.250000"), stem + "_T0.250000.pdf");
        EXPECT_EQ(krv::scReportPath(c.experiment), stem + ".pdf");
    }
}

TEST(HeaderMethod, IsTheWholeLineOfOneMethodName) {
    const std::pair<const char*, std::optional<krv::Method>> cases[] = {
        {"Superparamagnetic Clustering", krv::Method::Spmc},
        {"Sequential Clustering", krv::Method::Sc},
        {"Sequential Clustering ", std::nullopt},
        {"Sequential Clustering\r", std::nullopt},
        {"sequential clustering", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [line, method] : cases) EXPECT_EQ(krv::methodNamed(line), method) << line;
}

const std::array<std::string, 11> kDefaults = {"5", "15", "4", "10", "200", "0.7",
                                               "0", "1", "110", "0.001", "5"};

// A header whose matrix path holds colons, as a node line does.
std::string header(krv::Method method) {
    return krv::formatExperimentHeader(kDefaults, "/data/C:/m:x.txt", method);
}

std::string withEnds(std::string text, const std::string& end) {
    std::string out;
    for (char c : text) out += c == '\n' ? end : std::string(1, c);
    return out;
}

const std::string SIX_POINTS = "0: Size=6, T_ferro=0.02, T_cl=0.05\n"
                               "1: Size=3, T_ferro=0.04, s_T=0.4\n"
                               "1, 2, 5, \n"
                               "2: Size=3, T_ferro=0.03\n"
                               "3, 4, 6, \n";

struct Node {
    std::string line;
    std::optional<std::string> member;  // taken after the node line when given
};

struct NodeCase {
    const char* name;
    std::string bytes;
    std::vector<Node> nodes;
    std::size_t resultsLine;
};

void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.name; }

class NodeLines : public testing::TestWithParam<NodeCase> {};

// The reader as the tree window (no member line taken) and the report (the
// leaves' member lines taken) read; the same lines through the line test.
TEST_P(NodeLines, AreTheLinesWithAColonAfterTheLastResultsHeader) {
    const NodeCase& c = GetParam();
    krvtest::ScratchDir dir;
    const std::string path = dir.path("experiment.txt");
    krvtest::writeFile(path, c.bytes);
    krv::NodeLineReader reader(path);
    std::vector<Node> read;
    while (read.size() <= c.nodes.size() && reader.next()) {
        read.push_back({std::string(reader.line()), std::nullopt});
        if (read.size() <= c.nodes.size() && c.nodes[read.size() - 1].member)
            read.back().member = std::string(reader.takeMemberLine());
    }
    EXPECT_EQ(reader.failure(), krv::Failure());
    ASSERT_EQ(read.size(), c.nodes.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].line, c.nodes[i].line) << "node " << i;
        EXPECT_EQ(read[i].member, c.nodes[i].member) << "node " << i;
    }
    EXPECT_EQ(reader.resultsLine(), c.resultsLine);
}

const NodeCase NODE_CASES[] = {
    {"LeavesTakeTheirMembers",
     header(krv::Method::Sc) + SIX_POINTS,
     {{"0: Size=6, T_ferro=0.02, T_cl=0.05", std::nullopt},
      {"1: Size=3, T_ferro=0.04, s_T=0.4", "1, 2, 5, "},
      {"2: Size=3, T_ferro=0.03", "3, 4, 6, "}},
     16},
    {"MemberLinesHoldNoColon",
     header(krv::Method::Sc) + SIX_POINTS,
     {{"0: Size=6, T_ferro=0.02, T_cl=0.05", std::nullopt},
      {"1: Size=3, T_ferro=0.04, s_T=0.4", std::nullopt},
      {"2: Size=3, T_ferro=0.03", std::nullopt}},
     16},
    {"CrLfWithoutAFinalLineEnd",
     withEnds(header(krv::Method::Sc) + "0: Size=2, T_ferro=0\n1, 2, ", "\r\n"),
     {{"0: Size=2, T_ferro=0", "1, 2, "}},
     16},
    {"LoneCr",
     withEnds(header(krv::Method::Sc) + SIX_POINTS, "\r"),
     {{"0: Size=6, T_ferro=0.02, T_cl=0.05", std::nullopt},
      {"1: Size=3, T_ferro=0.04, s_T=0.4", "1, 2, 5, "},
      {"2: Size=3, T_ferro=0.03", "3, 4, 6, "}},
     16},
    // A cut-off file: the last leaf has no member line.
    {"LastLeafWithoutMembers",
     header(krv::Method::Sc) + "0: Size=2, T_ferro=0\n",
     {{"0: Size=2, T_ferro=0", ""}},
     16},
    // A taken line is neither counted nor tested: a mark there moves nothing.
    {"ATakenLineIsNotVisited",
     "[Results]\n0: Size=1, T_ferro=0\n[Results]\n1: x\n",
     {{"0: Size=1, T_ferro=0", "[Results]"}, {"1: x", std::nullopt}},
     1},
    {"ALaterHeaderMovesTheMark",
     "[Results]\na: 1\n[Results]\nb: 2\n",
     {{"a: 1", std::nullopt}, {"b: 2", std::nullopt}},
     3},
    // Only a whole line is the mark, whatever follows it on its line.
    {"OnlyAWholeLineIsTheMark",
     "[Results] \n0: a\n[Results]x\n1: b\n [Results]\n2: c\n[Results]\r\n3: d\n",
     {{"3: d", std::nullopt}},
     7},
    {"SuperparamagneticResults",
     header(krv::Method::Spmc) + "0 3\n[Results 2]\n1: \n",
     {},
     0},
    {"NoResultsHeader", "a: 1\nb: 2\n", {}, 0},
    {"Empty", "", {}, 0},
};

INSTANTIATE_TEST_SUITE_P(Files, NodeLines, testing::ValuesIn(NODE_CASES),
                         [](const testing::TestParamInfo<NodeCase>& i) { return i.param.name; });

// What the reader cannot take gives no line, and says why; nothing blocks on
// a FIFO, and a file too large for the section's readers is not read.
TEST(NodeLineReader, FilesItCannotReadGiveNoLine) {
    krvtest::ScratchDir dir;
    ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0600), 0);
    const std::string large = dir.path("large.txt");
    krvtest::writeFile(large, "[Results]\n0: Size=1, T_ferro=0\n");
    ASSERT_EQ(truncate(large.c_str(), krv::maxTreeFileBytes + 1), 0);  // sparse
    const std::pair<std::string, krv::FailureKind> cases[] = {
        {dir.path("missing.txt"), krv::FailureKind::CannotOpen},
        {"", krv::FailureKind::CannotOpen},
        {dir.path(""), krv::FailureKind::NotRegularFile},
        {dir.path("fifo"), krv::FailureKind::NotRegularFile},
        {"/dev/zero", krv::FailureKind::NotRegularFile},
        {large, krv::FailureKind::TooLarge},
    };
    for (const auto& [path, kind] : cases) {
        SCOPED_TRACE(path);
        krv::NodeLineReader reader(path);
        EXPECT_EQ(reader.failure().kind, kind);
        EXPECT_FALSE(reader.next());
        EXPECT_EQ(reader.takeMemberLine(), "");
        EXPECT_EQ(reader.resultsLine(), 0u);
    }
}

// Until the first mark only the bytes that tell the mark are kept of a line.
TEST(NodeLineTest, KeepsOfALineAboveTheMarkOnlyWhatTellsTheMark) {
    krv::NodeLineTest test;
    EXPECT_EQ(test.bytesNeeded(), std::string("[Results]").size() + 1);
    EXPECT_FALSE(test.isNodeLine("C:/a: b"));
    EXPECT_FALSE(test.isNodeLine("[Results]"));
    EXPECT_EQ(test.bytesNeeded(), std::string::npos);
    EXPECT_TRUE(test.isNodeLine("0: Size=1"));
    EXPECT_EQ(test.resultsLine(), 2u);
}

}  // namespace
