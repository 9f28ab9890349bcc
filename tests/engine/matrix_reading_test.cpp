#include "engine/matrix_reading.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/support/files.h"

namespace {

using krv::countLines;
using krv::MatrixNumberStream;

TEST(MatrixReading, CountsLinesByLf) {
    struct Case {
        const char* bytes;
        long lines;
    };
    const Case cases[] = {
        {"", 0},          {"\n", 1},          {"1", 1},      {"1\n", 1}, {"1\n2", 2},
        {"1\n\n", 2},     {"0 1\r\n1 0\r\n", 2}, {"a\rb\r", 1},
    };
    krvtest::ScratchDir dir;
    for (const Case& c : cases) {
        krvtest::writeFile(dir.path("m.txt"), c.bytes);
        EXPECT_EQ(countLines(dir.path("m.txt")), c.lines) << '"' << c.bytes << '"';
    }
    EXPECT_EQ(countLines(dir.path("missing.txt")), 0);
}

std::vector<double> readAll(const std::string& path, int count, std::size_t chunk) {
    MatrixNumberStream numbers(path, chunk);
    std::vector<double> values(static_cast<std::size_t>(count));
    numbers.readRow(values.data(), count);
    return values;
}

TEST(MatrixReading, ReadsNumbersAcrossLinesWhateverTheChunkSize) {
    struct Case {
        const char* bytes;
        std::vector<double> values;  // the first values read, then zeros
    };
    const std::vector<Case> cases = {
        // CR is white space; line breaks carry no meaning.
        {"0 1.5\r\n2e1\t-3\r\n", {0, 1.5, 20, -3, 0}},
        // An unreadable text stops reading: it and every later entry are 0.
        {"1 2 x 4\n5\n", {1, 2, 0, 0, 0}},
        {"1.5abc 2\n", {1.5, 0, 0}},
        {"123456789012 7", {123456789012.0, 7, 0}},
        {"", {0, 0}},
    };
    krvtest::ScratchDir dir;
    for (const Case& c : cases) {
        krvtest::writeFile(dir.path("m.txt"), c.bytes);
        const int n = static_cast<int>(c.values.size());
        for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1 << 20}}) {
            EXPECT_EQ(readAll(dir.path("m.txt"), n, chunk), c.values)
                << '"' << c.bytes << "\" chunk " << chunk;
        }
    }
    EXPECT_EQ(readAll(dir.path("missing.txt"), 2, 16), (std::vector<double>{0, 0}));
}

}  // namespace
