// The test-matrix generator behind GenerateDistMatrix, split so that tests can
// run it on small groups and paths of their own.
#pragma once

#include <string>
#include <vector>

#include "failure.h"

namespace krv {

// One group of random points: every coordinate is uniform in [lowest, highest + 1).
struct PointGroup {
    int points;
    int lowest;
    int highest;
};

struct Point2 {
    double x;
    double y;
};

// The three groups of the 5000-point test matrix.
std::vector<PointGroup> testMatrixGroups();

// Draws x then y for every point of every group, in order, from rand() (not
// reseeded), tracing each coordinate followed by " " to standard output.
std::vector<Point2> generateTestPoints(const std::vector<PointGroup>& groups);

// Writes the distance matrix of the points, each line ended by its 1-based row
// number and written whole, as one write. The failure: CannotOpen when the
// file cannot be created, NotRegularFile for a folder, a device or a FIFO
// (nothing is written; none of them is touched), else WriteFailed at the first
// line that the file does not take (the rows before it stay, the line itself
// is taken back); its detail names the file and the row.
Failure writeTestMatrix(const std::string& path, const std::vector<Point2>& points);

// Generates the points of the groups and writes their matrix to path; ends the
// trace line on standard output.
Failure generateTestMatrix(const std::string& path, const std::vector<PointGroup>& groups);

}  // namespace krv

// Writes the 5000-point test matrix to its fixed relative path.
krv::Failure GenerateDistMatrix();
