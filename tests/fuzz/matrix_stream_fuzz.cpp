// The engine's line count and number stream on a file, at a read size from
// 1 byte to 1 MiB taken from the input, against the same reading done on the
// whole text in memory: the count of LF-ended lines and the numbers in order,
// 0 from the first text that is no number on.
#include <cstdint>
#include <string>
#include <vector>

#include "matrix_number.h"
#include "matrix_reading.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [chunk, text, path, shown] = fuzz::fileInput(data, size, "matrix.txt");

    long lines = 0;
    for (char c : text) lines += c == '\n';
    if (!text.empty() && text.back() != '\n') ++lines;
    FUZZ_CHECK(krv::countLines(path, chunk) == lines, shown);

    // Every number is at least one byte, so no more than size + 1 can differ
    // from the zeros that follow the last one.
    const long wanted = std::min<long>(lines * lines, static_cast<long>(text.size()) + 2);
    std::vector<double> expected;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (static_cast<long>(expected.size()) < wanted) {
        const krv::MatrixNumber n = krv::readMatrixNumber(p, end);
        if (!n.ok) break;
        expected.push_back(n.value);
        p = n.next;
    }
    expected.resize(static_cast<std::size_t>(wanted), 0.0);

    krv::MatrixNumberStream stream(path, chunk);
    for (long i = 0; i < wanted; ++i) {
        const double got = stream.next();
        FUZZ_CHECK(fuzz::sameDouble(got, expected[static_cast<std::size_t>(i)]),
                   "value " + std::to_string(i) + " of " + shown);
    }
    return 0;
}
