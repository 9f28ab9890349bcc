// The member-list wrapping against its literal form: any text as a list, and
// any bytes as the list of a line, at any measure; then the same text as the
// members of an SPMC row and the bytes as those of an SC leaf, whose cells
// must be the literal forms' lines (lowered measure, cut).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "MirsaPdfReport.h"
#include "file_text.h"
#include "fuzz/support/fuzz_report.h"
#include "fuzz/support/fuzz_support.h"
#include "reports/oracle/wrap_literal.h"

namespace {

class Report : public MyPdf {
public:
    Report() {
        SetCellObserver([this](const PdfCellRecord& cell) { texts.push_back(cell.text); });
    }
    using MyPdf::getArrayString;
    using MyPdf::getArrayStringOfLine;
    std::vector<wxString> texts;

    // The member cells of the first row, after `first` cells.
    std::vector<wxString> members(size_t first) const {
        return std::vector<wxString>(texts.begin() + std::min(first, texts.size()), texts.end());
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initWxBase();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // The measure from the input's last byte.
    const int width = input.ConsumeIntegralInRange(-2, 130);
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    const std::string shown = std::to_string(width) + ": " + fuzz::printable(bytes, 400);
    const wxString list = fuzz::textOf(bytes);
    {
        Report report;
        report.SetFont("Arial", "", 10);
        wxArrayString lines;
        report.getArrayString(&lines, list, width);
        const std::vector<wxString> got(lines.begin(), lines.end());
        FUZZ_CHECK(got == wrap_literal::lines(report, list, width), shown);
        wxArrayString fromBytes;
        report.getArrayStringOfLine(&fromBytes, bytes, width);
        const std::vector<wxString> gotFromBytes(fromBytes.begin(), fromBytes.end());
        FUZZ_CHECK(gotFromBytes == wrap_literal::lines(report, lineText(bytes), width), shown);
    }
    {
        const wxString rows[1][3] = {{"1", "2", list}};
        Report report;
        report.WriteResultTable(1, rows, "0.5", "/e.txt");
        // Caption, temperature, three headers, two values; then the members.
        std::vector<wxString> cells = report.members(7);
        if (!cells.empty() && cells.back().StartsWith("* See ")) cells.resize(cells.size() - 2);
        FUZZ_CHECK(cells == wrap_literal::spmcMembers(report, list), shown);
    }
    {
        // As a line of a file: any bytes but the line ends.
        std::string line;
        for (char c : bytes) line += c == '\n' || c == '\r' ? ',' : c;
        const std::string path = fuzz::scratchPath("members.txt");
        fuzz::writeFile(path,
                        "[Input]\n5\n15\n4\n10\n200\n0.7\n0\n1\n110\n0.001\n5\n[Matrix]\n/m.txt\n"
                        "Sequential Clustering\n[Results]\n1: Size=1, T_ferro=0.04\n" + line + "\n");
        Report report;
        report.WriteResultTableFromFile(krv::FilePath::fromBytes(path));
        // Caption, six headers, five values; then the members.
        FUZZ_CHECK(report.members(12) == wrap_literal::scMembers(report, lineText(line)), shown);
    }
    return 0;
}
