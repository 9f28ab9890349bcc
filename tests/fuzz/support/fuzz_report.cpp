#include "fuzz/support/fuzz_report.h"

#include "MirsaPdfReport.h"
#include "fuzz/support/fuzz_support.h"

namespace fuzz {

void saveReport(MyPdf& pdf, const std::string& shown) {
    const std::string path = scratchPath("report.pdf");
    wxString report = wxString::FromUTF8(path);
    FUZZ_CHECK(pdf.SaveReport(report).empty(), shown);
    FUZZ_CHECK(readFile(path).compare(0, 5, "%PDF-") == 0, shown);
}

}  // namespace fuzz
