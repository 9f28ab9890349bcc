#include "matrix_reading.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

#include "support/files.h"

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
        for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{1 << 16}})
            EXPECT_EQ(countLines(dir.path("m.txt"), chunk), c.lines) << '"' << c.bytes << '"';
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

// Numbers longer than the read chunk, and lines of one long number: read in
// one pass as strtod reads the whole text, whatever the chunk size.
TEST(MatrixReading, ReadsLongNumbersAsStrtodDoes) {
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const auto strtodC = [&](const std::string& text) {
        return strtod_l(text.c_str(), nullptr, cLocale);
    };
    const std::string ones(5000, '1');
    const std::string zeros(5000, '0');
    const std::vector<std::string> numbers = {
        ones,                                  // far beyond the double range
        "0." + zeros + "1",                    // below it
        zeros + "7." + ones,                   // leading zeros
        "1" + zeros + "e-5000",                // the exponent brings it back
        "0." + zeros + "123e5003",
        "-" + ones.substr(0, 900) + "e-880",   // more digits than a double needs
        "2.5e" + zeros + "3",                  // an exponent with many digits
    };
    krvtest::ScratchDir dir;
    for (const std::string& number : numbers) {
        const std::string text = "1 " + number + "\n" + number + " 3";
        krvtest::writeFile(dir.path("m.txt"), text);
        const std::vector<double> expected = {1, strtodC(number), strtodC(number), 3, 0};
        for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{4096},
                                  std::size_t{1 << 20}}) {
            const std::vector<double> got = readAll(dir.path("m.txt"), 5, chunk);
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_EQ(std::memcmp(&got[i], &expected[i], sizeof(double)), 0)
                    << number.substr(0, 40) << "... chunk " << chunk << " value " << i;
        }
    }
    freelocale(cLocale);
}

// Where a number ends decides where the next one starts, also when the end
// falls on a chunk boundary: "1.5.5" is 1.5 then .5, "1e+x" is 1 and then
// nothing more.
TEST(MatrixReading, NumbersEndWhereTheyEndAcrossChunks) {
    struct Case {
        const char* bytes;
        std::vector<double> values;
    };
    const std::vector<Case> cases = {
        {"1.5.5 2-3+4", {1.5, 0.5, 2, -3, 4, 0}},
        {"1e+x 2", {1, 0, 0}},
        {"1e 2", {1, 0, 0}},
        {"7e", {7, 0}},
        {"-", {0, 0}},
        {"5.e1 .5e-1", {50, 0.05, 0}},
        {"0x10 9", {0, 0, 0}},
        {"-0 4", {-0.0, 4, 0}},
    };
    krvtest::ScratchDir dir;
    for (const Case& c : cases) {
        krvtest::writeFile(dir.path("m.txt"), c.bytes);
        const int n = static_cast<int>(c.values.size());
        for (std::size_t chunk = 1; chunk <= 12; ++chunk) {
            const std::vector<double> got = readAll(dir.path("m.txt"), n, chunk);
            EXPECT_EQ(got, c.values) << '"' << c.bytes << "\" chunk " << chunk;
            EXPECT_EQ(std::signbit(got[0]), std::signbit(c.values[0])) << c.bytes;
        }
    }
}

// Anything but a regular file reads as a missing one, at once: a FIFO that
// no one writes to, a device without end, a folder.
TEST(MatrixReading, RefusesWhatIsNotARegularFile) {
    krvtest::ScratchDir dir;
    const std::string fifo = dir.path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), dir.path("")}) {
        EXPECT_EQ(krv::openMatrixFile(path).failure.kind, krv::FailureKind::NotRegularFile) << path;
        EXPECT_EQ(countLines(path), 0) << path;
        EXPECT_EQ(readAll(path, 3, 16), (std::vector<double>{0, 0, 0})) << path;
    }
    const krv::OpenedMatrix missing = krv::openMatrixFile(dir.path("missing.txt"));
    EXPECT_EQ(missing.failure.kind, krv::FailureKind::CannotOpen);
    EXPECT_EQ(missing.failure.error, ENOENT);
}

}  // namespace
