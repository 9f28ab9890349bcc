// A benchmark case run in a child process of its own, so that its peak
// resident memory is its own and not the benchmark's.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace bench {

struct ChildRun {
    bool ok = false;
    double seconds = 0;  // of the work alone
    std::string result;  // what the work returned, to show it was done
    double peakMiB = 0;
};

inline ChildRun runInChild(const std::function<std::string()>& work) {
    ChildRun run;
    std::fflush(stdout);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        const auto start = std::chrono::steady_clock::now();
        const std::string result = work();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string text = std::to_string(seconds) + " " + result;
        _exit(write(pipeEnds[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 3);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::string::size_type blank = text.find(' ');
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || blank == std::string::npos) return run;
    run.ok = true;
    run.seconds = std::atof(text.substr(0, blank).c_str());
    run.result = text.substr(blank + 1);
    run.peakMiB = usage.ru_maxrss / 1024.0;
    return run;
}

}  // namespace bench
