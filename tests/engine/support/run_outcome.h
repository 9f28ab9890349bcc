// One run of an engine entry and all it leaves that a user or the workbench
// could see: the file it appended to a one-line header, its report, the
// observer's calls in order, and the C library's next draw. The differential
// test and the fuzz target compare these between both engines.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine.h"

namespace krvtest {

// Records what the workbench's progress bar and status label would show.
class Recorder : public krv::RunObserver {
public:
    std::string events;
    void progress(int value) override { events += "progress " + std::to_string(value) + '\n'; }
    void status(const char* text) override { events += std::string("status ") + text + '\n'; }
};

struct Outcome {
    krv::RunReport report;
    std::string file;
    std::string events;
    int nextDraw;  // rand() after the run: the workbench's generator goes on from there
};

using Entry = krv::RunReport (*)(const krv::RunParameters&, const std::string&, const std::string&,
                                 krv::RunObserver&);

inline const std::string kRunHeader = "H\n";

inline Outcome runEntry(Entry entry, const krv::RunParameters& params, const std::string& matrixPath,
                        const std::string& experimentPath) {
    std::ofstream(experimentPath, std::ios::binary) << kRunHeader;
    std::srand(7);  // the same state for runs that draw nothing
    Recorder recorder;
    Outcome outcome;
    outcome.report = entry(params, matrixPath, experimentPath, recorder);
    std::ifstream in(experimentPath, std::ios::binary);
    outcome.file.assign(std::istreambuf_iterator<char>(in), {});
    outcome.events = recorder.events;
    outcome.nextDraw = std::rand();
    return outcome;
}

}  // namespace krvtest
