#include "generate_matrix.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "number_format.h"
#include "replace_file.h"

namespace krv {

namespace {

// Relative on Linux: resolved against the working directory.
const char* const distPath = "C:/Temp/Mirsa/distmatrix_5000.txt";

double drawCoordinate(const PointGroup& group) {
    const double span = group.highest - group.lowest + 1;
    return group.lowest + static_cast<double>(std::rand()) * span / 2147483648.0;
}

void traceCoordinate(double value) {
    std::cout << krv::formatG(value) << ' ';
}

}  // namespace

std::vector<PointGroup> testMatrixGroups() {
    return {{1000, 5, 100}, {2000, 200, 400}, {2000, 300, 500}};
}

std::vector<Point2> generateTestPoints(const std::vector<PointGroup>& groups) {
    std::vector<Point2> points;
    for (const PointGroup& group : groups) {
        for (int i = 0; i < group.points; ++i) {
            Point2 p;
            p.x = drawCoordinate(group);
            traceCoordinate(p.x);
            p.y = drawCoordinate(group);
            traceCoordinate(p.y);
            points.push_back(p);
        }
    }
    return points;
}

Failure writeTestMatrix(const std::string& path, const std::vector<Point2>& points) {
    const auto failed = [&path](FailureKind kind, int error, const std::string& where) {
        return Failure{kind, error,
                       "The test matrix '" + path + "' could not be " + where + " (" +
                           std::strerror(error) + ")."};
    };
    // Opened non-blocking, so that a FIFO without a reader refuses at once.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return failed(FailureKind::CannotOpen, errno, "created");
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    long long length = 0;
    std::string line;
    for (std::size_t i = 0; i < points.size(); ++i) {
        line.clear();
        for (const Point2& q : points) {
            const double dx = points[i].x - q.x;
            const double dy = points[i].y - q.y;
            line += formatG(std::sqrt(dx * dx + dy * dy));
            line += ' ';
        }
        line += std::to_string(i + 1);
        line += '\n';
        bool restored = false;
        const Failure written = appendWhole(fd, line, length, restored);
        if (written) {
            ::close(fd);
            return failed(FailureKind::WriteFailed, written.error,
                          "written at row " + std::to_string(i + 1));
        }
        length += static_cast<long long>(line.size());
    }
    if (::close(fd) != 0) return failed(FailureKind::WriteFailed, errno, "closed");
    return Failure();
}

Failure generateTestMatrix(const std::string& path, const std::vector<PointGroup>& groups) {
    const std::vector<Point2> points = generateTestPoints(groups);
    const Failure written = writeTestMatrix(path, points);
    std::cout << std::endl;
    return written;
}

}  // namespace krv

krv::Failure GenerateDistMatrix() {
    return krv::generateTestMatrix(krv::distPath, krv::testMatrixGroups());
}
