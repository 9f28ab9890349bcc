// Times the SPMC result window's heavy steps on one core, each the best of a
// few runs: the data set read from an experiment of 5000 points and 551
// temperatures, one paint of its plot into an 800 x 600 memory bitmap, and
// one evaluation (clusters, member order, evaluation block) at 5000 points.
// Then, once each, a run of 100 points and 500,000 temperatures (the most
// the form allows; an argument gives another count): the window built and
// shown, its temperature list opened and scrolled to its end, and the
// memory this takes against the file's size.
//
// Other sizes: --write-run MB PATH writes a 5000-point experiment of about
// MB megabytes in the shape of a long run (--write-other-run: its label lines
// hold one label more than it has temperatures), and --window PATH measures
// the window on it alone.
#include "MirsaDiagram1.h"
#include "bench_timing.h"
#include "views/oracle/spmc_literal.h"
#include "views/support/spmc_run_shape.h"
#include "views/support/spmc_window_probe.h"
#include "spmc_evaluation.h"
#include "spmc_printout.h"
#include "spmc_results.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPoints = 5000;
constexpr int kTemperatures = 551;

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

using bench::bestMs;
using bench::report;

// An SPMC section of the engine's shape: clusters split as the temperature
// rises, from one cluster of every point to nearly every point alone; at
// each temperature one size line per label so far (absent labels size 0).
std::string experimentText(std::mt19937& random) {
    std::string text =
        "[Input]\n5\n15\n4\n10\n200\n0.7\n0\n1\n110\n0.001\n5\n[Matrix]\n/data/m.txt\nSuperparamagnetic "
        "Clustering\n[Results 1]\n";
    std::vector<std::vector<int>> labels(kPoints, std::vector<int>(kTemperatures));
    std::vector<int> label(kPoints, 1);
    int maxLabel = 1;
    char line[64];
    for (int t = 0; t < kTemperatures; ++t) {
        const double temperature = 0.001 * t;
        // Split: each point leaves its cluster with a rising chance; labels
        // then numbered by each cluster's smallest point.
        const double chance = 0.02 * t / kTemperatures;
        std::vector<int> raw(label);
        int fresh = kPoints + 1;
        for (int p = 0; p < kPoints; ++p)
            if (std::uniform_real_distribution<double>(0, 1)(random) < chance) raw[p] = fresh++;
        std::vector<int> renumber(fresh + 1, 0);
        int next = 1;
        for (int p = 0; p < kPoints; ++p) {
            if (!renumber[raw[p]]) renumber[raw[p]] = next++;
            label[p] = renumber[raw[p]];
            labels[p][t] = label[p];
        }
        maxLabel = std::max(maxLabel, next - 1);
        std::vector<int> sizes(maxLabel + 1, 0);
        for (int p = 0; p < kPoints; ++p) ++sizes[label[p]];
        for (int l = 1; l <= maxLabel; ++l) {
            std::snprintf(line, sizeof line, "%g %d\n", temperature, sizes[l]);
            text += line;
        }
    }
    text += "[Results 2]\n";
    for (int p = 0; p < kPoints; ++p) {
        for (int t = 0; t < kTemperatures; ++t) text += std::to_string(labels[p][t]) + " ";
        text += "\n";
    }
    return text;
}

// A run of 100 points over `temperatures` steps of 0.00001, written as the
// engine writes it (straight to the file, so that the bench holds none of
// it): the points split slowly into up to four clusters, and each
// temperature has one size line per label so far. Returns the file's size.
long writeManyTemperatures(const std::string& path, long temperatures) {
    constexpr int points = 100;
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("[Input]\n50\n15\n4\n10\n200\n0.7\n0\n5\n500000\n0.001\n5\n[Matrix]\n/data/m.txt\n"
               "Superparamagnetic Clustering\n[Results 1]\n",
               f);
    // Cluster labels per point change at three temperatures.
    auto labelAt = [&](int p, long t) { return 1 + std::min(static_cast<int>(4 * t / temperatures), p % 4); };
    for (long t = 0; t < temperatures; ++t) {
        const int labels = 1 + std::min(3, static_cast<int>(4 * t / temperatures));
        int sizes[5] = {0, 0, 0, 0, 0};
        for (int p = 0; p < points; ++p) ++sizes[labelAt(p, t)];
        for (int l = 1; l <= labels; ++l) std::fprintf(f, "%g %d\n", 0.00001 * t, sizes[l]);
    }
    std::fputs("[Results 2]\n", f);
    for (int p = 0; p < points; ++p) {
        for (long t = 0; t < temperatures; ++t) {
            std::fputc('0' + labelAt(p, t), f);
            std::fputc(' ', f);
        }
        std::fputc('\n', f);
    }
    const long bytes = std::ftell(f);
    std::fclose(f);
    return bytes;
}

// Everything the toolkit has queued, painting included.
void settle() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (int round = 0; round < 5; ++round) {
        while (loop->Pending()) loop->Dispatch();
        wxTheApp->ProcessIdle();
    }
}

long residentKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    char line[256];
    long value = 0;
    const size_t length = std::strlen(field);
    while (f && std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, length) == 0) value = std::atol(line + length);
    if (f) std::fclose(f);
    return value;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The window on the experiment at `path`: built and shown, its temperature
// list opened and scrolled to its end, a temperature's summary, and the
// memory this takes against the file's size.
void measureWindow(const std::string& path, long long fileBytes) {
    const long before = residentKb("VmRSS:");
    auto start = std::chrono::steady_clock::now();
    auto* frame = new MirsaDia1Frame(nullptr, krv::FilePath::fromBytes(path));
    frame->Show();
    settle();
    report("window: built and shown", msSince(start), 2000);
    const long shown = residentKb("VmRSS:");
    const SpmcWindowProbe window(frame);
    TemperatureBox* box = window.temperatureBox();
    const krv::Failure& failure = window.dataSet()->failure();
    std::printf("  (%u temperatures%s)\n", box->GetCount(), failure ? (", not read: " + failure.reason()).c_str() : "");

    // The list opened as a click on the button opens it, then End in it.
    start = std::chrono::steady_clock::now();
    box->Popup();
    settle();
    wxUIActionSimulator().Char(WXK_END);
    settle();
    report("temperature list: opened and scrolled to its end", msSince(start), 1000);
    if (box->GetCount() > 0 && box->list()->selectedRow() != static_cast<int>(box->GetCount()) - 1)
        std::printf("  (the list did not end at its last row)\n");
    box->Dismiss();
    settle();
    // The summary of the temperature chosen in the middle of the run.
    if (box->GetCount() > 0) {
        start = std::chrono::steady_clock::now();
        box->Choose(static_cast<int>(box->GetCount() / 2));
        report("summary: a temperature chosen, its sizes listed", msSince(start), 100);
        std::printf("  (%u lines)\n", window.summary()->GetCount());
    }
    const long peak = residentKb("VmHWM:");
    std::printf("  memory: %.0f MiB with the window shown, %.0f MiB at the peak, for a %.0f MiB file\n",
                (shown - before) / 1024.0, (peak - before) / 1024.0, fileBytes / 1048576.0);
    frame->Destroy();
    settle();
}

void manyTemperatures(const std::string& dir, long temperatures) {
    const std::string path = dir + "/many.txt";
    const long fileBytes = writeManyTemperatures(path, temperatures);
    std::printf("experiment: 100 points, %ld temperatures, %.1f MB\n", temperatures, fileBytes / 1e6);
    measureWindow(path, fileBytes);
    std::remove(path.c_str());
}

// Writes a 5000-point experiment of about `megabytes` MB in the shape of a
// long run; `extraLabels` more labels per label line than temperatures.
int writeRunShaped(const char* megabytes, const char* path, int extraLabels) {
    spmc_test::RunShape shape(std::atoll(megabytes) * 1000000, extraLabels);
    const long long bytes = shape.write(path);
    if (bytes < 0) {
        std::fprintf(stderr, "%s: not written\n", path);
        return 1;
    }
    std::printf("%s: 5000 points, %lld temperatures, %.1f MB\n", path, shape.temperatures(), bytes / 1e6);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Files for measuring other sizes, written without a display; each
    // measured alone with --window, so that the peak is its own.
    const std::string mode = argc > 1 ? argv[1] : "";
    if ((mode == "--write-run" || mode == "--write-other-run") && argc == 4)
        return writeRunShaped(argv[2], argv[3], mode == "--write-run" ? 0 : 1);
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display: run under xvfb-run -a\n");
        return 2;
    }
    if (mode == "--window" && argc == 3) {
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        std::FILE* f = std::fopen(argv[2], "rb");
        if (!f) return 1;
        std::fseek(f, 0, SEEK_END);
        const long long bytes = std::ftell(f);
        std::fclose(f);
        measureWindow(argv[2], bytes);
        wxEntryCleanup();
        return 0;
    }
    std::mt19937 random(1);
    char dir[] = "/tmp/spmc_view_bench_XXXXXX";
    if (!mkdtemp(dir)) return 1;
    {
        // First, so that the peak of memory is this case's own.
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        manyTemperatures(dir, argc > 1 ? std::atol(argv[1]) : 500000);
    }
    const std::string path = std::string(dir) + "/experiment.txt";
    {
        const std::string text = experimentText(random);
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        std::printf("experiment: %d points, %d temperatures, %.1f MB\n", kPoints, kTemperatures, text.size() / 1e6);
    }

    size_t lines = 0;
    report("data set: read the file into plot points and tables", bestMs(3, [&] {
               MirsaDataSet set(path.c_str());
               lines = set.tables().sizeLineCount();
           }),
           1000);
    std::printf("  (%zu size lines, %zu size-table rows)\n", lines,
                spmc::sizeTable(MirsaDataSet(path.c_str()).tables()).size());

    auto* frame = new MirsaDia1Frame(nullptr, krv::FilePath::fromBytes(path));
    wxBitmap bitmap(800, 600, 24);
    report("paint: the fitted plot into an 800 x 600 memory bitmap", bestMs(5, [&] {
               wxMemoryDC dc(bitmap);
               SpmcWindowProbe(frame).plot()->DrawInto(dc, 800, 600);
           }),
           200);

    const spmc::ResultTables& tables = SpmcWindowProbe(frame).dataSet()->tables();
    for (size_t column : {tables.temperatureCount() / 2, tables.temperatureCount() - 1}) {
        const std::vector<int> labels = tables.column(column);
        const int clusters = *std::max_element(labels.begin(), labels.end());
        std::string title = "evaluation at 5000 points, " + std::to_string(clusters) + " clusters";
        report(title.c_str(), bestMs(5, [&] {
                   const std::string block = spmc::evaluationBlock(tables.temperatureText(column),
                                                                   spmc::evaluateColumn(tables.column(column)));
                   if (block.empty()) std::abort();
               }),
               100);
    }
    std::vector<int> ties(kPoints);
    for (int& l : ties) l = std::uniform_int_distribution<int>(1, 40)(random);
    std::sort(ties.begin(), ties.end());  // labels in order of first point, then shuffled below
    std::shuffle(ties.begin(), ties.end(), random);
    report("evaluation at 5000 points, 40 labels in random order",
           bestMs(5, [&] { spmc::evaluationBlock("0.5", spmc::evaluateColumn(ties)); }), 100);
    std::printf("%-58s %9.1f ms  (for comparison)\n", "  literal member rows and label sort, same labels",
                bestMs(1, [&] { spmc_literal::clusterRows(spmc_literal::memberRows(ties)); }));

    frame->Destroy();
    wxTheApp->ProcessIdle();
    std::remove(path.c_str());
    rmdir(dir);
    wxEntryCleanup();
    return 0;
}
