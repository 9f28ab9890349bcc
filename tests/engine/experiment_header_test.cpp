#include "experiment_header.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "support/files.h"

namespace {

const std::array<std::string, 11> kDefaults = {"5", "15", "4", "10", "200", "0.7",
                                               "0", "1", "110", "0.001", "5"};

TEST(ExperimentHeader, SpmcHeaderHasSixteenLfLines) {
    EXPECT_EQ(krv::formatExperimentHeader(kDefaults, "/data/m.txt", krv::Method::Spmc),
              "[Input]\n5\n15\n4\n10\n200\n0.7\n0\n1\n110\n0.001\n5\n[Matrix]\n/data/m.txt\n"
              "Superparamagnetic Clustering\n[Results 1]\n");
}

TEST(ExperimentHeader, ScHeaderKeepsTextsAsTyped) {
    auto texts = kDefaults;
    texts[0] = " 7";  // leading blank stays
    EXPECT_EQ(krv::formatExperimentHeader(texts, "", krv::Method::Sc),
              "[Input]\n 7\n15\n4\n10\n200\n0.7\n0\n1\n110\n0.001\n5\n[Matrix]\n\n"
              "Sequential Clustering\n[Results]\n");
}

// Read back as Open and the report take it: the texts of lines 1 to 11, 13
// and 14, the others counted but not kept, nothing after line 15 read, what
// is not a regular file refused with its reason.
TEST(ExperimentHeader, ReadBackLineByLineAndNoFurther) {
    krvtest::ScratchDir dir;
    const std::string header = krv::formatExperimentHeader(kDefaults, "/data/m.txt", krv::Method::Sc);
    std::string crlf;
    for (char c : header) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string cr = header;
    for (char& c : cr) c = c == '\n' ? '\r' : c;
    ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0600), 0);
    krvtest::writeFile(dir.path("lf.txt"), header + "0: Size=6, T_ferro=0\n1, 2, 3, 4, 5, 6, \n");
    krvtest::writeFile(dir.path("crlf.txt"), crlf);
    krvtest::writeFile(dir.path("cr.txt"), cr);
    krvtest::writeFile(dir.path("short.txt"), "[Input]\n 5\n15");
    struct Case {
        std::string file;
        krv::FailureKind kind;
        std::size_t count;
        const char* failure;
    };
    const Case cases[] = {
        {"lf.txt", krv::FailureKind::None, 16, ""},
        {"crlf.txt", krv::FailureKind::None, 16, ""},
        {"cr.txt", krv::FailureKind::None, 16, ""},
        {"short.txt", krv::FailureKind::None, 3, ""},
        {"fifo", krv::FailureKind::NotRegularFile, 0, "not a regular file"},
        {"", krv::FailureKind::NotRegularFile, 0, "Is a directory"},
        {"missing.txt", krv::FailureKind::CannotOpen, 0, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const krv::ExperimentHeaderLines read = krv::readExperimentHeader(dir.path(c.file));
        EXPECT_EQ(read.failure.kind, c.kind);
        EXPECT_EQ(read.count, c.count);
        EXPECT_EQ(read.failure.reason(), c.failure);
        std::array<std::string, 16> lines{};
        if (c.count == 16) {
            for (std::size_t i = 0; i < kDefaults.size(); ++i) lines[i + 1] = kDefaults[i];
            lines[13] = "/data/m.txt";
            lines[14] = "Sequential Clustering";
        } else if (c.count == 3) {
            lines[1] = " 5";
            lines[2] = "15";
        }
        EXPECT_EQ(read.lines, lines);
    }
    EXPECT_EQ(krv::readExperimentHeader("/dev/zero").failure.kind, krv::FailureKind::NotRegularFile);
}

// Read for the form, of each kept line no more than its limit: a parameter
// 65,534 bytes (what a form field holds), the matrix path 4,095 (the
// system's paths). A longer parameter or path makes the reading TooLarge and
// names its line, the first one if several are; the method's line only names
// no method when longer. Read whole, every kept line is whole.
TEST(ExperimentHeader, LinesLongerThanTheirLimitsAreNamed) {
    krvtest::ScratchDir dir;
    EXPECT_EQ(krv::headerLineLimit(1), 65534u);
    EXPECT_EQ(krv::headerLineLimit(krv::MATRIX_PATH_LINE), 4095u);
    struct Case {
        std::string name;
        std::vector<std::pair<std::size_t, std::size_t>> lengths;  // line, bytes
        std::size_t overLong;
    };
    std::vector<Case> cases = {
        {"all at their limits", {{1, 65534}, {11, 65534}, {13, 4095}}, 0},
        {"the path one past", {{13, 4096}}, 13},
        {"two too long: the first named", {{7, 65535}, {3, 70000}}, 3},
        {"the method 100,000 bytes", {{14, 100000}}, 0},
        {"a line not kept", {{12, 100000}}, 0},
    };
    for (std::size_t line = 1; line <= 11; ++line)
        cases.push_back({"parameter " + std::to_string(line), {{line, 65535}}, line});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string header = krv::formatExperimentHeader(kDefaults, "/data/m.txt", krv::Method::Sc);
        std::vector<std::string> lines;
        for (std::size_t from = 0; from < header.size(); from = header.find('\n', from) + 1)
            lines.push_back(header.substr(from, header.find('\n', from) - from));
        for (const auto& [line, bytes] : c.lengths) lines[line] = std::string(bytes, '1');
        std::string bytes;
        for (const std::string& l : lines) bytes += l + "\n";
        krvtest::writeFile(dir.path("e.txt"), bytes);
        // The report's reading keeps every kept line whole.
        const krv::ExperimentHeaderLines whole = krv::readExperimentHeader(dir.path("e.txt"));
        EXPECT_FALSE(whole.failure);
        EXPECT_EQ(whole.overLong, 0u);
        for (std::size_t i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14}) EXPECT_EQ(whole.lines[i], lines[i]) << i;

        const krv::ExperimentHeaderLines read =
            krv::readExperimentHeader(dir.path("e.txt"), krv::HeaderReading::ForTheForm);
        EXPECT_EQ(read.overLong, c.overLong);
        if (c.overLong != 0) {
            EXPECT_EQ(read.failure.kind, krv::FailureKind::TooLarge);
            EXPECT_EQ(read.count, 0u);
            EXPECT_EQ(read.lines, (std::array<std::string, 16>{}));
            continue;
        }
        EXPECT_FALSE(read.failure);
        EXPECT_EQ(read.count, 16u);
        for (std::size_t i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}) EXPECT_EQ(read.lines[i], lines[i]) << i;
        // Kept only up to a parameter's limit: it names no method.
        EXPECT_EQ(read.lines[14], lines[14].substr(0, 65534));
        EXPECT_TRUE(read.lines[12].empty());
    }
}

}  // namespace
