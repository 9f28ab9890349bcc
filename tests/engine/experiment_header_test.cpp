#include "experiment_header.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace
