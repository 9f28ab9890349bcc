// The clustering engine's core: no GUI toolkit here, so tests, benchmarks and
// the headless driver run it directly. The workbench reaches it through the
// adapters ClusteringAlgorithm and SequentalClusteringAlgorithm (clustering.h).
#pragma once

#include <string>

namespace krv {

// Largest number of points (matrix lines) a run accepts.
constexpr int maxindex = 5000;

// The eleven run parameters, in their fixed order.
struct RunParameters {
    int knear = 5;
    int mins = 15;
    int stabmin = 4;
    int q = 10;
    int mcs = 200;
    double schwelle = 0.7;
    double tmin = 0.0;
    double tmax = 1.0;
    int ntsteps = 110;
    double deltaTmin = 0.001;
    double toleranz = 5.0;  // sequential clustering only
};

// Receives what a run reports while it goes on. The workbench forwards it to
// its progress bar and status label; headless callers may ignore it.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    // The progress bar's new value (temperature number, or NT_Steps at the end).
    virtual void progress(int /*value*/) {}
    // A status text of the superparamagnetic run.
    virtual void status(const char* /*text*/) {}
};

enum class RunOutcome {
    Completed,
    TooManyPoints,  // more than maxindex lines: nothing was appended
};

struct RunReport {
    RunOutcome outcome = RunOutcome::Completed;
    long lines = 0;  // number of points (matrix lines) found
};

// Superparamagnetic clustering: appends the SPMC results section to the
// experiment file, whose header ends with "[Results 1]".
RunReport runSpmc(const RunParameters& params, const std::string& matrixPath,
                  const std::string& experimentPath, RunObserver& observer);

// Sequential clustering: appends the SC results section to the experiment
// file, whose header ends with "[Results]".
RunReport runSc(const RunParameters& params, const std::string& matrixPath,
                const std::string& experimentPath, RunObserver& observer);

// The text of the box shown when a matrix has more than maxindex lines.
std::string tooManyPointsMessage(long lines);

}  // namespace krv
