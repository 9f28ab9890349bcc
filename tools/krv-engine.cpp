// Headless driver for checks and benchmarks: writes an experiment header from
// the given texts, exactly as Save does, then runs the engine as Start does.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/engine.h"
#include "engine/experiment_header.h"
#include "form_numbers.h"

namespace {

using RunFunction = krv::RunReport (*)(const krv::RunParameters&, const std::string&,
                                       const std::string&, krv::RunObserver&);

struct MethodEntry {
    const char* command;
    krv::Method method;
    RunFunction run;
};

// One row per method; every method takes the same arguments.
const MethodEntry kMethods[] = {
    {"spmc", krv::Method::Spmc, &krv::runSpmc},
    {"sc", krv::Method::Sc, &krv::runSc},
};

const char* const kParameterNames[11] = {"k",  "mins",  "min_steps", "q",        "mc",
                                         "th", "t_min", "t_max",     "nt_steps", "delta_t_min",
                                         "tolerance"};
// Integer parameters by position; the others are reals.
const bool kIsInteger[11] = {true, true, true, true, true, false, false, false, true, false, false};

int usage(const char* problem) {
    std::fprintf(stderr, "krv-engine: %s\n", problem);
    std::fprintf(stderr,
                 "usage: krv-engine spmc|sc MATRIX EXPERIMENT k mins min_steps q mc th t_min t_max "
                 "nt_steps delta_t_min tolerance\n");
    return 2;
}

bool writeHeader(const std::string& path, const std::string& header) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    bool ok = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 15) return usage("wrong number of arguments");
    const MethodEntry* entry = nullptr;
    for (const MethodEntry& m : kMethods) {
        if (std::strcmp(argv[1], m.command) == 0) entry = &m;
    }
    if (!entry) return usage("unknown method");
    const std::string matrixPath = argv[2];
    const std::string experimentPath = argv[3];

    std::array<std::string, 11> texts;
    int ints[11] = {};
    double reals[11] = {};
    for (int i = 0; i < 11; ++i) {
        texts[i] = argv[4 + i];
        bool ok;
        if (kIsInteger[i]) {
            krv::IntConversion c = krv::convertInteger(texts[i]);
            ints[i] = c.value;
            ok = c.ok;
        } else {
            krv::RealConversion c = krv::convertReal(texts[i]);
            reals[i] = c.value;
            ok = c.ok;
        }
        if (!ok) return usage((std::string("not a number: ") + kParameterNames[i]).c_str());
    }

    if (!writeHeader(experimentPath,
                     krv::formatExperimentHeader(texts, matrixPath, entry->method))) {
        std::fprintf(stderr, "krv-engine: cannot write %s\n", experimentPath.c_str());
        return 1;
    }

    krv::RunParameters params;
    params.knear = ints[0];
    params.mins = ints[1];
    params.stabmin = ints[2];
    params.q = ints[3];
    params.mcs = ints[4];
    params.schwelle = reals[5];
    params.tmin = reals[6];
    params.tmax = reals[7];
    params.ntsteps = ints[8];
    params.deltaTmin = reals[9];
    params.toleranz = reals[10];

    krv::RunObserver silent;
    krv::RunReport report = entry->run(params, matrixPath, experimentPath, silent);
    if (report.outcome == krv::RunOutcome::TooManyPoints) {
        std::fprintf(stderr, "%s\n", krv::tooManyPointsMessage(report.lines).c_str());
        return 1;
    }
    return 0;
}
