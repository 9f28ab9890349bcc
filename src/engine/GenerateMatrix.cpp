/*
 * Writes a test distance matrix from random points. Points are drawn group by group, each
 * coordinate echoed to standard output, and each row then holds the Euclidean distances from one
 * point to every point, followed by its number from 1. Rows are appended one at a time and the
 * first failure stops the writing. GenerateDistMatrix runs it with the fixed groups and path.
 */
#include "generate_matrix.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "number_format.h"
#include "output_file.h"
#include "replace_file.h"

namespace krv {

namespace {

// Relative on Linux: resolved against the working directory.
const char* const distPath = "C:/Temp/Mirsa/distmatrix_5000.txt";

// span counts both ends: lowest 5 and highest 100 give 96, and rand() = 0 gives 5. x and y come
// from the same range.
double drawCoordinate(const PointGroup& group) {
    const double span = group.highest - group.lowest + 1;
    return group.lowest + static_cast<double>(std::rand()) * span / 2147483648.0;
}

void traceCoordinate(double value) {
    std::cout << krv::formatG(value) << ' ';
}

}  // namespace

// Every point these groups hold gives one row and one column of the matrix.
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
    const auto failed = [&path](const Failure& why, const std::string& where) {
        return Failure{why.kind, why.error,
                       "The test matrix '" + path + "' could not be " + where + " (" + why.reason() + ")."};
    };
    // Truncate starts the file empty.
    OutputFile file(path, OutputMode::Truncate);
    if (!file.isOpen()) return failed(file.failure(), "created");
    // Bytes written so far, handed to appendWhole with each line and raised only after the line is
    // written.
    long long length = 0;
    std::string line;
    for (std::size_t i = 0; i < points.size(); ++i) {
        line.clear();
        // Every point, the row's own included, so the matrix is square and its diagonal 0: points
        // (0,0) and (3,4) give a first row of distances 0 and 5, then 1.
        for (const Point2& q : points) {
            const double dx = points[i].x - q.x;
            const double dy = points[i].y - q.y;
            line += formatG(std::sqrt(dx * dx + dy * dy));
            line += ' ';
        }
        line += std::to_string(i + 1);
        line += '\n';
        bool restored = false;
        const Failure written = appendWhole(file.fd(), line, length, restored);
        // The message names the row that failed, counted from 1.
        if (written) return failed(written, "written at row " + std::to_string(i + 1));
        length += static_cast<long long>(line.size());
    }
    // A failed close also counts as the matrix not written.
    if (const Failure closed = file.close()) return failed(closed, "closed");
    return Failure();
}

Failure generateTestMatrix(const std::string& path, const std::vector<PointGroup>& groups) {
    const std::vector<Point2> points = generateTestPoints(groups);
    const Failure written = writeTestMatrix(path, points);
    // Ends the traced coordinates with a newline, whether the write succeeded or not.
    std::cout << std::endl;
    return written;
}

}  // namespace krv

krv::Failure GenerateDistMatrix() {
    return krv::generateTestMatrix(krv::distPath, krv::testMatrixGroups());
}
