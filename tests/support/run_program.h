// Starts a program as the product starts one: with an argument vector, never
// through a shell, so that blanks, quotes and other letters in a path reach
// it unchanged.
#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace krvtest {

struct ProgramOptions {
    // Each stream is discarded unless captured.
    bool captureOutput = false;
    bool captureErrors = false;
    // Set in the child's environment besides what this process has.
    std::vector<std::pair<std::string, std::string>> environment;
    // RLIMIT_FSIZE of the child, with SIGXFSZ at its default, as under a
    // shell's `ulimit -f`.
    std::optional<rlim_t> fileSizeLimit;
};

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it could not start or a signal ended it
    int signal = 0;   // the signal that ended it
    std::string output;
    std::string errors;
};

// argv[0] without a "/" is looked up on PATH.
ProgramRun runProgram(const std::vector<std::string>& argv, const ProgramOptions& options = {});

// A file this build makes, such as the headless driver, by its name in the
// build folder.
std::string builtFile(const std::string& name);

// A program with its standard output captured.
ProgramRun runForOutput(const std::vector<std::string>& argv);

}  // namespace krvtest
