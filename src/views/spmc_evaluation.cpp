/*
 * Turns one column of cluster labels into clusters of 1-based point numbers, formats them as a
 * text block under a temperature, and writes that block to a file named after the experiment file.
 * writeEvaluation either replaces the file with the block or appends it to the file. It returns an
 * empty string on success, or a message with the file's path and the system's reason.
 */
#include "views/spmc_evaluation.h"

#include "replace_file.h"
#include "views/spmc_exchange_order.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace spmc {

std::vector<Cluster> evaluateColumn(const std::vector<int>& labels) {
    // The grouping below depends on exchangeOrder listing the indices of equal labels next to each
    // other, in ascending label order; a label met again after another label would open a second
    // cluster.
    const std::vector<size_t> order = exchangeOrder(labels, [](int a, int b) { return a < b; });
    std::vector<Cluster> clusters;
    for (size_t k = 0; k < order.size(); ++k) {
        const int label = labels[order[k]];
        if (clusters.empty() || clusters.back().label != label) clusters.push_back({label, 0, {}});
        Cluster& c = clusters.back();
        ++c.size;
        // Point numbers are 1-based and each is followed by ", ", the last one too: labels {2, 1}
        // give cluster 1 with "2, " and cluster 2 with "1, ".
        c.members += std::to_string(order[k] + 1);
        c.members += ", ";
    }
    return clusters;
}

std::string evaluationBlock(const std::string& tText, const std::vector<Cluster>& clusters) {
    std::string block = "\nTemperature = " + tText + "\n";
    for (const Cluster& c : clusters) {
        block += "Cluster Number = " + std::to_string(c.label) + ";  Cluster Size = " + std::to_string(c.size) +
                 "\n";
        block += "Members (points) = " + c.members + "\n";
    }
    return block;
}

namespace {

std::string beforeLastDot(const std::string& path) {
    const size_t dot = path.rfind('.');
    // With no dot the stem is empty, so "exp" yields "_evaluate.txt", while "a/exp.txt" yields
    // "a/exp_evaluate.txt".
    return dot == std::string::npos ? std::string() : path.substr(0, dot);
}

std::string describe(const char* what, const std::string& path, int error) {
    return std::string(what) + " \"" + path + "\": " + std::strerror(error);
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A write interrupted by a signal is retried, and after a partial write the loop goes
            // on from where it stopped.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string append(const std::string& path, const std::string& bytes) {
    // O_NONBLOCK keeps a FIFO from blocking the open; the fstat below then refuses anything but a
    // regular file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return describe("cannot open the evaluation file", path, errno);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return "cannot write the evaluation file \"" + path + "\": not a regular file";
    }
    bool ok = writeAll(fd, bytes);
    // errno is kept here before close can change it; a close error is reported only when all the
    // writes succeeded.
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok ? std::string() : describe("cannot write the evaluation file", path, error);
}

}  // namespace

std::string evaluationPath(const std::string& experimentPath) {
    return beforeLastDot(experimentPath) + "_evaluate.txt";
}

std::string reportPath(const std::string& experimentPath, const std::string& tText) {
    return beforeLastDot(experimentPath) + "_T" + tText + ".pdf";
}

std::string writeEvaluation(const std::string& path, const std::string& block, bool replace) {
    if (!replace) return append(path, block);
    return krv::replaceFile(path, block) ? std::string()
                                         : describe("cannot write the evaluation file", path, errno);
}

}  // namespace spmc
