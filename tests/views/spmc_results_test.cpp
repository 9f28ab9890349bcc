// The SPMC section read into tables: the worked examples, the layouts the
// engine writes, files that break the layout, and the fast passes against
// their literal forms on generated input and on real engine runs.
#include "views/oracle/spmc_literal.h"
#include "spmc_exchange_order.h"
#include "spmc_results.h"
#include "views/support/spmc_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using spmc_test::experiment;

using Texts = std::vector<std::array<std::string, 3>>;

// Turns each size-table row into its three texts (temperature, size, cluster count), so a whole
// table can be checked in one comparison.
Texts sizeTexts(const spmc::ResultTables& t) {
    Texts texts;
    for (const spmc::SizeRow& row : spmc::sizeTable(t)) texts.push_back(spmc::sizeTexts(row));
    return texts;
}

// Reads the text in one go, with no piece size given; PiecesOfAnySizeReadAsTheWhole holds this
// reading as the reference for every piece size.
spmc::ReadResult parse(const std::string& text) { return spmc::parseSpmcResults(text); }

// The fixture has three temperatures, and each one's sizes sum to the 8 points: 5+3, 4+2+2 and
// 8+0+0.
TEST(SpmcResults, WorkedExampleGivesTexts_Box_AndSizeTableInOrder) {
    const krvtest::ScratchDir dir;
    const spmc::ReadResult r = spmc::readSpmcResults(dir.fixture("spmc/worked.txt"));
    // ASSERT rather than EXPECT, so the checks below never read the tables of a failed read.
    ASSERT_FALSE(r.failure) << r.failure.reason();
    const spmc::ResultTables& t = r.tables;
    EXPECT_EQ(t.temperatureTexts(), (std::vector<std::string>{"0.100000", "0.200000", "0.300000"}));
    EXPECT_EQ(t.tmax(), "0.300000");
    // One entry per size line, so a temperature repeats once for each of its lines. The two plot
    // vectors run in step with each other.
    EXPECT_EQ(t.plotTemperatures(), (std::vector<double>{0.1, 0.1, 0.2, 0.2, 0.2, 0.3, 0.3, 0.3}));
    EXPECT_EQ(t.plotSizes(), (std::vector<double>{5, 3, 4, 2, 2, 8, 0, 0}));
    EXPECT_DOUBLE_EQ(t.maxT(), 0.3);
    EXPECT_DOUBLE_EQ(t.maxSize(), 8);
    // Rows run by size, largest first. The two lines of size 2 at 0.200000 merge into one row with
    // 2 clusters, and so do the two lines of size 0 at 0.300000.
    EXPECT_EQ(sizeTexts(t), (Texts{{"0.300000", "8", "1"},
                                  {"0.100000", "5", "1"},
                                  {"0.200000", "4", "1"},
                                  {"0.100000", "3", "1"},
                                  {"0.200000", "2", "2"},
                                  {"0.300000", "0", "2"}}));
    // Points are counted from the label lines, and their number equals the sum of sizes at each
    // temperature.
    EXPECT_EQ(t.points(), 8u);
    // Index 1 is the second temperature, 0.200000. Its labels take the three values 1 to 3, one
    // for each of that temperature's three size lines.
    EXPECT_EQ(t.column(1), (std::vector<int>{1, 1, 1, 1, 2, 2, 3, 3}));
    // A header line, then one line per size-table row of that text, in the table's order.
    EXPECT_EQ(spmc::summaryLines(t, "0.200000"),
              (std::vector<std::string>{"At temperature = 0.200000 there are", "1 cluster(s) with size 4",
                                        "2 cluster(s) with size 2"}));
    // Size 0 is still listed in the summary; it is not dropped.
    EXPECT_EQ(spmc::summaryLines(t, "0.300000").back(), "2 cluster(s) with size 0");
}

// Each case gives parallel temperature and size vectors and the rows expected back. The expected
// order is that of the exchange pass, which is not a stable sort.
TEST(SpmcResults, SizeTableSortLeavesTheExchangeOrderOfEqualSizes) {
    struct Case {
        std::vector<double> t, size;
        std::vector<spmc::SizeRow> expected;
    };
    const Case cases[] = {
        // Equal sizes change places.
        {{0.1, 0.2, 0.3}, {2, 2, 5}, {{0.3, 5, 1}, {0.2, 2, 1}, {0.1, 2, 1}}},
        // Equal sizes of one temperature are counted into one row.
        {{0.1, 0.1, 0.1, 0.2}, {1, 1, 3, 1}, {{0.1, 3, 1}, {0.1, 1, 2}, {0.2, 1, 1}}},
        // A run of equal sizes rotates once for each larger row after it.
        {{1, 2, 3, 4, 5}, {1, 1, 1, 2, 3}, {{5, 3, 1}, {4, 2, 1}, {3, 1, 1}, {1, 1, 1}, {2, 1, 1}}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        // buildSizeTable works on the plot vectors directly, with no file read.
        const std::vector<spmc::SizeRow> table = spmc::buildSizeTable(c.t, c.size);
        // ASSERT so that the loop below never indexes past the shorter table; this also covers the
        // empty case, which must give an empty table.
        ASSERT_EQ(table.size(), c.expected.size());
        for (size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].temperature, c.expected[i].temperature) << "row " << i;
            EXPECT_EQ(table[i].size, c.expected[i].size) << "row " << i;
            EXPECT_EQ(table[i].clusters, c.expected[i].clusters) << "row " << i;
        }
    }
}

TEST(SpmcResults, LayoutsTheEngineWrites) {
    // A single temperature.
    spmc::ReadResult r = parse(experiment({"0.05 2", "0.05 1"}, {"1 ", "1 ", "2 "}));
    ASSERT_FALSE(r.failure) << r.failure.reason();
    EXPECT_EQ(r.tables.temperatureTexts(), (std::vector<std::string>{"0.050000"}));
    EXPECT_EQ(r.tables.tmax(), "0.050000");
    EXPECT_EQ(r.tables.column(0), (std::vector<int>{1, 1, 2}));

    // No temperature computed: empty label lines, no plot points.
    r = parse(experiment({}, {"", "", ""}));
    ASSERT_FALSE(r.failure) << r.failure.reason();
    EXPECT_EQ(r.tables.temperatureCount(), 0u);
    // With no temperature, tmax is the empty text.
    EXPECT_EQ(r.tables.tmax(), "");
    EXPECT_EQ(r.tables.points(), 3u);

    // No points: the section is "[Results 2]" alone.
    r = parse(spmc_test::header() + "[Results 2]\n");
    ASSERT_FALSE(r.failure) << r.failure.reason();
    EXPECT_EQ(r.tables.points(), 0u);
    EXPECT_EQ(r.tables.sizeLineCount(), 0u);

    // Sizes of 0 give plot points at 0 and a size-table row.
    r = parse(experiment({"0 3", "0.5 3", "0.5 0"}, {"1 1 ", "1 1 ", "1 1 "}));
    ASSERT_FALSE(r.failure) << r.failure.reason();
    EXPECT_EQ(r.tables.plotSizes(), (std::vector<double>{3, 3, 0}));
    EXPECT_EQ(sizeTexts(r.tables).back(), (std::array<std::string, 3>{"0.500000", "0", "1"}));

    // Exponent forms as "%g" writes them; two temperatures with one text stay two.
    r = parse(experiment({"1e-05 1", "1.0000001e-05 1"}, {"1 1 "}));
    ASSERT_FALSE(r.failure) << r.failure.reason();
    EXPECT_EQ(r.tables.temperatureTexts(), (std::vector<std::string>{"0.000010", "0.000010"}));
}

// Hostile but well-formed sections: extreme numbers keep their whole texts
// (the keys of the summary and the file names), shown cut to a run's width;
// many temperatures read whole, each size row knowing its temperature.
TEST(SpmcResults, ExtremeNumbersAndManyTemperatures) {
    // Per case: one size line, the expected length of the whole temperature text, and what the
    // display shows of it.
    struct Case {
        const char* what;
        std::string sizeLine;
        size_t textLength;
        std::string shown;  // empty: the text's first 11 characters and "…"
    };
    // 1.79769e+308 printed with six decimals gives 309 digits plus ".000000", which is 316
    // characters. Texts of up to 12 characters are shown whole; longer ones are cut to 11
    // characters followed by an ellipsis.
    const Case cases[] = {
        {"largest real", "1.79769e+308 1", 316, ""},
        {"smallest subnormal", "4.94066e-324 1", 8, "0.000000"},
        {"negative zero", "-0 1", 9, "-0.000000"},
        {"a run's last temperature", "5 1", 8, "5.000000"},
        {"twelve characters", "12345.5 1", 12, "12345.500000"},
        {"thirteen characters", "123456.5 1", 13, ""},
        {"huge size", "0.5 1e300", 8, "0.500000"},
    };
    for (const Case& c : cases) {
        // One size line with a single label gives exactly one temperature and one point.
        const spmc::ReadResult r = parse(experiment({c.sizeLine}, {"1 "}));
        ASSERT_FALSE(r.failure) << c.what << ": " << r.failure.reason();
        ASSERT_EQ(r.tables.temperatureCount(), 1u) << c.what;
        const std::string text = r.tables.temperatureText(0);
        EXPECT_EQ(text.size(), c.textLength) << c.what;
        EXPECT_EQ(spmc::shownTemperatureText(text), c.shown.empty() ? text.substr(0, 11) + "\u2026" : c.shown)
            << c.what;
        // The size table keeps the whole text, never the cut display form.
        EXPECT_EQ(spmc::sizeTexts(spmc::sizeTable(r.tables)[0])[0], text) << c.what;
        // The column is found by the display form, so a cut text must still lead back to column 0.
        EXPECT_EQ(r.tables.firstColumnShownAs(spmc::shownTemperatureText(text)), 0) << c.what;
        // The summary has its header line plus the single size row.
        EXPECT_EQ(spmc::summaryLines(r.tables, text).size(), 2u) << c.what;
    }
    // The whole text of 1e300 has no fraction part: 301 digits.
    EXPECT_EQ(spmc::wholeText(1e300).size(), 301u);

    // 200,000 temperatures of two sizes each, one of them with a thousand sizes first.
    std::string text = spmc_test::header();
    std::string labels;
    // Temperature 0 gets 1000 size lines, with sizes 0 to 999.
    for (int s = 0; s < 1000; ++s) text += "0 " + std::to_string(s) + "\n";
    labels += "1 ";
    const int count = 200000;
    for (int t = 1; t < count; ++t) {
        // Each further temperature t/100000 gets two lines, of sizes 1 and 2. The last one, t =
        // 199999, prints as 1.999990.
        text += std::to_string(t) + "e-05 1\n" + std::to_string(t) + "e-05 2\n";
        labels += "1 ";
    }
    // A single label line holding 200000 labels, one per temperature, so the section has exactly
    // one point.
    text += "[Results 2]\n" + labels + "\n";
    const spmc::ReadResult r = parse(text);
    ASSERT_FALSE(r.failure) << r.failure.reason();
    ASSERT_EQ(r.tables.temperatureCount(), static_cast<size_t>(count));
    EXPECT_EQ(r.tables.temperatureText(count - 1), "1.999990");
    const std::vector<spmc::SizeRow> table = spmc::sizeTable(r.tables);
    // 1000 rows at temperature 0, plus two rows for each other temperature, because sizes 1 and 2
    // never merge within one temperature.
    EXPECT_EQ(table.size(), 1000u + 2u * (count - 1));
    // Every row's column must index the temperature it came from, even among 200000 temperatures.
    for (const spmc::SizeRow& row : table) ASSERT_EQ(r.tables.temperatures()[row.column], row.temperature);
    // Only the rows of 1.999990 appear, size 2 before size 1.
    EXPECT_EQ(spmc::summaryLines(r.tables, "1.999990"),
              (std::vector<std::string>{"At temperature = 1.999990 there are", "1 cluster(s) with size 2",
                                        "1 cluster(s) with size 1"}));
}

TEST(SpmcResults, LastLabelLineWithoutLineEndIsStillAPoint) {
    std::string text = experiment({"0 2"}, {"1 ", "1 "});
    // Drops the final line end, leaving the last label line unterminated.
    text.pop_back();
    const spmc::ReadResult r = parse(text);
    ASSERT_FALSE(r.failure) << r.failure.reason();
    EXPECT_EQ(r.tables.points(), 2u);
    EXPECT_EQ(r.tables.column(0), (std::vector<int>{1, 1}));
}

TEST(SpmcResults, BrokenLayoutsGiveEmptyTablesAndSayWhy) {
    using spmc::ReadFault;
    // The unaltered text. Each case below breaks one part of this layout or of the header.
    const std::string good = experiment({"0 2", "0.5 1", "0.5 1"}, {"1 1 ", "1 2 "});
    struct Case {
        const char* what;
        std::string text;
        ReadFault fault;
    };
    std::string crlf;
    // The same text with every LF turned into CR LF. Its marks then read as "[Results 1]\r", which
    // the reader does not take for the mark.
    for (char c : good) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    // 2000 temperatures but only one label per line, across 100000 lines: each label line is far
    // too short.
    std::vector<std::string> manyTemperatures, shortLabelLines(100000, "1 ");
    for (int i = 0; i < 2000; ++i) manyTemperatures.push_back(std::to_string(i) + " 1");
    const std::string header = spmc_test::header();
    // Every case must fail with its own fault, and must leave all the tables empty rather than
    // partly filled.
    const Case cases[] = {
        {"empty file", "", ReadFault::NoSizeLinesMark},
        {"label lines far too short for the temperatures", experiment(manyTemperatures, shortLabelLines),
         ReadFault::BadLabelLine},
        {"header only, never run", header, ReadFault::NotRun},
        {"header only, no final line end", header.substr(0, header.size() - 1), ReadFault::NotRun},
        {"an empty line after the header", header + "\n", ReadFault::BadSizeLine},
        {"a blank after the header", header + " ", ReadFault::BadSizeLine},
        {"sequential section", header.substr(0, header.size() - 12) + "[Results]\n0: Size=2, T_ferro=0.02\n1, 2, \n",
         ReadFault::NoSizeLinesMark},
        {"no [Results 2]", header + "0 2\n", ReadFault::NoLabelLinesMark},
        {"[Results 2] before [Results 1]", "[Results 2]\n1 \n[Results 1]\n0 1\n", ReadFault::NoLabelLinesMark},
        {"CR LF line ends", crlf, ReadFault::NoSizeLinesMark},
        {"text for a size", experiment({"0 two"}, {"1 "}), ReadFault::BadSizeLine},
        {"one number on a size line", experiment({"0"}, {"1 "}), ReadFault::BadSizeLine},
        {"three numbers on a size line", experiment({"0 1 1"}, {"1 "}), ReadFault::BadSizeLine},
        {"empty size line", experiment({"0 1", ""}, {"1 "}), ReadFault::BadSizeLine},
        {"not-a-number temperature", experiment({"nan 1"}, {"1 "}), ReadFault::BadSizeLine},
        {"infinite size", experiment({"0 inf"}, {"1 "}), ReadFault::BadSizeLine},
        {"text for a label", experiment({"0 1"}, {"x "}), ReadFault::BadLabelLine},
        {"real for a label", experiment({"0 1"}, {"1.5 "}), ReadFault::BadLabelLine},
        {"label beyond int", experiment({"0 1"}, {"99999999999 "}), ReadFault::BadLabelLine},
        {"fewer labels than temperatures", experiment({"0 2", "0.5 2"}, {"1 1 ", "1 "}), ReadFault::BadLabelLine},
        {"more labels than temperatures", experiment({"0 2"}, {"1 1 ", "1 "}), ReadFault::BadLabelLine},
        {"empty line among label lines", experiment({"0 2"}, {"1 ", "", "1 "}), ReadFault::BadLabelLine},
        {"binary bytes", std::string("[Results 1]\n\x01\xff\x00 7\n[Results 2]\n", 30), ReadFault::BadSizeLine},
    };
    // Checks the fault, and also that no partial table, point, temperature or tmax text survives
    // the failure.
    for (const Case& c : cases) {
        const spmc::ReadResult r = parse(c.text);
        EXPECT_TRUE(r.failure) << c.what;
        EXPECT_EQ(r.fault, c.fault) << c.what << ": " << r.failure.reason();
        EXPECT_EQ(r.tables.sizeLineCount(), 0u) << c.what;
        EXPECT_EQ(r.tables.temperatureCount(), 0u) << c.what;
        EXPECT_EQ(r.tables.points(), 0u) << c.what;
        EXPECT_TRUE(spmc::sizeTable(r.tables).empty()) << c.what;
        EXPECT_EQ(r.tables.tmax(), "") << c.what;
    }
    // The unaltered text reads without fault, so each failure above comes from its alteration.
    EXPECT_FALSE(parse(good).failure);
    EXPECT_EQ(parse(good).fault, ReadFault::None);
}

TEST(SpmcResults, FilesThatCannotBeReadGiveEmptyTables) {
    spmc_test::ScratchDir dir;
    const std::string fifo = dir.path("pipe");
    // A named pipe, which exists but is not a regular file.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string unreadable = dir.path("unreadable.txt");
    spmc_test::writeFile(unreadable, experiment({"0 1"}, {"1 "}));
    // Mode 0 removes every permission from the file.
    chmod(unreadable.c_str(), 0);
    using spmc::ReadFault;
    // An empty path and a missing file cannot be opened. dir.path("") names the scratch directory
    // itself, giving Folder; the pipe and /dev/zero give NotRegularFile.
    std::vector<std::pair<std::string, ReadFault>> paths = {{"", ReadFault::CannotOpen},
                                                            {dir.path("missing.txt"), ReadFault::CannotOpen},
                                                            {dir.path(""), ReadFault::Folder},
                                                            {fifo, ReadFault::NotRegularFile},
                                                            {"/dev/zero", ReadFault::NotRegularFile}};
    // The mode-0 case is added only when access() really denies reading.
    if (access(unreadable.c_str(), R_OK) != 0) paths.emplace_back(unreadable, ReadFault::CannotOpen);  // root reads anything
    for (const auto& [path, fault] : paths) {
        // Reads through the path overload, which checks the kind of file before reading any bytes.
        const spmc::ReadResult r = spmc::readSpmcResults(path);
        EXPECT_TRUE(r.failure) << path;
        EXPECT_EQ(r.fault, fault) << path;
        EXPECT_EQ(r.tables.sizeLineCount(), 0u) << path;
        EXPECT_EQ(r.tables.temperatureCount(), 0u) << path;
    }
}

// The exchange pass on generated keys with many ties, in both directions.
TEST(SpmcResults, ExchangeOrderMatchesTheLiteralPass) {
    // A fixed seed makes each of the 400 rounds repeat exactly.
    std::mt19937 random(11);
    for (int round = 0; round < 400; ++round) {
        // Up to 120 keys drawn from at most 12 values, so ties are frequent.
        const int n = std::uniform_int_distribution<int>(0, 120)(random);
        const int distinct = std::uniform_int_distribution<int>(1, 12)(random);
        std::vector<int> keys(n);
        for (int& k : keys) k = std::uniform_int_distribution<int>(1, distinct)(random);
        for (bool ascending : {true, false}) {
            std::vector<size_t> literal(n);
            for (int i = 0; i < n; ++i) literal[i] = i;
            // The quadratic pass that the fast one must reproduce. For each i, it swaps i with
            // every earlier j whose key is out of order. The index vectors are compared exactly,
            // so the order of ties must match too.
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < i; ++j) {
                    const int a = keys[literal[i]], b = keys[literal[j]];
                    if (ascending ? a < b : a > b) std::swap(literal[i], literal[j]);
                }
            // The same comparison is handed to exchangeOrder in both directions.
            const std::vector<size_t> fast = ascending ? spmc::exchangeOrder(keys, [](int a, int b) { return a < b; })
                                                       : spmc::exchangeOrder(keys, [](int a, int b) { return a > b; });
            ASSERT_EQ(fast, literal) << "round " << round << (ascending ? " ascending" : " descending");
        }
    }
}

// Generated size lines of the engine's shape: per temperature one line per
// label so far, the sizes summing to the points.
TEST(SpmcResults, SizeTableMatchesTheLiteralFormOnGeneratedSections) {
    std::mt19937 random(5);
    for (int round = 0; round < 200; ++round) {
        const int points = std::uniform_int_distribution<int>(1, 40)(random);
        const int temps = std::uniform_int_distribution<int>(0, 30)(random);
        std::vector<double> lineT, lineSize;
        // The label count starts at 1 and grows by 0 to 2 per temperature, but never beyond the
        // number of points.
        int labels = 1;
        for (int t = 0; t < temps; ++t) {
            labels = std::min(points, labels + std::uniform_int_distribution<int>(0, 2)(random));
            std::vector<int> sizes(labels, 0);
            // Each point goes to a random label. The sizes therefore sum to the points, and some
            // labels get size 0.
            for (int p = 0; p < points; ++p) ++sizes[std::uniform_int_distribution<int>(0, labels - 1)(random)];
            for (int s : sizes) {
                // Temperatures 0.01, 0.02, and so on. temps may be 0, which gives empty vectors
                // and an empty table.
                lineT.push_back(0.01 * (t + 1));
                lineSize.push_back(s);
            }
        }
        const std::vector<spmc::SizeRow> fast = spmc::buildSizeTable(lineT, lineSize);
        // The literal form that the fast build must match row for row.
        const std::vector<spmc::SizeRow> literal = spmc_literal::sizeTable(lineT, lineSize);
        ASSERT_EQ(fast.size(), literal.size()) << "round " << round;
        for (size_t i = 0; i < fast.size(); ++i) {
            ASSERT_EQ(fast[i].temperature, literal[i].temperature) << "round " << round << " row " << i;
            ASSERT_EQ(fast[i].size, literal[i].size) << "round " << round << " row " << i;
            ASSERT_EQ(fast[i].clusters, literal[i].clusters) << "round " << round << " row " << i;
        }
    }
}

// Real runs of the engine on small matrices: the product's tables and
// clusters equal those of the literal passes.
TEST(SpmcResults, RealEngineRunsAgreeWithTheLiteralForms) {
    spmc_test::ScratchDir dir;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        // Points grow with the seed: 11 for seed 1 up to 46 for seed 8.
        const int points = 6 + static_cast<int>(seed) * 5;
        const std::string path = spmc_test::engineRun(dir, points, seed);
        const std::string bytes = spmc_test::readFile(path);
        const spmc::ReadResult r = spmc::readSpmcResults(path);
        ASSERT_FALSE(r.failure) << path << ": " << r.failure.reason();
        // The literal reader parses the same bytes on its own, as the reference.
        const spmc_literal::Read literal = spmc_literal::read(bytes);
        const spmc::ResultTables& t = r.tables;
        // More than one temperature, so the engine's runs really exercise columns and the
        // size-table sort.
        ASSERT_GT(t.temperatureCount(), 1u) << path;
        EXPECT_EQ(t.points(), static_cast<size_t>(points));
        EXPECT_EQ(static_cast<int>(t.points()), literal.points);
        EXPECT_EQ(t.plotTemperatures(), literal.lineT);
        EXPECT_EQ(t.plotSizes(), literal.lineSize);
        EXPECT_EQ(t.temperatures(), literal.temperatures);
        EXPECT_EQ(t.labels(), literal.labels);

        const std::vector<spmc::SizeRow> table = spmc_literal::sizeTable(literal.lineT, literal.lineSize);
        const std::vector<spmc::SizeRow> ours = spmc::sizeTable(t);
        ASSERT_EQ(ours.size(), table.size());
        for (size_t i = 0; i < table.size(); ++i) {
            // The texts are compared here, since the reader keeps each temperature's whole text.
            EXPECT_EQ(spmc::sizeTexts(ours[i])[0], spmc::temperatureText(table[i].temperature));
            EXPECT_EQ(ours[i].size, table[i].size);
            EXPECT_EQ(ours[i].clusters, table[i].clusters);
        }
        for (size_t column = 0; column < t.temperatureCount(); ++column) {
            // An empty result is what the test takes as agreement for that column's labels.
            EXPECT_EQ(spmc_test::clusterDifference(t.column(column)), "") << path << " column " << column;
        }
    }
}

// Bit for bit: -0 and 0 differ.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    // memcmp compares bytes, so -0 and 0 differ. The empty case is settled first, so memcmp never
    // sees the data pointers of empty vectors.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// Compares two readings field by field: outcome and fault, plot vectors bit for bit, points,
// labels and the storage widths chosen.
void expectSameTables(const spmc::ReadResult& a, const spmc::ReadResult& b, const std::string& what) {
    EXPECT_EQ(a.failure, b.failure) << what << ": " << a.failure.reason() << " / " << b.failure.reason();
    EXPECT_EQ(a.fault, b.fault) << what;
    EXPECT_TRUE(sameBits(a.tables.plotTemperatures(), b.tables.plotTemperatures())) << what;
    EXPECT_TRUE(sameBits(a.tables.plotSizes(), b.tables.plotSizes())) << what;
    EXPECT_EQ(a.tables.points(), b.tables.points()) << what;
    EXPECT_EQ(a.tables.labels(), b.tables.labels()) << what;
    EXPECT_EQ(a.tables.labelBytes(), b.tables.labelBytes()) << what;
    EXPECT_EQ(a.tables.sizeBytes(), b.tables.sizeBytes()) << what;
}

// The reading holds no line: it takes the bytes piece by piece, and a
// marker, a number or a line end that a piece's end cuts reads as a whole.
TEST(SpmcResults, PiecesOfAnySizeReadAsTheWhole) {
    // 302 characters, longer than the largest piece of 64, so one number spans many pieces.
    const std::string longReal = "0." + std::string(300, '0') + "1";
    const std::string cases[] = {
        krvtest::readFixture("spmc/worked.txt"),
        experiment({"0 3", "0.5 2", "0.5 1"}, {"1 1 ", "1 1 ", "1 2"}),  // the last line without LF
        experiment({longReal + " 3", "+0.5 +2", "1e-05\t1", "7 12345678901"}, {"1 +1 002 1 ", "1\t1\r1 1 "}),
        experiment({"0\r2"}, {"1 ", "2 ", "123456789 ", "1234567890 "}),
        experiment({}, {"", "  ", ""}),
        std::string("[Results 1]\n[Results 2]\n"),
        // Refused, for the same reason at any piece size.
        experiment({"0 2", "0.5 2"}, {"1 1 ", "1 "}),
        experiment({"0 2"}, {"1 " + std::string(200, 'x')}),
        experiment({"0 2", std::string(200, '7') + "x 2"}, {"1 "}),
        spmc_test::header() + "0 1\n[Results 2]x\n1 \n",
        spmc_test::header() + "0 1\n[Results 2]\r\n1 \n",
        spmc_test::header() + "0 1\n",
        "[Results 1]\r\n0 1\n[Results 2]\n1 \n",
        spmc_test::header(),
    };
    for (const std::string& text : cases) {
        const spmc::ReadResult whole = parse(text);
        // Piece sizes around 11 to 13 cut the 11-character marks and their line ends at every
        // place.
        for (size_t piece : {1, 2, 3, 5, 7, 8, 9, 11, 12, 13, 64})
            expectSameTables(whole, spmc::parseSpmcResults(text, piece),
                             text.substr(0, 60) + "... in pieces of " + std::to_string(piece));
    }
}

// Labels and sizes are held in the narrowest type that holds all of them,
// and read back as they were written: -0 included, whose size row says so.
TEST(SpmcResults, NumbersKeepTheNarrowestTypeThatHoldsThem) {
    struct LabelCase {
        std::string labels;
        size_t bytes;
        std::vector<int> column;
    };
    // Labels from 0 to 255 fit one byte and up to 65535 fit two. Anything negative or above that
    // takes four. The leading zeros and the plus sign still read as 7.
    const LabelCase labelCases[] = {
        {"0 1 255 ", 1, {0, 1, 255}},       {"007 +7 256 ", 2, {7, 7, 256}},
        {"65535 1 1 ", 2, {65535, 1, 1}},   {"65536 1 1 ", 4, {65536, 1, 1}},
        {"-1 1 1 ", 4, {-1, 1, 1}},         {"2147483647 -2147483648 1 ", 4, {2147483647, -2147483647 - 1, 1}},
    };
    for (const LabelCase& c : labelCases) {
        // Three temperatures and two label lines; the case's labels form the second line, read
        // back through label(1, t).
        const spmc::ReadResult r = parse(experiment({"0 1", "1 1", "2 1"}, {"1 1 1 ", c.labels}));
        ASSERT_FALSE(r.failure) << c.labels << ": " << r.failure.reason();
        EXPECT_EQ(r.tables.labelBytes(), c.bytes) << c.labels;
        for (size_t t = 0; t < 3; ++t) EXPECT_EQ(r.tables.label(1, t), c.column[t]) << c.labels;
    }

    struct SizeCase {
        std::string size;
        size_t bytes;
        double value;
        std::string text;  // of the size-table row
    };
    // Whole sizes take the narrowest unsigned width that holds them. A fraction, a negative or a
    // sign on zero needs eight bytes.
    const SizeCase sizeCases[] = {
        {"255", 1, 255, "255"},
        {"256", 2, 256, "256"},
        {"65536", 4, 65536, "65536"},
        {"4294967295", 4, 4294967295.0, "4294967295"},
        {"4294967296", 8, 4294967296.0, "4294967296"},
        {"2.5", 8, 2.5, "2"},
        {"-3", 8, -3, "-3"},
        {"-0", 8, -0.0, "-0"},
        {"1e300", 8, 1e300, spmc::wholeText(1e300)},
    };
    for (const SizeCase& c : sizeCases) {
        // A size line of 0 at 0.5 is put next to the case's size, so the plot must be exactly {0,
        // value}.
        const spmc::ReadResult r = parse(experiment({"0.5 0", "0.5 " + c.size}, {"1 "}));
        ASSERT_FALSE(r.failure) << c.size << ": " << r.failure.reason();
        EXPECT_EQ(r.tables.sizeBytes(), c.bytes) << c.size;
        EXPECT_TRUE(sameBits(r.tables.plotSizes(), {0.0, c.value})) << c.size;
        const std::vector<spmc::SizeRow> table = spmc::sizeTable(r.tables);
        // Finds the row that is not the size-0 row.
        const auto row = std::find_if(table.begin(), table.end(), [](const spmc::SizeRow& s) { return s.size != 0; });
        // -0 compares equal to 0, so the -0 case skips the row check; its row is tested below.
        if (c.value != 0) {
            ASSERT_NE(row, table.end()) << c.size;
            EXPECT_EQ(spmc::sizeTexts(*row)[1], c.text) << c.size;
        }
    }
    // -0 and 0 are one size at a temperature; its first line gives the text.
    const spmc::ReadResult r = parse(experiment({"0.5 -0", "0.5 0"}, {"1 "}));
    ASSERT_FALSE(r.failure) << r.failure.reason();
    EXPECT_EQ(spmc::summaryLines(r.tables, "0.500000"),
              (std::vector<std::string>{"At temperature = 0.500000 there are", "2 cluster(s) with size -0"}));
}

// Bytes that read otherwise the second time (a file another program
// changed meanwhile) give no tables: not a table sized for the first
// reading and filled from the second.
TEST(SpmcResults, BytesThatChangeBetweenThePassesAreRefused) {
    // A two-pass byte source. The first rewind starts pass 1, over the first text; the second
    // starts pass 2, over the second text; a third rewind returns false.
    class Changing : public spmc::ByteSource {
    public:
        Changing(std::string first, std::string second, int failOnPass = 0)
            : m_texts{std::move(first), std::move(second)}, m_failOnPass(failOnPass) {}
        bool next(std::string_view& piece) override {
            // Before any rewind m_pass is 0, so with failOnPass 0 a read that never rewinds gets
            // no bytes. Otherwise the pass equal to failOnPass fails.
            if (m_pass == m_failOnPass) return false;
            const std::string& text = m_texts[static_cast<size_t>(m_pass - 1)];
            // Hands out four bytes at a time. At the end it keeps returning true with an empty
            // piece.
            piece = std::string_view(text).substr(m_at, 4);
            m_at += piece.size();
            return true;
        }
        bool rewind() override {
            ++m_pass;
            m_at = 0;
            return m_pass <= 2;
        }
        krv::Failure failure() const override { return {krv::FailureKind::ReadFailed, 5, ""}; }

    private:
        std::string m_texts[2];
        int m_failOnPass;
        int m_pass = 0;
        size_t m_at = 0;
    };
    // The first pass always reads this text. Its labels 1, 1, 1, 2 fit one byte.
    const std::string read = experiment({"0 2", "0.5 1", "0.5 1"}, {"1 1 ", "1 2 "});
    using spmc::ReadFault;
    struct Case {
        const char* what;
        std::string second;
        int failOnPass;
        krv::FailureKind kind;
        ReadFault fault;
    };
    const krv::FailureKind readFailed = krv::FailureKind::ReadFailed;
    // Each case changes the second pass. A label of 300 no longer fits the one-byte width chosen
    // in the first pass, and a size of 0.5 does not fit the integer width. A third label on a line
    // is reported as malformed instead of changed.
    const Case cases[] = {
        {"one more label line", read + "1 1 \n", 0, readFailed, ReadFault::Changed},
        {"one label line less", experiment({"0 2", "0.5 1", "0.5 1"}, {"1 1 "}), 0, readFailed, ReadFault::Changed},
        {"a label too large for its type", experiment({"0 2", "0.5 1", "0.5 1"}, {"1 1 ", "1 300 "}), 0, readFailed,
         ReadFault::Changed},
        {"a size line less", experiment({"0 2", "0.5 1"}, {"1 1 ", "1 2 "}), 0, readFailed, ReadFault::Changed},
        {"one more temperature", experiment({"0 2", "0.5 1", "0.7 1"}, {"1 1 ", "1 2 "}), 0, readFailed,
         ReadFault::Changed},
        {"broken", experiment({"0 2", "0.5 1", "0.5 1"}, {"1 1 ", "1 2 3 "}), 0, krv::FailureKind::Malformed,
         ReadFault::BadLabelLine},
        {"a real size", experiment({"0 2", "0.5 1", "0.5 0.5"}, {"1 1 ", "1 2 "}), 0, readFailed,
         ReadFault::Changed},
        {"a read error in the second pass", read, 2, readFailed, ReadFault::ReadFailed},
        {"a read error in the first pass", read, 1, readFailed, ReadFault::ReadFailed},
    };
    for (const Case& c : cases) {
        Changing bytes(read, c.second, c.failOnPass);
        // Reads through the ByteSource overload, which rewinds before each pass.
        const spmc::ReadResult r = spmc::readSpmcResults(bytes);
        EXPECT_EQ(r.failure.kind, c.kind) << c.what << ": " << r.failure.reason();
        EXPECT_EQ(r.fault, c.fault) << c.what;
        EXPECT_EQ(r.tables.sizeLineCount(), 0u) << c.what;
        EXPECT_EQ(r.tables.temperatureCount(), 0u) << c.what;
        EXPECT_EQ(r.tables.points(), 0u) << c.what;
    }
    // When both passes match, the read succeeds and keeps the label lines in order, one after
    // another.
    Changing same(read, read);
    const spmc::ReadResult r = spmc::readSpmcResults(same);
    ASSERT_FALSE(r.failure) << r.failure.reason();
    EXPECT_EQ(r.tables.labels(), (std::vector<int>{1, 1, 1, 2}));
}

// The summary of a temperature text lists the size-table rows of that text
// in the table's order, also where two temperatures read alike and share
// sizes; the texts alike are found among near values only, by their texts.
TEST(SpmcResults, SummaryOfTemperaturesThatReadAlikeFollowsTheWholeTable) {
    // Two pairs of temperatures that read alike: 1e-05 and a little more,
    // -0 and -1e-07.
    const std::vector<std::string> sizeLines = {"1e-05 2",  "1e-05 2",  "1e-05 1", "0.5 3",   "0.5 2",
                                                "1.0000001e-05 2",     "1.0000001e-05 4", "-0 1",
                                                "-1e-07 5", "1e-07 1", "1e308 1"};
    // Seven labels on the one label line give seven temperatures. The texts of columns 0 and 2
    // match ("0.000010"), as do those of columns 3 and 4 ("-0.000000"). Column 5's 1e-07 prints as
    // "0.000000", and 1e308 needs a cut display form.
    const spmc::ReadResult r = parse(experiment(sizeLines, {"1 1 1 1 1 1 1 "}));
    ASSERT_FALSE(r.failure) << r.failure.reason();
    const spmc::ResultTables& t = r.tables;
    // The expected summaries come from the literal size table, filtered by temperature text.
    const std::vector<spmc::SizeRow> literal = spmc_literal::sizeTable(t.plotTemperatures(), t.plotSizes());
    struct Case {
        std::string text;
        std::vector<size_t> columns;
    };
    // Lookup goes only by the six-decimal text. "1e-05" and "0.00001" name the same value as
    // column 0, yet match nothing, and neither do an unrelated word or the empty text.
    const Case cases[] = {
        {"0.000010", {0, 2}},
        {"0.500000", {1}},
        {"-0.000000", {3, 4}},
        {"0.000000", {5}},
        {t.temperatureText(6), {6}},
        {"1e-05", {}},
        {"0.00001", {}},
        {"Temperature", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.columnsWithText(c.text), c.columns) << c.text;
        // firstColumnShownAs must return the lowest matching column, or -1 when there is none.
        EXPECT_EQ(t.firstColumnShownAs(spmc::shownTemperatureText(c.text)),
                  c.columns.empty() ? -1 : long(c.columns.front()))
            << c.text;
        std::vector<std::string> expected{"At temperature = " + c.text + " there are"};
        for (const spmc::SizeRow& row : literal)
            if (spmc::temperatureText(row.temperature) == c.text)
                expected.push_back(spmc::wholeText(row.clusters) + " cluster(s) with size " +
                                   spmc::wholeText(row.size));
        EXPECT_EQ(spmc::summaryLines(t, c.text), expected) << c.text;
    }
    // A cut text is found by what the box shows of it, and nothing else is.
    EXPECT_EQ(t.firstColumnShownAs(t.temperatureText(6)), -1);
    EXPECT_EQ(t.firstColumnShownAs(t.temperatureText(6).substr(0, 11) + "..."), -1);
    // The exchange pass puts the later temperature's size 2 first.
    EXPECT_EQ(spmc::summaryLines(t, "0.000010"),
              (std::vector<std::string>{"At temperature = 0.000010 there are", "1 cluster(s) with size 4",
                                        "1 cluster(s) with size 2", "2 cluster(s) with size 2",
                                        "1 cluster(s) with size 1"}));
}

}  // namespace
