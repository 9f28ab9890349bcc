/*
 * Runs a program with fork and execve and collects what it writes. runProgram does all its work
 * that allocates before the fork: it resolves the executable and builds the argument and
 * environment arrays. The child then points its standard streams at pipes or /dev/null, sets an
 * optional file size limit and execs. The parent reads both pipes together, and a close-on-exec
 * pipe tells it whether execve failed. Last, it waits for the child's exit status or signal.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

extern char** environ;

namespace krvtest {

namespace {

// Searches PATH before the fork; a name holding a slash is used as given. Each folder is tried in
// turn, and an empty entry stands for the current folder: with PATH "/a::/b" it tries /a/name,
// ./name, then /b/name. If none is a regular executable file, the bare name is returned and execve
// fails on it.
std::string executable(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t from = 0; from <= folders.size();) {
        std::size_t end = folders.find(':', from);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = end > from ? folders.substr(from, end - from) : ".";
        const std::string candidate = folder + "/" + name;
        struct stat st;
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        from = end + 1;
    }
    return name;
}

// The environment of this process with the given variables set.
std::vector<std::string> environmentWith(
    const std::vector<std::pair<std::string, std::string>>& settings) {
    std::vector<std::string> entries;
    // An existing variable is dropped when it starts with one of the given names followed by '='.
    // The given values are then appended, so each named variable appears with its new value.
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const auto& [name, value] : settings)
            replaced = replaced || std::strncmp(*e, (name + "=").c_str(), name.size() + 1) == 0;
        if (!replaced) entries.emplace_back(*e);
    }
    for (const auto& [name, value] : settings) entries.push_back(name + "=" + value);
    return entries;
}

// The pointers point into the strings' own buffers, so texts must outlive the result and stay
// unchanged. The closing null ends the array, as execve needs.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

void closeBoth(int ends[2]) {
    for (int i = 0; i < 2; ++i)
        if (ends[i] >= 0) ::close(ends[i]);
}

// Reads both pipes to their ends at once, so that neither fills while the
// other is read.
void drain(int outputEnd, int errorsEnd, ProgramRun& run) {
    // An end that is closed, or was never opened, is -1 and is left out of the next poll. The loop
    // ends when both ends are gone, and at once when nothing is captured.
    struct Source {
        int fd;
        std::string* text;
    } sources[] = {{outputEnd, &run.output}, {errorsEnd, &run.errors}};
    for (;;) {
        pollfd fds[2];
        nfds_t count = 0;
        for (const Source& s : sources)
            if (s.fd >= 0) fds[count++] = {s.fd, POLLIN, 0};
        if (count == 0) return;
        // A poll error other than an interruption ends the reading with what has arrived so far.
        if (::poll(fds, count, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (!fds[i].revents) continue;
            Source& s = *std::find_if(std::begin(sources), std::end(sources),
                                      [&](const Source& x) { return x.fd == fds[i].fd; });
            char buffer[4096];
            // A read of 0 means every writer has closed its end, which happens once the child
            // exits or closes its streams.
            const ssize_t n = ::read(s.fd, buffer, sizeof buffer);
            if (n > 0) {
                s.text->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(s.fd);
                s.fd = -1;
            }
        }
    }
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& argv, const ProgramOptions& options) {
    ProgramRun run;
    // No argument vector: the run keeps status -1.
    if (argv.empty()) return run;
    // Everything the child needs is made before the fork: after it, a child
    // of a process with threads may only make system calls.
    const std::string program = executable(argv[0]);
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environmentWith(options.environment);
    const std::vector<char*> argp = pointers(args), envp = pointers(env);

    // failure carries execve's errno from the child. Its write end is close-on-exec, so a
    // successful exec closes it and the parent reads end of file.
    int output[2] = {-1, -1}, errors[2] = {-1, -1}, failure[2] = {-1, -1};
    // /dev/null serves as the child's input and takes every stream that is not captured.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    // If /dev/null or any pipe cannot be opened, every end opened so far is closed and the run
    // keeps status -1.
    if (null < 0 || (options.captureOutput && ::pipe2(output, O_CLOEXEC) != 0) ||
        (options.captureErrors && ::pipe2(errors, O_CLOEXEC) != 0) ||
        ::pipe2(failure, O_CLOEXEC) != 0) {
        if (null >= 0) ::close(null);
        closeBoth(output);
        closeBoth(errors);
        closeBoth(failure);
        return run;
    }

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(output[1] >= 0 ? output[1] : null, STDOUT_FILENO);
        ::dup2(errors[1] >= 0 ? errors[1] : null, STDERR_FILENO);
        // The child restores SIGXFSZ to its default, so a write past the limit ends it with that
        // signal. Only the soft limit is lowered.
        if (options.fileSizeLimit) {
            struct sigaction action {};
            action.sa_handler = SIG_DFL;
            ::sigaction(SIGXFSZ, &action, nullptr);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = *options.fileSizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(program.c_str(), argp.data(), envp.data());
        // errno is saved before write can change it. _exit leaves out the exit handlers and stdio
        // buffers the child inherited from the fork.
        const int error = errno;
        (void)!::write(failure[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(null);
    // The parent must close its copies of the write ends. Otherwise the pipes never reach end of
    // file, and drain would wait forever.
    if (output[1] >= 0) ::close(output[1]);
    if (errors[1] >= 0) ::close(errors[1]);
    ::close(failure[1]);
    // The fork failed, so only the read ends remain to close.
    if (pid < 0) {
        closeBoth(output);
        closeBoth(errors);
        ::close(failure[0]);
        return run;
    }
    // Reading before waiting keeps a child that writes more than a pipe holds from blocking while
    // the parent waits for it.
    drain(output[0], errors[0], run);
    int error = 0;
    // A whole int means execve failed with that errno; end of file means the exec happened.
    const bool started = ::read(failure[0], &error, sizeof error) != sizeof error;
    ::close(failure[0]);

    int status = 0;
    // waitpid is retried when a signal interrupts it.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // When execve failed, status stays -1 even though the child exited with 127. Any terminating
    // signal is recorded.
    if (started && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

// KRV_BINARY_DIR is the build folder, given as a macro.
std::string builtFile(const std::string& name) { return std::string(KRV_BINARY_DIR) + "/" + name; }

ProgramRun runForOutput(const std::vector<std::string>& argv) {
    ProgramOptions options;
    options.captureOutput = true;
    return runProgram(argv, options);
}

}  // namespace krvtest
