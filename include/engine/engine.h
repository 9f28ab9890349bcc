// The clustering engine's core: no GUI toolkit here, so tests, benchmarks and
// the headless driver run it directly. The workbench reaches it through the
// adapters ClusteringAlgorithm and SequentalClusteringAlgorithm (clustering.h).
#pragma once

#include <string>

#include "failure.h"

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

// How a run ended. Its failure, None for a completed run:
// - TooMany: more than maxindex lines; nothing was appended;
// - InvalidParameters: k below 1, or a temperature step that cannot advance
//   the temperature; nothing was read or appended;
// - CannotOpen, NotRegularFile: the experiment file is missing (a run never
//   creates it: its lines belong after the header), could not be opened for
//   appending, or is a folder, a device or a FIFO (never waited on). Asked
//   before the matrix is read, so such a run reads and appends nothing; SC
//   opens the file anew for each node and stops at the first refusal;
// - WriteFailed: the experiment file took a line only in part or not at all
//   (the errno says why);
// - OutOfMemory: the run could not get its working memory.
struct RunReport {
    Failure failure;
    long lines = 0;  // number of points (matrix lines) found
};

// Superparamagnetic clustering: appends the SPMC results section to the
// experiment file, whose header ends with "[Results 1]". Both entries stop at
// the first line the file does not take whole (the file keeps the complete
// lines before it) and at a failed allocation; no exception leaves them.
RunReport runSpmc(const RunParameters& params, const std::string& matrixPath,
                  const std::string& experimentPath, RunObserver& observer);

// Sequential clustering: appends the SC results section to the experiment
// file, whose header ends with "[Results]".
RunReport runSc(const RunParameters& params, const std::string& matrixPath,
                const std::string& experimentPath, RunObserver& observer);

// What a run that did not complete tells the user: the message's lines,
// without a final line end. Empty for a completed run.
std::string runFailureMessage(const RunReport& report, const std::string& experimentPath);

// The words for a matrix of more lines than a run takes: "The expected number
// of points, NP = ... exceeds the maximal allowable number of points,
// maxindex = 5000", without a line end.
std::string tooManyPointsText(long lines);

}  // namespace krv
