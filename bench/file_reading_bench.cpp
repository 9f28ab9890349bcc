// Time and peak memory of the readers that take an experiment file line by
// line, on large files written to a temporary folder:
//   open1gb      Open's header reading of a 1 GB file that is one line
//   field20mb    Open's header reading of a header whose first field is 20 MB
//   tree200mb    the tree reading of an SC section with a 200 MB line
//   report200mb  the SC report of the same file, saved
//   lines200mb   the tree reading of 200 MB of short member lines
//   label100mb   the tree reading and child search of a node line whose
//                label is 100 MB long
//   size100mb    the same of a node line whose size text is 100 MB long
// Each case runs in a child process, so its peak resident memory is its own;
// the figure to compare is the peak against the file's size.
//
//   file_reading_bench [open1gb] [field20mb] [tree200mb] [report200mb] [lines200mb]
//                      [label100mb] [size100mb]
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <wx/init.h>

#include "MirsaPdfReport.h"
#include "child_run.h"
#include "experiment_header.h"
#include "tree_table.h"

namespace {

const char* const HEADER =
    "[Input]\n5\n15\n4\n10\n200\n0.7\n0\n1\n110\n0.001\n5\n[Matrix]\n/data/m.txt\n"
    "Sequential Clustering\n[Results]\n";

std::string scratchPath(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/krv_file_reading_bench_" + std::to_string(getpid()) +
           "_" + name;
}

bool writeRepeated(std::FILE* f, const std::string& piece, long long bytes) {
    for (long long written = 0; written < bytes; written += static_cast<long long>(piece.size()))
        if (std::fwrite(piece.data(), 1, piece.size(), f) != piece.size()) return false;
    return true;
}

bool writeOneLine(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    return f && writeRepeated(f, std::string(1 << 20, '7'), 1024LL << 20) && std::fclose(f) == 0;
}

// The header with a first parameter of 20 MB.
bool writeLongField(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fputs("[Input]\n", f);
    if (!writeRepeated(f, std::string(1 << 20, '7'), 20LL << 20)) return false;
    std::fputs(std::strchr(HEADER + 8, '\n'), f);
    return std::fclose(f) == 0;
}

// A split root, then a line of 200 MB of point numbers that no node takes.
bool writeLongLine(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fputs(HEADER, f);
    std::fputs("0: Size=6, T_ferro=0.02, T_cl=0.05\n", f);
    std::string piece;
    for (int i = 0; i < 100000; ++i) piece += std::to_string(1000 + i % 9000) + ", ";
    if (!writeRepeated(f, piece, 200LL << 20)) return false;
    std::fputs("\n1: Size=3, T_ferro=0.04, s_T=0.4\n1, 2, 5, \n2: Size=3, T_ferro=0.03\n3, 4, 6, \n", f);
    return std::fclose(f) == 0;
}

// Leaves of 100 members each, 200 MB of them.
bool writeShortLines(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fputs(HEADER, f);
    std::fputs("0: Size=6, T_ferro=0.02, T_cl=0.05\n", f);
    std::string members;
    for (int i = 1; i <= 100; ++i) members += std::to_string(i) + ", ";
    members += "\n";
    return writeRepeated(f, members, 200LL << 20) && std::fclose(f) == 0;
}

// A split root whose left child's node line holds 100 MB in one text: its
// label (digits, as a label is) or its size.
bool writeLongNodeLine(const std::string& path, bool inLabel) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fputs(HEADER, f);
    std::fputs("0: Size=6, T_ferro=0.02, T_cl=0.05\n", f);
    std::fputs(inLabel ? "" : "1: Size=", f);
    if (!writeRepeated(f, std::string(1 << 20, '1'), 100LL << 20)) return false;
    std::fputs(inLabel ? ": Size=3, T_ferro=0.04, s_T=0.4\n" : ", T_ferro=0.04, s_T=0.4\n", f);
    std::fputs("1, 2, 5, \n2: Size=3, T_ferro=0.03\n3, 4, 6, \n", f);
    return std::fclose(f) == 0;
}

bool writeLongLabel(const std::string& path) { return writeLongNodeLine(path, true); }
bool writeLongSize(const std::string& path) { return writeLongNodeLine(path, false); }

// The work of a case; returns a number that shows it was done.
long openHeader(const std::string& path) {
    return static_cast<long>(krv::readExperimentHeader(path, krv::HeaderReading::ForTheForm).count);
}

long readTree(const std::string& path) {
    TreeTable table;
    readTreeFile(table, path);
    return table.rowCount();
}

// As the tree window does before its layout.
long readTreeAndChildren(const std::string& path) {
    TreeTable table;
    readTreeFile(table, path);
    findTreeChildren(table);
    return table.rowCount();
}

long writeReport(const std::string& path) {
    const krv::FilePath experiment = krv::FilePath::fromBytes(path),
                        report = krv::FilePath::fromBytes(path + ".pdf");
    MyPdf pdf;
    pdf.WriteMyTitle("Sequential Clustering");
    pdf.WriteParameterTable(experiment);
    const long results = pdf.WriteResultTableFromFile(experiment);
    const bool saved = !pdf.SaveReport(report).saving;
    std::remove((path + ".pdf").c_str());
    return saved ? results : -1;
}

struct Case {
    const char* name;
    bool (*write)(const std::string&);
    long (*work)(const std::string&);
};

int runCase(const Case& c) {
    const std::string path = scratchPath(c.name);
    if (!c.write(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    const bench::ChildRun run = bench::runInChild([&] {
        wxInitializer wx;
        return std::to_string(c.work(path));
    });
    struct stat st {};
    const double megabytes = ::stat(path.c_str(), &st) == 0 ? st.st_size / 1048576.0 : 0;
    std::remove(path.c_str());
    if (!run.ok) {
        std::printf("%-12s FAILED\n", c.name);
        return 1;
    }
    std::printf("%-12s %8.3f s  file %7.1f MiB  peak memory %7.1f MiB  (result %s)\n", c.name,
                run.seconds, megabytes, run.peakMiB, run.result.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Case cases[] = {{"open1gb", writeOneLine, openHeader},
                          {"field20mb", writeLongField, openHeader},
                          {"tree200mb", writeLongLine, readTree},
                          {"report200mb", writeLongLine, writeReport},
                          {"lines200mb", writeShortLines, readTree},
                          {"label100mb", writeLongLabel, readTreeAndChildren},
                          {"size100mb", writeLongSize, readTreeAndChildren}};
    int status = 0;
    for (const Case& c : cases) {
        bool chosen = argc == 1;
        for (int i = 1; i < argc; ++i) chosen = chosen || std::strcmp(argv[i], c.name) == 0;
        if (chosen) status |= runCase(c);
    }
    return status;
}
