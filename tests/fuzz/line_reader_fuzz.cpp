// The line reader on a file, at a read size from 1 byte to 1 MiB taken from
// the input, against a plain splitting of the whole text in memory (LF, CR LF
// and a lone CR end a line, a last line may have none): the same lines with
// the same ends, kept whole or cut to a given start; and the experiment
// header as Open and the report take it, the same lines at their numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "experiment_header.h"
#include "fuzz/support/fuzz_support.h"
#include "read_file.h"

namespace {

struct Line {
    std::string text;
    krv::LineEnd end;
};

std::vector<Line> plainLines(const std::string& text) {
    std::vector<Line> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        krv::LineEnd end = c == '\n' ? krv::LineEnd::Lf : krv::LineEnd::Cr;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            end = krv::LineEnd::CrLf;
            ++i;
        }
        lines.push_back({line, end});
        line.clear();
    }
    if (!line.empty()) lines.push_back({line, krv::LineEnd::None});
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [chunk, text, path, shown] = fuzz::fileInput(data, size, "lines.txt");
    const std::vector<Line> lines = plainLines(text);

    krv::InputFile file(path);
    FUZZ_CHECK(file.isOpen() && file.size() == static_cast<long long>(text.size()), shown);
    krv::LineReader reader(file, chunk);
    for (std::size_t keep : {std::string::npos, std::size_t{0}, std::size_t{1}, std::size_t{10}}) {
        FUZZ_CHECK(reader.rewind(), shown);
        std::size_t n = 0;
        for (; reader.next(keep); ++n) {
            const std::string where = "line " + std::to_string(n) + " of " + shown;
            FUZZ_CHECK(n < lines.size(), where);
            const std::string& want = lines[n].text;
            FUZZ_CHECK(reader.line() == want.substr(0, keep), where);
            FUZZ_CHECK(reader.whole() == (want.size() <= keep), where);
            FUZZ_CHECK(reader.end() == lines[n].end, where);
        }
        FUZZ_CHECK(n == lines.size() && !reader.failed(), shown);
    }

    // Read whole, every kept line is whole.
    const std::size_t count = std::min<std::size_t>(lines.size(), 16);
    const auto kept = [](std::size_t i) { return i != 0 && i != 12 && i != 15; };
    const krv::ExperimentHeaderLines whole = krv::readExperimentHeader(path);
    FUZZ_CHECK(!whole.failure && whole.count == count && whole.overLong == 0, shown);
    for (std::size_t i = 0; i < whole.lines.size(); ++i)
        FUZZ_CHECK(whole.lines[i] == (i < count && kept(i) ? lines[i].text : std::string()),
                   "whole header line " + std::to_string(i) + " of " + shown);

    // Read for the form, the first parameter or matrix path longer than its
    // limit refuses the header; the method's line is only cut.
    const krv::ExperimentHeaderLines header = krv::readExperimentHeader(path, krv::HeaderReading::ForTheForm);
    std::size_t overLong = 0;
    for (std::size_t i = 0; i < count && overLong == 0; ++i)
        if (kept(i) && i != krv::METHOD_LINE && lines[i].text.size() > krv::headerLineLimit(i)) overLong = i;
    FUZZ_CHECK(header.overLong == overLong, shown);
    if (overLong != 0) {
        FUZZ_CHECK(header.failure.kind == krv::FailureKind::TooLarge && header.count == 0, shown);
        return 0;
    }
    FUZZ_CHECK(!header.failure, shown);
    FUZZ_CHECK(header.count == count, shown);
    for (std::size_t i = 0; i < header.lines.size(); ++i) {
        const std::string want = i < count && kept(i) ? lines[i].text.substr(0, krv::headerLineLimit(i)) : std::string();
        FUZZ_CHECK(header.lines[i] == want, "header line " + std::to_string(i) + " of " + shown);
    }
    return 0;
}
