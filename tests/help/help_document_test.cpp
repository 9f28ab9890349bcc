// The help document: its markup, the built help.pdf beside the workbench's
// executable as pdftotext reads it, and the tool that writes it refusing
// sources it cannot show.
#include "help-markup.h"
#include "support/files.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using help::Block;

// A missing file reads as an empty string, which the "%PDF-" check then rejects.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Standard output of the program; fails the test when it does not succeed.
std::string run(const std::vector<std::string>& argv) {
    // EXPECT rather than ASSERT, so the output, possibly empty, still reaches the caller's checks;
    // the program's name labels the failure.
    const krvtest::ProgramRun done = krvtest::runForOutput(argv);
    EXPECT_EQ(done.status, 0) << argv.front();
    return done.output;
}

// Runs of white space (line ends and page breaks included) as one blank.
std::string squeeze(const std::string& text) {
    // Leading blanks are dropped because out starts empty, and a trailing one is removed at the
    // end: "\n a\f\fb \n" becomes "a b".
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r';
        if (!blank) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// One markup source and the blocks parse must give for it; name names the test instance.
struct ParseCase {
    const char* name;
    const char* source;
    std::vector<Block> blocks;  // empty: the source is refused
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class Markup : public testing::TestWithParam<ParseCase> {};

TEST_P(Markup, ParsesIntoBlocksOrRefuses) {
    const ParseCase& c = GetParam();
    const help::Parsed parsed = help::parse(c.source);
    // An error must be reported exactly when no blocks are expected; the ASSERT on the count stops
    // the loop from indexing past the parsed blocks.
    EXPECT_EQ(parsed.error.empty(), !c.blocks.empty()) << parsed.error;
    ASSERT_EQ(parsed.blocks.size(), c.blocks.size());
    for (size_t i = 0; i < c.blocks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parsed.blocks[i].kind, c.blocks[i].kind);
        EXPECT_EQ(parsed.blocks[i].label, c.blocks[i].label);
        EXPECT_EQ(parsed.blocks[i].text, c.blocks[i].text);
        EXPECT_EQ(parsed.blocks[i].line, c.blocks[i].line);
    }
}

// EveryKind mixes CRLF and LF, joins continued lines with one blank, keeps a list number such as
// "12." apart as the label, and strips the indent of shown lines while keeping their line break.
// The refused cases are an empty or blank source, text before the title, a second title, a fourth
// heading level, an empty heading, an unclosed bold marker, a tab, and an indented line outside a
// list.
INSTANTIATE_TEST_SUITE_P(
    Sources, Markup,
    testing::Values(
        ParseCase{"EveryKind",
                  "# Title\r\n\r\nIntro one\r\nintro two\r\n## Sec\n### Sub\n"
                  "- item **bold**\n  goes on\n- next\n\n12. step\n  more\nafter\n\n"
                  "    0 1\n    1 0\n",
                  {{Block::Title, "", "Title", 1},
                   {Block::Paragraph, "", "Intro one intro two", 3},
                   {Block::Section, "", "Sec", 5},
                   {Block::Subsection, "", "Sub", 6},
                   {Block::Bullet, "", "item **bold** goes on", 7},
                   {Block::Bullet, "", "next", 9},
                   {Block::Numbered, "12.", "step more", 11},
                   {Block::Paragraph, "", "after", 13},
                   {Block::Verbatim, "", "0 1\n1 0", 15}}},
        // A paragraph ends where a list or shown lines begin.
        ParseCase{"ParagraphThenList",
                  "# T\ntext\n- a\n2. b\ntext\n    shown",
                  {{Block::Title, "", "T", 1},
                   {Block::Paragraph, "", "text", 2},
                   {Block::Bullet, "", "a", 3},
                   {Block::Numbered, "2.", "b", 4},
                   {Block::Paragraph, "", "text", 5},
                   {Block::Verbatim, "", "shown", 6}}},
        ParseCase{"Empty", "", {}},
        ParseCase{"BlankOnly", "\n \n\n", {}},
        ParseCase{"NoTitleFirst", "text\n# Title\n", {}},
        ParseCase{"SecondTitle", "# One\n# Two\n", {}},
        ParseCase{"DeepHeading", "# T\n#### deep\n", {}},
        ParseCase{"EmptyHeading", "# T\n## \n", {}},
        ParseCase{"OpenBold", "# T\nsome **bold\n", {}},
        ParseCase{"Tab", "# T\na\tb\n", {}},
        ParseCase{"IndentOutsideList", "# T\n\n  stray\n", {}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// Each ** pair toggles bold, so plain and bold runs alternate; plainText drops the markers.
TEST(Markup, RunsSplitAtTheBoldMarkers) {
    std::vector<help::Run> runs;
    ASSERT_TRUE(help::splitRuns("Press **Save**, then **Start** now", runs));
    const std::vector<std::pair<std::string, bool>> want = {
        {"Press ", false}, {"Save", true}, {", then ", false}, {"Start", true}, {" now", false}};
    ASSERT_EQ(runs.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(runs[i].text, want[i].first) << i;
        EXPECT_EQ(runs[i].bold, want[i].second) << i;
    }
    EXPECT_EQ(help::plainText("Press **Save**, then **Start** now"), "Press Save, then Start now");
}

class BuiltDocument : public testing::Test {
protected:
    // Runs once for the suite: the PDF's text with whitespace squeezed, so line and page breaks do
    // not matter, and the source's blocks. A parse error returns from the ASSERT before blocks is
    // set.
    static void SetUpTestSuite() {
        // -raw keeps the text in content-stream order, -enc UTF-8 lets non-ASCII text match the
        // source, and "-" writes to standard output.
        text = squeeze(run({"pdftotext", "-raw", "-enc", "UTF-8", KRV_HELP_PDF, "-"}));
        const help::Parsed parsed = help::parse(readFile(KRV_HELP_SOURCE));
        ASSERT_EQ(parsed.error, "");
        blocks = parsed.blocks;
    }
    static std::string text;
    static std::vector<Block> blocks;
};

std::string BuiltDocument::text;
std::vector<Block> BuiltDocument::blocks;

TEST_F(BuiltDocument, LiesBesideTheWorkbenchAsAPdf) {
    // ASSERT first, because the later checks read the file; the workbench executable
    // krv-clustering must be in the same folder.
    ASSERT_TRUE(fs::is_regular_file(KRV_HELP_PDF));
    EXPECT_EQ(fs::path(KRV_HELP_PDF).filename(), "help.pdf");
    EXPECT_TRUE(fs::exists(fs::path(KRV_HELP_PDF).parent_path() / "krv-clustering"));
    EXPECT_EQ(readFile(KRV_HELP_PDF).substr(0, 5), "%PDF-");
}

// The sections that the program's messages and the README send users to.
TEST_F(BuiltDocument, HasTheSectionsUsersAreSentTo) {
    // Each title must be a Section of the source and must also appear in the PDF text.
    std::vector<std::string> sections;
    for (const Block& b : blocks)
        if (b.kind == Block::Section) sections.push_back(help::plainText(b.text));
    for (const char* title : {"The two methods", "Tutorial: from \"Load matrix\" to the reports",
                              "The parameters", "The distance-matrix file", "The experiment file",
                              "Files each command writes", "Reproducibility",
                              "What the program does not do"}) {
        EXPECT_NE(std::find(sections.begin(), sections.end(), title), sections.end()) << title;
        EXPECT_NE(text.find(title), std::string::npos) << title;
    }
}

// Nothing of the source is lost, doubled or reordered on the way to the
// page: every block's text, whitespace aside, follows the one before; the
// contents list the sections first.
TEST_F(BuiltDocument, ShowsEveryBlockOfItsSourceInOrder) {
    // Each section title is sought after the one before it, so the contents must list the sections
    // in source order; contentsEnd ends past the last title listed.
    size_t contentsEnd = text.find("Contents");
    ASSERT_NE(contentsEnd, std::string::npos);
    for (const Block& b : blocks) {
        if (b.kind != Block::Section) continue;
        const std::string title = help::plainText(b.text);
        contentsEnd = text.find(title, contentsEnd);
        ASSERT_NE(contentsEnd, std::string::npos) << "contents: " << title;
        contentsEnd += title.size();
    }
    size_t at = 0;
    for (const Block& b : blocks) {
        // Section headings in the body are sought only after the contents, or the match would land
        // on the contents entry.
        if (b.kind == Block::Section) at = std::max(at, contentsEnd);
        // A numbered block shows its label, a blank, then its text; squeeze matches the PDF's
        // handling of whitespace.
        const std::string want = squeeze(b.label.empty() ? help::plainText(b.text)
                                                         : b.label + " " + help::plainText(b.text));
        // Searching on from the end of the previous match demands source order and no overlap; a
        // missing block fails with its source line.
        const size_t found = text.find(want, at);
        ASSERT_NE(found, std::string::npos) << "source line " << b.line << ": " << want;
        at = found + want.size();
    }
}

// Every word lies inside the page's text area: between the left and right
// margins and above the page-break line.
TEST_F(BuiltDocument, EveryWordLiesInsideTheMargins) {
    // -bbox lists each word with its box in points, in XHTML.
    const std::string boxes = run({"pdftotext", "-bbox", KRV_HELP_PDF, "-"});
    // Points per millimetre: 72 points to the inch of 25.4 mm, about 2.835.
    const double mm = 72 / 25.4;
    // Captures xMin, xMax, yMax and the word's text; yMin is matched but not kept.
    const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" "
                          "yMax=\"([0-9.]+)\">([^<]*)</word>");
    int words = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
         it != std::sregex_iterator(); ++it, ++words) {
        const std::smatch& m = *it;
        // Left margin 25 mm, with half a point of slack for rounding; the right edge and the
        // bottom lie 20 mm inside the 210 by 297 mm page.
        EXPECT_GE(std::stod(m[1]), 25 * mm - 0.5) << m[4];
        EXPECT_LE(std::stod(m[2]), (210 - 20) * mm) << m[4];
        EXPECT_LE(std::stod(m[3]), (297 - 20) * mm) << m[4];
    }
    // Over 1000 words guards against the regex matching nothing and every check passing vacuously.
    EXPECT_GT(words, 1000);
}

struct BadSource {
    const char* name;
    const char* source;
};

void PrintTo(const BadSource& c, std::ostream* os) { *os << c.name; }

class Tool : public testing::TestWithParam<BadSource> {};

// A source that cannot be shown whole fails the build and leaves the
// output as it was.
TEST_P(Tool, RefusesASourceItCannotShow) {
    // A fresh folder; the output holds "earlier" beforehand, so any write or replacement by a
    // refused run shows.
    const krvtest::ScratchDir dir;
    const std::string source = dir.path("help.txt"), output = dir.path("help.pdf");
    std::ofstream(source, std::ios::binary) << GetParam().source;
    std::ofstream(output, std::ios::binary) << "earlier";
    // A refused source ends the tool with status 1.
    EXPECT_EQ(krvtest::runProgram({KRV_MAKE_HELP, source, output}).status, 1);
    EXPECT_EQ(readFile(output), "earlier");
}

// A missing title, a character the font cannot show, a byte that is not UTF-8, a word longer than
// a line, and a shown line wider than the page.
INSTANTIATE_TEST_SUITE_P(
    Sources, Tool,
    testing::Values(BadSource{"Malformed", "no title\n"},
                    BadSource{"NoFontForTheCharacter", "# T\nAn arrow \xE2\x86\x92 here\n"},
                    BadSource{"NotUtf8", "# T\nbad \xFF byte\n"},
                    BadSource{"WordWiderThanALine",
                              "# T\nx_0123456789012345678901234567890123456789012345678901234567890"
                              "123456789012345678901234567890123456789012345678901234567890\n"},
                    BadSource{"ShownLineWiderThanThePage",
                              "# T\n\n    0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 "
                              "9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9\n"}),
    [](const testing::TestParamInfo<BadSource>& info) { return info.param.name; });

TEST(Tool, WritesAWellFormedSource) {
    const krvtest::ScratchDir dir;
    const std::string source = dir.path("help.txt"), output = dir.path("help.pdf");
    std::ofstream(source, std::ios::binary) << "# T\n## One\nText \xC3\xA4 **bold**.\n";
    EXPECT_EQ(krvtest::runProgram({KRV_MAKE_HELP, source, output}).status, 0);
    // The page text holds the title, the contents with their entry for One, then the section and
    // its text with the bold markers removed and the non-ASCII letter kept as its UTF-8 bytes.
    EXPECT_EQ(squeeze(run({"pdftotext", "-raw", "-enc", "UTF-8", output, "-"})),
              "T Contents One 1 One Text \xC3\xA4 bold.");
}

}  // namespace
