// Times the reports on long member lists, each the best of a few runs: the SC
// report of an experiment whose one leaf has 200,000 members, the SPMC report
// of one cluster of 50,000 points (both written and saved), and the member
// wrapping alone on 200,000 members; the literal wrapping on 20,000 members
// for comparison.
#include "MirsaPdfReport.h"
#include "bench_timing.h"
#include "reports/oracle/wrap_literal.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using bench::bestMs;
using bench::report;

// Point numbers 1..n, each followed by ", ", as the engine writes a member line.
std::string memberLine(int n) {
    std::string line;
    for (int i = 1; i <= n; ++i) line += std::to_string(i) + ", ";
    return line;
}

class WrappingReport : public MyPdf {
public:
    using MyPdf::getArrayString;
};

}  // namespace

int main(int argc, char** argv) {
    const int scMembers = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int spmcMembers = argc > 2 ? std::atoi(argv[2]) : 50000;
    wxInitializer wx;
    char dir[] = "/tmp/report_bench_XXXXXX";
    if (!mkdtemp(dir)) return 1;
    const std::string experiment = std::string(dir) + "/sc.txt";
    const std::string pdf = std::string(dir) + "/report.pdf";
    {
        const std::string text =
            "[Input]\n5\n15\n4\n10\n200\n0.7\n0\n1\n110\n0.001\n5\n[Matrix]\n/data/m.txt\n"
            "Sequential Clustering\n[Results]\n0: Size=" + std::to_string(scMembers) +
            ", T_ferro=0.04, s_T=0.4\n" + memberLine(scMembers) + "\n";
        std::FILE* f = std::fopen(experiment.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    wxString experimentPath = wxString::FromUTF8(experiment);
    wxString pdfPath = wxString::FromUTF8(pdf);

    report("SC report, one leaf of " + std::to_string(scMembers) + " members", bestMs(3, [&] {
               MyPdf report;
               report.WriteMyTitle("Sequential Clustering");
               report.WriteParameterTable(experimentPath);
               report.WriteResultTableFromFile(experimentPath);
               report.SaveReport(pdfPath);
           }),
           1000);

    const wxString rows[1][3] = {{"1", std::to_string(spmcMembers), memberLine(spmcMembers)}};
    report("SPMC report, one cluster of " + std::to_string(spmcMembers) + " members", bestMs(3, [&] {
               MyPdf report;
               report.WriteMyTitle("Superparamagnetic Clustering");
               report.WriteResultTable(1, rows, "0.050000", "/data/evaluate.txt");
               report.SaveReport(pdfPath);
           }),
           1000);

    const wxString list = wxString(memberLine(scMembers)).Trim(true);
    size_t lines = 0;
    report("wrapping " + std::to_string(scMembers) + " members at 40", bestMs(3, [&] {
               WrappingReport report;
               report.SetFont("Arial", "", 10);
               wxArrayString arr;
               lines = report.getArrayString(&arr, list, 40);
           }),
           1000);
    std::printf("  (%zu display lines)\n", lines);

    const wxString shorter = wxString(memberLine(20000)).Trim(true);
    std::printf("%-58s %9.1f ms  (for comparison)\n", "  literal wrapping, 20000 members at 40",
                bestMs(1, [&] {
                    WrappingReport report;
                    report.SetFont("Arial", "", 10);
                    wrap_literal::lines(report, shorter, 40);
                }));

    std::remove(experiment.c_str());
    std::remove(pdf.c_str());
    rmdir(dir);
    return 0;
}
