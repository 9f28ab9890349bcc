// The matrix value reader, in one buffer and in pieces, against strtod in the
// C locale. strtod also reads hexadecimal, infinity and not-a-number forms,
// which a matrix number never is; cut before the first byte that is neither
// part of a decimal number nor white space, strtod reads exactly the matrix
// form, and the reader must agree with it on the whole input.
#include <cstdint>
#include <string>

#include "matrix_number.h"
#include "fuzz/support/fuzz_support.h"

namespace {

bool decimalOrSpace(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E' ||
           krv::isMatrixSpace(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte sets the pieces' length for the scanner.
    std::size_t piece = 1;
    if (size > 0) {
        piece = 1 + data[0] % 16;
        ++data;
        --size;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t cut = 0;
    while (cut < text.size() && decimalOrSpace(text[cut])) ++cut;
    std::size_t expectedEnd = 0;
    const double expected = fuzz::strtodC(text.substr(0, cut), &expectedEnd);
    const bool expectedOk = expectedEnd > 0;
    const std::string shown = fuzz::printable(text);

    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const krv::MatrixNumber whole = krv::readMatrixNumber(begin, end);
    FUZZ_CHECK(whole.ok == expectedOk, shown);
    if (whole.ok) {
        FUZZ_CHECK(fuzz::sameDouble(whole.value, expected), shown);
        FUZZ_CHECK(static_cast<std::size_t>(whole.next - begin) == expectedEnd, shown);
    }

    // The scanner starts where the white space ends.
    const char* p = begin;
    while (p != end && krv::isMatrixSpace(*p)) ++p;
    krv::MatrixNumberScanner scanner;
    const char* stop = end;
    while (p != end) {
        const char* pieceEnd = end - p > static_cast<std::ptrdiff_t>(piece) ? p + piece : end;
        stop = scanner.feed(p, pieceEnd);
        if (scanner.done()) break;
        p = pieceEnd;
        stop = end;
    }
    if (!scanner.done()) scanner.finish();
    FUZZ_CHECK(scanner.done(), shown);
    const krv::MatrixNumber scanned = scanner.result();
    FUZZ_CHECK(scanned.ok == expectedOk, shown);
    if (!scanned.ok) return 0;
    FUZZ_CHECK(fuzz::sameDouble(scanned.value, expected), shown);
    if (scanner.endsAtLetter()) {
        FUZZ_CHECK(expectedEnd < text.size() &&
                       (text[expectedEnd] == 'e' || text[expectedEnd] == 'E'),
                   shown);
    } else {
        FUZZ_CHECK(static_cast<std::size_t>(stop - begin) == expectedEnd, shown);
    }
    return 0;
}
