// The report's result tables: the SPMC table from rows of texts (member
// lists of any length, any characters), the SC table from arbitrary bytes as
// an experiment file; the report is then saved and must be a PDF file.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <string>

#include "MirsaPdfReport.h"
#include "fuzz/support/fuzz_report.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initWxBase();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int rows = input.ConsumeIntegralInRange(0, 40);
    std::unique_ptr<wxString[][3]> table(new wxString[rows][3]);
    for (int i = 0; i < rows; ++i) {
        table[i][0] = fuzz::textOf(input.ConsumeRandomLengthString(12));
        table[i][1] = fuzz::textOf(input.ConsumeRandomLengthString(12));
        table[i][2] = fuzz::textOf(input.ConsumeRandomLengthString(3000));
    }
    const wxString temperature = fuzz::textOf(input.ConsumeRandomLengthString(20));
    const wxString evaluation = fuzz::textOf(input.ConsumeRandomLengthString(100));
    const std::string experiment = input.ConsumeRemainingBytesAsString();
    const std::string shown = fuzz::printable(experiment, 400);

    {
        MyPdf pdf;
        pdf.WriteMyTitle("Superparamagnetic Clustering");
        pdf.WriteResultTable(rows, table.get(), temperature, evaluation);
        fuzz::saveReport(pdf, shown);
    }

    const std::string path = fuzz::scratchPath("experiment.txt");
    fuzz::writeFile(path, experiment);
    MyPdf pdf;
    pdf.WriteMyTitle("Sequential Clustering");
    const int resultsLine = pdf.WriteResultTableFromFile(krv::FilePath::fromBytes(path));
    FUZZ_CHECK(resultsLine >= 0, shown);
    // A regular file of that size is read whole: only a section without its
    // results header leaves the table without results.
    FUZZ_CHECK(bool(pdf.ReadingFailure()) == (resultsLine == 0), shown);
    fuzz::saveReport(pdf, shown);
    return 0;
}
