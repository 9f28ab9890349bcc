/*
 * Reports built in fuzz targets are saved to one scratch report.pdf, overwritten on each save, and
 * must begin with the PDF signature.
 */
#include "fuzz/support/fuzz_report.h"

#include "MirsaPdfReport.h"
#include "fuzz/support/fuzz_support.h"

namespace fuzz {

void saveReport(MyPdf& pdf, const std::string& shown) {
    const std::string path = scratchPath("report.pdf");
    const ReportSaving saved = pdf.SaveReport(krv::FilePath::fromBytes(path));
    FUZZ_CHECK(!saved.saving && !saved.writing, shown);
    FUZZ_CHECK(readFile(path).compare(0, 5, "%PDF-") == 0, shown);
}

wxString textOf(const std::string& bytes) {
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    // An empty result from non-empty bytes means they were not UTF-8; Latin-1 maps each byte.
    if (!utf8.empty() || bytes.empty()) return utf8;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

}  // namespace fuzz
