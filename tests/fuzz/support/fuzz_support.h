// What every fuzz target may use: a mismatch that fails the run, scratch
// files, exact comparisons, inputs cut into parts, wx base set up once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Reports a mismatch where the sanitizers report, then aborts: libFuzzer
// counts it as a crash and keeps the input.
[[noreturn]] void fail(const std::string& what);

#define FUZZ_CHECK(condition, what)                              \
    do {                                                         \
        if (!(condition)) ::fuzz::fail(std::string(#condition) + ": " + (what)); \
    } while (0)

// A file in a folder of this process's own, removed when it ends.
std::string scratchPath(const std::string& name);
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

// The same bits: -0 and 0 differ.
bool sameDouble(double a, double b);
// Bytes for a message: printable ASCII, others as \xNN, at most max bytes.
std::string printable(const std::string& bytes, std::size_t max = 200);

// A read size from 1 byte to 1 MiB, taken from up to three bytes of the
// input (which it consumes): every power of two is as likely as any other.
std::size_t chunkSize(const std::uint8_t*& data, std::size_t& size);

// An input as a file: a read size taken from its first bytes (as
// chunkSize), the rest written to a scratch file of that name.
struct FileInput {
    std::size_t chunk;
    std::string text;
    std::string path;
    std::string shown;  // for messages: the text and the read size
};
FileInput fileInput(const std::uint8_t* data, std::size_t size, const std::string& name);

// strtod in the C locale; end receives the offset after the number.
double strtodC(const std::string& text, std::size_t* end = nullptr);

// wxWidgets' base library initialised once, its log to stderr, and any wx
// assertion a failure.
void initWxBase();

}  // namespace fuzz
