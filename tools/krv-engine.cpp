// Headless driver for checks and benchmarks: writes an experiment header from
// the given texts, exactly as Save does and through its write, then runs the
// engine as Start does.
// It refuses what the main window's checks refuse, with the same lines.
#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "engine.h"
#include "experiment_header.h"
#include "matrix_path.h"
#include "parameter_checks.h"
#include "replace_file.h"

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

const char* const kUsage =
    "usage: krv-engine spmc|sc MATRIX EXPERIMENT k mins min_steps q mc th t_min t_max "
    "nt_steps delta_t_min tolerance\n";

// Each line of the text on standard error, after the program's name.
void say(const std::string& text) {
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::fprintf(stderr, "krv-engine: %s\n", text.substr(from, end - from).c_str());
        from = end + 1;
    }
}

int usage(const char* problem) {
    say(problem);
    std::fputs(kUsage, stderr);
    return 2;
}

int run(int argc, char** argv) {
    if (argc != 15) return usage("wrong number of arguments");
    const MethodEntry* entry = nullptr;
    for (const MethodEntry& m : kMethods) {
        if (std::strcmp(argv[1], m.command) == 0) entry = &m;
    }
    if (!entry) return usage("unknown method");
    const std::string matrixPath = argv[2];
    const std::string experimentPath = argv[3];

    krv::ParameterTexts texts;
    for (int i = 0; i < 11; ++i) texts[i] = argv[4 + i];
    // The path becomes a header line, under Save's rule.
    const std::string pathProblem = krv::matrixPathProblem(matrixPath);
    if (!pathProblem.empty()) {
        say(pathProblem);
        return 2;
    }
    const std::string problems = krv::emptyTextLines(texts, !matrixPath.empty()) +
                                 krv::numberLines(texts, entry->method);
    if (!problems.empty()) {
        say(problems);
        return 2;
    }

    // Written as Save writes it: whole, or the file keeps what it held.
    const krv::Failure header = krv::replaceFile(
        experimentPath, krv::formatExperimentHeader(texts, matrixPath, entry->method));
    if (header) {
        std::fprintf(stderr, "krv-engine: cannot write %s (%s)\n", experimentPath.c_str(), header.reason().c_str());
        return 1;
    }

    krv::RunObserver silent;
    const krv::RunReport report =
        entry->run(krv::runParameters(texts), matrixPath, experimentPath, silent);
    if (report.failure) {
        say(krv::runFailureMessage(report, experimentPath));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Under a file-size limit a write then fails and the run says so,
    // instead of the signal ending the process in the middle of a line.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        say(std::string("stopped: ") + e.what());
        return 1;
    }
}
