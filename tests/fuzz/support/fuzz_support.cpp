/*
 * Helpers shared by the fuzz targets. A failed check aborts after writing through the sanitizer
 * report channel. Files go to one folder per process, made on first use of scratchPath and removed
 * at exit. fileInput draws a read size from the input's first bytes with chunkSize and writes the
 * rest to a scratch file. wx is set up once so that its assertions also fail the run.
 */
#include "fuzz/support/fuzz_support.h"

#include <sanitizer/common_interface_defs.h>
#include <stdlib.h>
#include <unistd.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <locale.h>
#include <sstream>

namespace fuzz {

void fail(const std::string& what) {
    // libFuzzer closes the target's stderr (-close_fd_mask); the sanitizers'
    // report channel stays open.
    const std::string text = "fuzz mismatch: " + what;
    __sanitizer_report_error_summary(text.c_str());
    std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
}

namespace {

std::string makeScratchDir() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; mkdtemp replaces the XXXXXX in place, so pattern then holds
    // the created folder.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/krv-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) fail("cannot create a scratch folder");
    // The atexit handler is a lambda without captures, so the path it removes must live in a
    // static.
    static std::string removeAtExit;
    removeAtExit = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(removeAtExit, ignored);
    });
    return pattern;
}

}  // namespace

std::string scratchPath(const std::string& name) {
    // A function-local static: the folder is made once, on first use, and every later call shares
    // it.
    static const std::string dir = makeScratchDir();
    return dir + "/" + name;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Stream errors are sticky, so flush also reports a failed open or write.
    if (!out.flush()) fail("cannot write " + path);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // A file that cannot be opened gives an empty string; the callers' own checks then fail.
    content << in.rdbuf();
    return content.str();
}

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string printable(const std::string& bytes, std::size_t max) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size() && i < max; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // Backslash is escaped too, so a \xNN in a message always stands for one byte.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    if (bytes.size() > max) text += "...";
    return text;
}

std::size_t chunkSize(const std::uint8_t*& data, std::size_t& size) {
    std::uint32_t bits = 0;
    // Up to three bytes, first byte highest; fewer bytes leave the high bits zero, e.g. bytes 05
    // 00 03 give 0x050003.
    for (int i = 0; i < 3 && size > 0; ++i, ++data, --size) bits = bits << 8 | *data;
    const unsigned power = (bits >> 16) % 21;  // 2^0 .. 2^20
    const std::size_t low = std::size_t{1} << power;
    // The result lies in [2^power, 2^(power+1)), or is exactly 2^20 at power 20; for 0x050003 the
    // power is 5, low 32, and the result is 32 + 3 % 32 = 35.
    return power == 20 ? low : low + (bits & 0xFFFF) % low;
}

FileInput fileInput(const std::uint8_t* data, std::size_t size, const std::string& name) {
    FileInput in;
    // chunkSize advances data and shrinks size, so text excludes the bytes it used.
    in.chunk = chunkSize(data, size);
    in.text.assign(reinterpret_cast<const char*>(data), size);
    in.path = scratchPath(name);
    writeFile(in.path, in.text);
    in.shown = printable(in.text) + " chunk " + std::to_string(in.chunk);
    return in;
}

double strtodC(const std::string& text, std::size_t* end) {
    // The C locale is made once; strtod_l ignores the process locale, so '.' is the decimal point.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* stop = nullptr;
    const double value = strtod_l(text.c_str(), &stop, cLocale);
    // The offset is 0 when no number could be read, since strtod then leaves stop at the start.
    if (end) *end = static_cast<std::size_t>(stop - text.c_str());
    return value;
}

namespace {

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    fail("wx assertion " + cond.ToStdString() + " in " + func.ToStdString() + " (" +
         file.ToStdString() + ":" + std::to_string(line) + "): " + msg.ToStdString());
}

}  // namespace

void initWxBase() {
    // An immediately invoked lambda in a static initialiser runs once, however often targets call
    // this.
    static const bool done = [] {
        if (!wxInitialize()) fail("wxInitialize failed");
        // SetActiveTarget returns the previous target, which is deleted here.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxSetAssertHandler(failOnAssert);
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
