// The experiment header on its way through Save, Open and the report: the
// header as Save formats it, read back as Open reads it, and the report's
// parameter table written from it; then the
// parameter table from arbitrary bytes as an experiment file. Texts without
// a line break must come back unchanged at their line numbers.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <string>

#include "MirsaPdfReport.h"
#include "experiment_header.h"
#include "file_text.h"
#include "fuzz/support/fuzz_report.h"
#include "fuzz/support/fuzz_support.h"

namespace {

bool isUtf8WithoutLineBreak(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos &&
           (text.empty() || !wxString::FromUTF8(text).empty());
}

// The report from the file and from its header lines read before: the same
// bytes, and the same account of what could not be read.
void writeReport(const std::string& experiment, const std::string& shown) {
    const krv::FilePath path = krv::FilePath::fromBytes(experiment);
    const krv::ExperimentHeaderLines kept = krv::readExperimentHeader(experiment);
    std::string bytes[2];
    krv::Failure reading[2];
    for (int fromLines = 0; fromLines < 2; ++fromLines) {
        MyPdf pdf;
        pdf.WriteMyTitle("Superparamagnetic Clustering");
        if (fromLines) pdf.WriteParameterTable(kept, path);
        else pdf.WriteParameterTable(path);
        fuzz::saveReport(pdf, shown);
        bytes[fromLines] = fuzz::readFile(fuzz::scratchPath("report.pdf"));
        reading[fromLines] = pdf.ReadingFailure();
    }
    FUZZ_CHECK(bytes[0] == bytes[1] && reading[0] == reading[1], shown);
    FUZZ_CHECK(bool(reading[0]) == (kept.count < krv::HEADER_LINES), shown);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initWxBase();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::array<std::string, krv::PARAMETER_COUNT> texts;
    bool plain = true;
    for (std::string& text : texts) {
        text = input.ConsumeRandomLengthString(40);
        plain = plain && isUtf8WithoutLineBreak(text);
    }
    const std::string matrixPath = input.ConsumeRandomLengthString(200);
    plain = plain && isUtf8WithoutLineBreak(matrixPath);
    const krv::Method method = input.ConsumeBool() ? krv::Method::Spmc : krv::Method::Sc;
    const std::string rest = input.ConsumeRemainingBytesAsString();

    const std::string header = krv::formatExperimentHeader(texts, matrixPath, method);
    const std::string path = fuzz::scratchPath("experiment.txt");
    fuzz::writeFile(path, header);
    const std::string shown = fuzz::printable(header, 400);

    const krv::ExperimentHeaderLines read = krv::readExperimentHeader(path);
    FUZZ_CHECK(!read.failure, shown);
    if (plain) {
        FUZZ_CHECK(read.count == krv::HEADER_LINES, shown);
        for (std::size_t i = 0; i < texts.size(); ++i)
            FUZZ_CHECK(lineText(read.lines[krv::parameterLine(i)]) == wxString::FromUTF8(texts[i]),
                       "line " + std::to_string(krv::parameterLine(i)) + " of " + shown);
        FUZZ_CHECK(lineText(read.lines[krv::MATRIX_PATH_LINE]) == wxString::FromUTF8(matrixPath), shown);
        FUZZ_CHECK(krv::methodNamed(read.lines[krv::METHOD_LINE]) == method, shown);
    }
    writeReport(path, shown);

    // Any file at all as an experiment file.
    fuzz::writeFile(path, rest);
    writeReport(path, fuzz::printable(rest, 400));
    return 0;
}
