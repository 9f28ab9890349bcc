// The one rule for a matrix path, which Load matrix, Save and the headless
// driver share: a path that holds a line break, or is longer than a path can
// be, cannot stand in an experiment header.
#include "matrix_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kLineBreak = "The matrix file's name must not hold a line break (LF or CR).";
const char* const kTooLong = "The matrix file's name is longer than a path can be (4095 bytes).";

TEST(MatrixPath, RefusesLineBreaksAndPathsLongerThanThePathLimit) {
    // 4094 bytes of two-byte letters and a slash: the limit is in bytes.
    std::string umlauts = "/";
    while (umlauts.size() < 4095) umlauts += "\xC3\xA4";
    umlauts.resize(4095);
    umlauts.back() = 'x';
    const struct {
        const char* name;
        std::string path;
        const char* problem;
    } cases[] = {
        {"none", "", ""},
        {"plain", "/data/points 16.txt", ""},
        {"LF", "/data/m\n.txt", kLineBreak},
        {"CR", "/data/m\r.txt", kLineBreak},
        {"CR LF at the end", "/data/m.txt\r\n", kLineBreak},
        {"at the limit", "/" + std::string(4094, 'm'), ""},
        {"at the limit in UTF-8", umlauts, ""},
        {"past the limit", "/" + std::string(4095, 'm'), kTooLong},
        {"past the limit in UTF-8", umlauts + "\xC3\xA4", kTooLong},
        {"both: the line break first", "\n" + std::string(5000, 'm'), kLineBreak},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(krv::matrixPathProblem(c.path), c.problem);
    }
}

}  // namespace
