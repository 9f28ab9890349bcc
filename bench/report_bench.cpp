// Times the reports on long member lists, each the best of a few runs: the SC
// report of an experiment whose one leaf has 200,000 members, the SPMC report
// of one cluster of 50,000 points (both written and saved), and the member
// wrapping alone on 200,000 members; the literal wrapping on 20,000 members
// for comparison. Then the SC report, written and saved in a child process of
// its own (time and peak memory), of files far larger than a run writes:
//   member100mb  a leaf whose member line is 100 MB of point numbers
//   node100mb    a node line of 100 MB, run on into its members
//   size100mb    a node line whose size text is 100 MB of digits
//   rows1m       1,000,000 short node and member lines
//
//   report_bench [sc_members [spmc_members]]
#include "MirsaPdfReport.h"
#include "bench_timing.h"
#include "child_run.h"
#include "reports/oracle/wrap_literal.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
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

const char* const SC_HEADER =
    "[Input]\n5\n15\n4\n10\n200\n0.7\n0\n1\n110\n0.001\n5\n[Matrix]\n/data/m.txt\n"
    "Sequential Clustering\n[Results]\n";

bool writeRepeated(std::FILE* f, const std::string& piece, long long bytes) {
    for (long long written = 0; written < bytes; written += static_cast<long long>(piece.size()))
        if (std::fwrite(piece.data(), 1, piece.size(), f) != piece.size()) return false;
    return true;
}

// The header, then `head`, `piece` repeated to `bytes`, and `tail`.
bool writeExperiment(const std::string& path, const std::string& head, const std::string& piece,
                     long long bytes, const std::string& tail) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fputs(SC_HEADER, f) >= 0 && std::fputs(head.c_str(), f) >= 0 &&
                         writeRepeated(f, piece, bytes) && std::fputs(tail.c_str(), f) >= 0;
    return std::fclose(f) == 0 && written;
}

std::string pointNumbers() {
    std::string piece;
    for (int i = 0; i < 100000; ++i) piece += std::to_string(1000 + i % 9000) + ", ";
    return piece;
}

bool writeLongMemberLine(const std::string& path) {
    return writeExperiment(path, "0: Size=5000, T_ferro=0.04, s_T=0.4\n", pointNumbers(), 100LL << 20,
                           "\n");
}

bool writeLongNodeLine(const std::string& path) {
    return writeExperiment(path, "0: Size=5000, T_ferro=0.04, ", pointNumbers(), 100LL << 20,
                           "\n1, 2, \n");
}

bool writeLongSizeText(const std::string& path) {
    return writeExperiment(path, "0: Size=6, T_ferro=0.02, T_cl=0.05\n1: Size=",
                           std::string(1 << 20, '1'), 100LL << 20,
                           ", T_ferro=0.04, s_T=0.4\n1, 2, 5, \n2: Size=3, T_ferro=0.03\n3, 4, 6, \n");
}

bool writeMillionRows(const std::string& path) {
    const std::string rows = "1: Size=3, T_ferro=0.04, s_T=0.4\n1, 2, 5, \n";
    return writeExperiment(path, "", rows, 1000000LL * rows.size(), "");
}

// The SC report of the file, saved; its page count shows it was done.
std::string scReportPages(const std::string& experiment, const std::string& pdf) {
    const krv::FilePath experimentPath = krv::FilePath::fromBytes(experiment),
                        pdfPath = krv::FilePath::fromBytes(pdf);
    MyPdf report;
    report.WriteMyTitle("Sequential Clustering");
    report.WriteParameterTable(experimentPath);
    report.WriteResultTableFromFile(experimentPath);
    const int pages = report.PageNo();
    return report.SaveReport(pdfPath).saving ? "not saved" : std::to_string(pages) + " pages";
}

int bigFileCases(const std::string& dir) {
    const struct {
        const char* name;
        bool (*write)(const std::string&);
    } cases[] = {{"member100mb", writeLongMemberLine},
                 {"node100mb", writeLongNodeLine},
                 {"size100mb", writeLongSizeText},
                 {"rows1m", writeMillionRows}};
    const std::string experiment = dir + "/big.txt", pdf = dir + "/big.pdf";
    int status = 0;
    for (const auto& c : cases) {
        if (!c.write(experiment)) {
            std::printf("%-12s cannot write %s\n", c.name, experiment.c_str());
            status = 1;
            continue;
        }
        const bench::ChildRun run =
            bench::runInChild([&] { return scReportPages(experiment, pdf); });
        struct stat st {};
        const double pdfMiB = ::stat(pdf.c_str(), &st) == 0 ? st.st_size / 1048576.0 : 0;
        if (run.ok) {
            std::printf("SC report, %-12s %8.3f s  peak memory %7.1f MiB  PDF %6.1f MiB  (%s)\n",
                        c.name, run.seconds, run.peakMiB, pdfMiB, run.result.c_str());
        } else {
            std::printf("SC report, %-12s FAILED\n", c.name);
            status = 1;
        }
        std::remove(experiment.c_str());
        std::remove(pdf.c_str());
    }
    return status;
}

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
    const krv::FilePath experimentPath = krv::FilePath::fromBytes(experiment);
    const krv::FilePath pdfPath = krv::FilePath::fromBytes(pdf);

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
    const int status = bigFileCases(dir);
    rmdir(dir);
    return status;
}
