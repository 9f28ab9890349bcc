// Reading the SC section of an experiment file into the tree table, and the
// child links found from the labels.
#include "MirsaDiagram2.h"
#include "views/oracle/tree_literal.h"
#include "support/wx_path.h"
#include "views/support/tree_support.h"
#include "views/support/tree_window_probe.h"
#include "workbench/support/dialog_script.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <random>

namespace {

using krvtest::wxPath;

struct Row {
    const char* label;
    const char* size;
    const char* tferro;
    const char* third;
    int level, left, right;
};

struct Case {
    const char* file;
    std::vector<Row> rows;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.file; }

const std::vector<Row> SIX_POINTS = {
    {"0", "Size=6", "T_ferro=0.02", "T_cl=0.05", 0, 1, 2},
    {"1", "Size=3", "T_ferro=0.04", "s_T=0.4", 1, 0, 0},
    {"2", "Size=3", "T_ferro=0.03", "", 1, 0, 0},
};

const Case CASES[] = {
    {"line_examples.txt",
     {{"0", "Size=100", "T_ferro=0.5", "", 0, 0, 0},
      {"12", "Size=35", "T_ferro=0.12", "T_cl=0.34", 2, 0, 0}}},
    // The matrix path above "[Results]" holds colons.
    {"colon_above_results.txt", SIX_POINTS},
    // Split node, odd leaf with s_T, even leaf with nothing after T_ferro.
    {"six_points.txt", SIX_POINTS},
    {"crlf_no_final_line_end.txt", SIX_POINTS},
    {"cr_line_ends.txt", SIX_POINTS},
    {"root_only.txt", {{"0", "Size=4", "T_ferro=0.05", "", 0, 0, 0}}},
    {"nine_digit_label.txt",
     {{"0", "Size=9", "T_ferro=0", "T_cl=0.1", 0, 0, 0},
      {"222222222", "Size=8", "T_ferro=0", "", 9, 0, 0}}},
    // Node 1's children stand before it: it counts as a leaf.
    {"children_before_parent.txt",
     {{"0", "Size=6", "T_ferro=0.02", "T_cl=0.05", 0, 3, 4},
      {"11", "Size=1", "T_ferro=0.1", "s_T=1", 2, 0, 0},
      {"12", "Size=2", "T_ferro=0.1", "", 2, 0, 0},
      {"1", "Size=3", "T_ferro=0.04", "T_cl=0.1", 1, 0, 0},
      {"2", "Size=3", "T_ferro=0.03", "", 1, 0, 0}}},
    // A second mark moves the start; the node lines between stay.
    {"second_results_mark.txt", SIX_POINTS},
    // Texts as written: a fourth field is cut off, an infinite ratio kept,
    // a line without blanks gives empty values.
    {"unusual_forms.txt",
     {{"0", "Size=6", "T_ferro=0", "T_cl=0.05", 0, 1, 2},
      {"1", "Size=3", "T_ferro=0", "s_T=inf", 1, 0, 0},
      {"2", "", "", "", 1, 0, 0}}},
    // "[Results 1]" is no SC mark: no node and no message.
    {"superparamagnetic.txt", {}},
};

class TreeFile : public ::testing::TestWithParam<Case> {};

TEST_P(TreeFile, FillsTheTableAsWritten) {
    const Case& c = GetParam();
    wxFrame frame(nullptr, wxID_ANY, "host");
    krvtest::ScratchDir dir;
    MirsaDia2Panel panel(&frame, krv::FilePath::fromBytes(dir.fixture(std::string("tree/") + c.file)));
    const TreeTable& table = TreePanelProbe(&panel).table();
    EXPECT_TRUE(dialogs::messages().empty());
    ASSERT_EQ(table.m_NrInTreeArray, int(c.rows.size()) - 1);
    for (size_t r = 0; r < c.rows.size(); ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        const Row& want = c.rows[r];
        const auto& texts = table.m_TreeArray[r];
        EXPECT_EQ(texts[Label_Col], want.label);
        EXPECT_EQ(texts[Size_Col], want.size);
        EXPECT_EQ(texts[Tferro_Col], want.tferro);
        EXPECT_EQ(texts[TclST_Col], want.third);
        const auto& s = table.m_TreeStructureArray[r];
        EXPECT_EQ(s[SPALTE_EBENE], want.level);
        EXPECT_EQ(s[SPALTE_LEFT], want.left);
        EXPECT_EQ(s[SPALTE_RIGHT], want.right);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TreeFile, ::testing::ValuesIn(CASES),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             return name;
                         });

// What cannot be read as a file says so once, and leaves an empty table;
// nothing blocks on a FIFO or reads a device for ever.
TEST(TreeReadingFailures, NotOpenedGivesOneMessageAndNoNode) {
    krvtest::ScratchDir dir;
    ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0600), 0);
    const std::string paths[] = {"", dir.path("missing.txt"), dir.path(""), dir.path("fifo"),
                                 "/dev/zero"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        dialogs::reset();
        wxFrame frame(nullptr, wxID_ANY, "host");
        MirsaDia2Panel panel(&frame, krv::FilePath::fromBytes(path));
        EXPECT_EQ(dialogs::messages(), std::vector<wxString>{"File is not opened"});
        EXPECT_EQ(dialogs::shown().at(0).caption, "Message");
        EXPECT_EQ(TreePanelProbe(&panel).table().m_NrInTreeArray, -1);
    }
}

// Past the table's capacity the first rows are kept and the user is told.
TEST(TreeReadingFailures, MoreNodesThanTheTableHolds) {
    krvtest::ScratchDir dir;
    std::vector<std::string> labels(TREE_MAX_ROWS + 1, "5");
    labels.front() = "0";
    krvtest::writeFile(dir.path("e.txt"), treetest::experimentOf(labels));
    wxFrame frame(nullptr, wxID_ANY, "host");
    MirsaDia2Panel panel(&frame, krv::FilePath::fromBytes(dir.path("e.txt")));
    EXPECT_EQ(TreePanelProbe(&panel).table().m_NrInTreeArray, TREE_MAX_ROWS - 1);
    EXPECT_EQ(dialogs::messages(),
              std::vector<wxString>{"The file holds more than 8000 tree nodes.\nOnly the first 8000 are shown."});

    // Lines already split say it in the same shape as the file.
    std::vector<wxString> lines(TREE_MAX_ROWS + 2, "5: Size=1");
    lines.front() = "[Results]";
    TreeTable table;
    EXPECT_EQ(readTreeLines(table, lines), (krv::Failure{krv::FailureKind::TooMany, 0, ""}));
    EXPECT_EQ(table.rowCount(), TREE_MAX_ROWS);

    TreeTable exact;
    labels.pop_back();
    lines.pop_back();
    krvtest::writeFile(dir.path("full.txt"), treetest::experimentOf(labels));
    EXPECT_EQ(readTreeFile(exact, dir.path("full.txt")).kind, krv::FailureKind::None);
    EXPECT_EQ(exact.rowCount(), TREE_MAX_ROWS);
    EXPECT_EQ(readTreeLines(table, lines), krv::Failure());
    EXPECT_EQ(table.rowCount(), TREE_MAX_ROWS);
}

// A file past 256 MB is refused unread, in the window's own box; one of
// 256 MB is read line by line (its long line before the results kept only as
// far as it could be the results mark).
TEST(TreeReadingFailures, AFileLargerThan256MBIsRefusedUnread) {
    krvtest::ScratchDir dir;
    // Both sparse: a line of zero bytes, then (in the one of 256 MB) a tree.
    const std::string tree = "\n" + treetest::experimentOf({"0", "1", "2"});
    krvtest::writeFile(dir.path("full.txt"), "");
    ASSERT_EQ(truncate(dir.path("full.txt").c_str(), TREE_MAX_BYTES - long(tree.size())), 0);
    std::ofstream(dir.path("full.txt"), std::ios::binary | std::ios::app) << tree;
    krvtest::writeFile(dir.path("larger.txt"), "");
    ASSERT_EQ(truncate(dir.path("larger.txt").c_str(), TREE_MAX_BYTES + 1), 0);
    struct Case {
        const char* file;
        std::vector<wxString> messages;
        int nodes;
    };
    const Case cases[] = {
        {"larger.txt", {"The file is larger than 256 MB.\nNo clustering tree is read from it."}, 0},
        {"full.txt", {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        dialogs::reset();
        wxFrame frame(nullptr, wxID_ANY, "host");
        MirsaDia2Panel panel(&frame, krv::FilePath::fromBytes(dir.path(c.file)));
        EXPECT_EQ(dialogs::messages(), c.messages);
        for (const dialogs::Shown& s : dialogs::shown()) EXPECT_EQ(s.caption, "Message");
        EXPECT_EQ(TreePanelProbe(&panel).table().rowCount(), c.nodes);
    }
}

// Bytes of any kind read without a fault; lines are still cut as text.
TEST(TreeReadingFailures, BinaryAndTruncatedFiles) {
    krvtest::ScratchDir dir;
    std::mt19937 random(5);
    std::string bytes = "[Results]\n";
    for (int i = 0; i < 20000; ++i) {
        const char pick[] = {':', ' ', ',', '\n', '\r', '1', '2', '\0', char(0xC3), char(0xFF)};
        bytes += random() % 3 ? char(random() % 256) : pick[random() % sizeof pick];
    }
    krvtest::writeFile(dir.path("binary.txt"), bytes);
    TreeTable table;
    EXPECT_EQ(readTreeFile(table, dir.path("binary.txt")).kind, krv::FailureKind::None);
    findTreeChildren(table);
    defineTreePositions(table);
    for (int r = 0; r < table.rowCount(); ++r) EXPECT_GE(table.m_TreeStructureArray[r][SPALTE_X], 0);

    const std::string six = treetest::scHeader() + "0: Size=6, T_ferro=0.02, T_cl=0.05\n1: Si";
    krvtest::writeFile(dir.path("cut.txt"), six);
    EXPECT_EQ(readTreeFile(table, dir.path("cut.txt")).kind, krv::FailureKind::None);
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.m_TreeArray[1][Label_Col], "1");
    EXPECT_EQ(table.m_TreeArray[1][Size_Col], "Si");
}

// Product and literal form on the same file: the same levels and links, and
// the product's texts the literal ones as far as the window draws them.
void expectAsTheLiteralForm(const std::string& path) {
    TreeTable fast, literal;
    readTreeFile(fast, path);
    findTreeChildren(fast);
    tree_literal::readFile(literal, path);
    tree_literal::findChildren(literal);
    ASSERT_EQ(fast.m_TreeStructureArray, literal.m_TreeStructureArray);
    ASSERT_EQ(fast.rowCount(), literal.rowCount());
    for (int r = 0; r < fast.rowCount(); ++r)
        for (int col : {Label_Col, Size_Col, Tferro_Col, TclST_Col})
            ASSERT_EQ(fast.m_TreeArray[r][col], literal.m_TreeArray[r][col].Left(TREE_TEXT_MAX))
                << "row " << r << ", column " << col;
}

// The child search on numbered prefixes links exactly as the character-wise
// search, on labels made to collide: duplicates, foreign prefixes, digits
// other than 1 and 2, children before parents, the root's "0" and empty
// labels; labels longer than the texts kept, alike up to the cut and beyond;
// characters written in other bytes that read as the same text (Latin-1 and
// UTF-8, and the longer UTF-8 forms that the toolkit takes).
TEST(TreeChildren, SameLinksAsTheCharacterWiseSearch) {
    std::mt19937 random(11);
    const std::vector<std::string> digits = {"1", "2", "1", "2", "3", "0"};
    const std::vector<std::string> others = {"\xE9", "\xC3\xA9", "\xE0\x80\xB1", "\xF0\x80\x80\xB2",
                                             "\xE0\x80\xB0", "\xE4\xB8\x80"};
    const std::string longBase(TREE_TEXT_MAX - 2, '1');
    krvtest::ScratchDir dir;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::vector<std::string> labels;
        const int rows = 1 + int(random() % 40);
        const bool odd = round % 3 == 0, over = round % 2 == 0;
        for (int r = 0; r < rows; ++r) {
            if (random() % 10 == 0) {
                labels.push_back(random() % 2 ? "0" : "");
                continue;
            }
            std::string label = over && random() % 2 ? longBase : std::string();
            const int length = 1 + int(random() % 5);
            for (int i = 0; i < length; ++i)
                label += odd && random() % 4 == 0 ? others[random() % others.size()]
                                                  : digits[random() % digits.size()];
            labels.push_back(label);
        }
        krvtest::writeFile(dir.path("e.txt"), treetest::experimentOf(labels));
        expectAsTheLiteralForm(dir.path("e.txt"));
    }
}

// Labels that agree beyond the characters kept are told apart all the same:
// the foreign child of the first long node, alike in its first 280
// characters, is passed over as the literal form passes it over, and the
// node gets both of its own children.
TEST(TreeChildren, LabelsLongerThanTheKeptTextLinkByTheirWholeText) {
    const std::string p(300, '1');
    std::string q = p;
    q[280] = '2';
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("e.txt"),
                       treetest::experimentOf({"0", "1", "2", p, q + "1", p + "1", p + "2"}));
    expectAsTheLiteralForm(dir.path("e.txt"));
    TreeTable t;
    readTreeFile(t, dir.path("e.txt"));
    findTreeChildren(t);
    const std::vector<std::array<int32_t, 4>> want = {
        {0, 1, 2, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {300, 5, 6, 0},
        {301, 0, 0, 0}, {301, 0, 0, 0}, {301, 0, 0, 0}};
    EXPECT_EQ(t.m_TreeStructureArray, want);
    for (int r = 3; r < 7; ++r) EXPECT_EQ(t.m_TreeArray[r][Label_Col], wxString(TREE_TEXT_MAX, '1'));
    EXPECT_EQ(treeLabelLength(t, 3), 300);
    EXPECT_EQ(treeLabelLength(t, 0), 1);
}

// Long texts of every column kept as far as they are drawn, cut between
// characters, whichever way the line reads: "\xE9" makes a line Latin-1.
TEST(TreeReading, LongTextsAreKeptAsFarAsTheyAreDrawn) {
    const std::string many(2 * TREE_TEXT_MAX, '7');
    const std::string wide = "\xC3\xA9" + many, latin = "\xE9" + many;
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("e.txt"), treetest::scHeader() + "0: Size=" + many + ", T_ferro=" +
                                              wide + ", T_cl=" + many + "\n" + many + wide +
                                              ": Size=1\n2: Size=1, T_ferro=" + latin + "\n");
    expectAsTheLiteralForm(dir.path("e.txt"));
    TreeTable t;
    readTreeFile(t, dir.path("e.txt"));
    ASSERT_EQ(t.rowCount(), 3);
    const wxString sevens(TREE_TEXT_MAX, '7');
    const wxString ferro = wxString::FromUTF8("T_ferro=\xC3\xA9") + wxString(TREE_TEXT_MAX - 9, '7');
    const std::array<wxString, 4> want[] = {
        {"0", "Size=" + sevens.Left(TREE_TEXT_MAX - 5), ferro, "T_cl=" + sevens.Left(TREE_TEXT_MAX - 5)},
        {sevens, "Size=1", "", ""},
        {"2", "Size=1", ferro, ""}};
    for (int r = 0; r < 3; ++r) EXPECT_EQ(t.m_TreeArray[r], want[r]) << "row " << r;
    EXPECT_EQ(t.m_TreeStructureArray[1][SPALTE_EBENE], int32_t(4 * TREE_TEXT_MAX + 1));
}

}  // namespace
