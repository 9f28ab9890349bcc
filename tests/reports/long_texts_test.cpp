// Texts of any length in the reports: values longer than the PDF library
// takes in one piece appear whole.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "report_support.h"

namespace {

// The strings that the page contents show, in their order, joined: every
// stream inflated, each string literal taken with its escapes resolved.
std::string ShownBytes(const std::string& pdf) {
    std::string shown;
    for (size_t at = pdf.find("stream\r\n"); at != std::string::npos;
         at = pdf.find("stream\r\n", at + 1)) {
        if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) continue;
        const size_t begin = at + 8, end = pdf.find("endstream", begin);
        if (end == std::string::npos) break;
        std::string content;
        z_stream z{};
        inflateInit(&z);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + begin));
        z.avail_in = static_cast<uInt>(end - begin);
        char out[65536];
        int rc;
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            rc = inflate(&z, Z_NO_FLUSH);
            content.append(out, sizeof out - z.avail_out);
        } while (rc == Z_OK);
        inflateEnd(&z);
        for (size_t i = 0; i < content.size(); ++i) {
            if (content[i] != '(') continue;
            for (++i; i < content.size() && content[i] != ')'; ++i) {
                if (content[i] != '\\') {
                    shown += content[i];
                } else if (i + 3 < content.size() && content[i + 1] >= '0' && content[i + 1] <= '7') {
                    shown += static_cast<char>(std::stoi(content.substr(i + 1, 3), nullptr, 8));
                    i += 3;
                } else {
                    shown += content[++i];
                }
            }
        }
    }
    return shown;
}

// The sixteen header lines of an SC experiment, with lines changed by number.
std::string ScHeader(const std::vector<std::pair<size_t, std::string>>& changed) {
    std::vector<std::string> lines = {"[Input]", "5",   "15",  "4",     "10", "200",
                                      "0.7",     "0",   "1",   "110",   "0.001", "5",
                                      "[Matrix]", "/data/matrix.txt", "Sequential Clustering",
                                      "[Results]"};
    for (const auto& c : changed) lines[c.first] = c.second;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::string Digits(size_t n) {
    std::string digits;
    for (size_t i = 0; i < n; ++i) digits += static_cast<char>('1' + i % 9);
    return digits;
}

std::vector<wxString> MemberTexts(const std::vector<PdfCellRecord>& cells, size_t first) {
    std::vector<wxString> texts;
    for (size_t i = first; i < cells.size(); ++i) {
        texts.push_back(cells[i].text);
        if (cells[i].ln == PDF_NEXT_LINE) break;
    }
    return texts;
}

// Hand-made experiment files with one value of 70,000 characters: the value
// is in the saved report as stored, the rows keep their layout, and nothing
// is logged.
TEST(LongTexts, ValuesBeyondTheLibrarysPieceAppearWhole) {
    const std::string long70k = Digits(70000);
    const std::string path70k = "/data/" + std::string(70000, 'm') + ".txt";
    const struct Case {
        const char* name;
        std::string content;
        std::string shown;                  // somewhere in the page contents, whole
        std::vector<wxString> memberLines;  // of the first row
    } cases[] = {
        {"s_T", ScHeader({}) + "1: Size=2, T_ferro=0.04, s_T=" + long70k + "\n1, 2, \n", long70k,
         {"1, 2"}},
        {"member token", ScHeader({}) + "1: Size=3, T_ferro=0.04\n1, 2, " + long70k + ", 3, \n",
         long70k + ",", {"1, 2,", long70k + ",", "3"}},
        {"matrix path", ScHeader({{13, path70k}}) + "1: Size=1, T_ferro=0.04\n5, \n",
         "Matrix file: " + path70k, {"5"}},
        {"parameter value", ScHeader({{7, long70k}}) + "1: Size=1, T_ferro=0.04\n5, \n",
         "T_min = " + long70k, {"5"}},
    };
    const wxString dir = ScratchDir("long_texts");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxString experiment = WriteTextFile(dir, wxString(c.name) + ".txt", c.content);
        wxString pdf = dir + "/" + c.name + ".pdf";
        LogCapture log;
        RecordingReport report;
        report.WriteMyTitle("Sequential Clustering");
        report.WriteParameterTable(experiment);
        const size_t first = report.cells.size();
        EXPECT_EQ(report.WriteResultTableFromFile(experiment), 16);
        report.SaveReport(pdf);
        for (const wxString& e : log.errors) ADD_FAILURE() << e.utf8_string();

        size_t row = first;
        while (row < report.cells.size() && report.cells[row].text != "Members") ++row;
        EXPECT_EQ(MemberTexts(report.cells, row + 1 + 5), c.memberLines);
        const std::string shown = ShownBytes(ReadBytes(pdf));
        EXPECT_NE(shown.find(c.shown), std::string::npos);
    }
}

}  // namespace
