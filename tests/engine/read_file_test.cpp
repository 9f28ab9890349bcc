// The one way readers open a file, and the line reader: lines and their ends
// at every chunk size, kept prefixes, and what is refused unread.
#include "read_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/files.h"

namespace {

using krv::LineEnd;

// One line as read back, compared by both text and ending, so "a" ended by LF differs from "a"
// ended by CR LF.
struct Line {
    std::string text;
    LineEnd end;
    bool operator==(const Line& o) const { return text == o.text && end == o.end; }
};

void PrintTo(const Line& l, std::ostream* os) {
    // Indexed by the enumerator's integer value, in the order Lf, CrLf, Cr, None, so gtest failure
    // messages name the ending.
    static const char* const ends[] = {"LF", "CR LF", "CR", "none"};
    *os << '"' << l.text << "\" " << ends[static_cast<int>(l.end)];
}

// Reads the whole file at one chunk size into Lines. A reader failure fails the test, but the
// lines read so far are still returned for comparison.
std::vector<Line> readLines(const std::string& path, std::size_t chunk) {
    krv::InputFile file(path);
    krv::LineReader reader(file, chunk);
    std::vector<Line> lines;
    while (reader.next()) lines.push_back({std::string(reader.line()), reader.end()});
    EXPECT_FALSE(reader.failed());
    return lines;
}

TEST(LineReader, SplitsAtLfCrLfAndLoneCrAtEveryChunkSize) {
    using L = LineEnd;
    // A trailing ending adds no empty line: "\n" gives one line, not two. In "\r\r\n\n\r" the
    // first CR is lone because a CR, not an LF, follows it.
    const std::pair<const char*, std::vector<Line>> cases[] = {
        {"", {}},
        {"\n", {{"", L::Lf}}},
        {"a", {{"a", L::None}}},
        {"a\nb", {{"a", L::Lf}, {"b", L::None}}},
        {"a\r\nb\r\n", {{"a", L::CrLf}, {"b", L::CrLf}}},
        {"a\rb\r", {{"a", L::Cr}, {"b", L::Cr}}},
        {"\r\r\n\n\r", {{"", L::Cr}, {"", L::CrLf}, {"", L::Lf}, {"", L::Cr}}},
        {"one\rtwo\r\nthree\nfour", {{"one", L::Cr}, {"two", L::CrLf}, {"three", L::Lf}, {"four", L::None}}},
        {"\n\r\n", {{"", L::Lf}, {"", L::CrLf}}},
    };
    krvtest::ScratchDir dir;
    for (const auto& [bytes, lines] : cases) {
        krvtest::writeFile(dir.path("f.txt"), bytes);
        // Chunks of 1 to 8 bytes put every ending at every offset of a chunk. With chunk 2,
        // "a\r\nb\r\n" is read as "a\r", "\nb", …, so a CR at a chunk's end must wait for the next
        // chunk to tell Cr from CrLf.
        for (std::size_t chunk = 1; chunk <= 8; ++chunk)
            EXPECT_EQ(readLines(dir.path("f.txt"), chunk), lines) << '"' << bytes << "\" chunk " << chunk;
    }
}

// A limit on the bytes kept: the line's start, marked as not whole; the line
// ends and the following lines are found as without it.
TEST(LineReader, KeepsAtMostTheGivenBytes) {
    krvtest::ScratchDir dir;
    // Under a limit of 10, "[Results]" (9 bytes) is kept whole. "[Results] 2" (11 bytes) is cut to
    // 10. "ab" ends at a lone CR, and the 100000 x's are cut to 10.
    krvtest::writeFile(dir.path("f.txt"), "[Results]\r\n[Results] 2\nab\r" + std::string(100000, 'x') + "\nz");
    const std::vector<std::pair<std::string, bool>> kept = {
        {"[Results]", true}, {"[Results] ", false}, {"ab", true}, {"xxxxxxxxxx", false}, {"z", true}};
    // Even the 65536-byte chunk is shorter than the 100000-byte line, so every chunk size reads it
    // across chunk boundaries.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 16}) {
        krv::InputFile file(dir.path("f.txt"));
        krv::LineReader reader(file, chunk);
        std::vector<std::pair<std::string, bool>> got;
        while (reader.next(10)) got.emplace_back(std::string(reader.line()), reader.whole());
        EXPECT_EQ(got, kept) << "chunk " << chunk;
        // After a rewind, kept whole and with nothing kept.
        ASSERT_TRUE(reader.rewind());
        std::size_t longest = 0, count = 0;
        while (reader.next()) longest = std::max(longest, reader.line().size());
        ASSERT_TRUE(reader.rewind());
        bool nothingKept = true;
        // A limit of 0 keeps no text, but all 5 lines and their ends are still found.
        while (reader.next(0)) {
            ++count;
            nothingKept = nothingKept && reader.line().empty();
        }
        EXPECT_EQ(longest, 100000u);
        EXPECT_EQ(count, 5u);
        EXPECT_TRUE(nothingKept);
    }
}

// Against a plain splitting of the whole text, on random bytes full of line
// ends, at random chunk sizes.
TEST(LineReader, AgreesWithAPlainSplitting) {
    // A fixed seed makes a failing round repeat with the same bytes.
    std::mt19937 random(3);
    krvtest::ScratchDir dir;
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        const int n = static_cast<int>(random() % 200);
        // Drawing from only a, b, CR and LF makes endings dense: CR LF pairs, CR CR runs and empty
        // lines all occur.
        for (int i = 0; i < n; ++i) bytes += "ab\r\n"[random() % 4];
        krvtest::writeFile(dir.path("f.txt"), bytes);
        std::vector<Line> plain;
        std::string text;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != '\n' && bytes[i] != '\r') {
                text += bytes[i];
                continue;
            }
            // The reference rule is that a CR directly followed by LF is one CrLf ending, and i +=
            // crlf skips that LF.
            const bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
            plain.push_back({text, crlf ? LineEnd::CrLf : bytes[i] == '\r' ? LineEnd::Cr : LineEnd::Lf});
            text.clear();
            i += crlf;
        }
        // Text left after the last ending becomes a None line. An empty tail adds nothing, as in
        // the first test's "" and "\n" cases.
        if (!text.empty()) plain.push_back({text, LineEnd::None});
        // Chunk sizes 1 to 17, drawn per round.
        ASSERT_EQ(readLines(dir.path("f.txt"), 1 + random() % 17), plain) << "round " << round;
    }
}

// Nothing that is not a regular file is opened for reading, and nothing
// blocks: a FIFO without a writer, a device that never ends, a folder.
TEST(InputFile, RefusesWhatIsNotARegularFileAndSaysWhy) {
    krvtest::ScratchDir dir;
    const std::string fifo = dir.path("fifo");
    // A FIFO with no writer, which a blocking open for reading would wait on.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    krvtest::writeFile(dir.path("plain.txt"), "12345");
    struct Case {
        std::string path;
        krv::FailureKind kind;
        int error;
        const char* failure;
    };
    // Directories give EISDIR, while other non-regular files give EINVAL with the reader's own
    // text. A missing path and the empty path both give ENOENT.
    const Case cases[] = {
        {fifo, krv::FailureKind::NotRegularFile, EINVAL, "not a regular file"},
        {"/dev/zero", krv::FailureKind::NotRegularFile, EINVAL, "not a regular file"},
        {dir.path(""), krv::FailureKind::NotRegularFile, EISDIR, "Is a directory"},
        {dir.path("missing.txt"), krv::FailureKind::CannotOpen, ENOENT, "No such file or directory"},
        {"", krv::FailureKind::CannotOpen, ENOENT, "No such file or directory"},
        {dir.path("plain.txt"), krv::FailureKind::None, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        krv::InputFile file(c.path);
        EXPECT_EQ(file.failure().kind, c.kind);
        EXPECT_EQ(file.isOpen(), c.kind == krv::FailureKind::None);
        EXPECT_EQ(file.failure().error, c.error);
        if (!file.isOpen()) {
            EXPECT_EQ(file.failure().reason(), c.failure);
            char byte;
            // Reading from a refused file returns -1 rather than 0, so it is not taken for an
            // empty file.
            EXPECT_EQ(file.read(&byte, 1), -1);
        }
    }
    krv::InputFile plain(dir.path("plain.txt"));
    EXPECT_EQ(plain.size(), 5);
    char bytes[8];
    // The 8-byte buffer takes all 5 bytes; the next read returns 0 at the end.
    EXPECT_EQ(plain.read(bytes, sizeof bytes), 5);
    EXPECT_EQ(plain.read(bytes, sizeof bytes), 0);
}

}  // namespace
