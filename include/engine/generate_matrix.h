// The test-matrix generator behind GenerateDistMatrix, split so that tests can
// run it on small groups and paths of their own.
#pragma once

#include <string>
#include <vector>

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
// number. Returns false, writing nothing, when the file cannot be created.
bool writeTestMatrix(const std::string& path, const std::vector<Point2>& points);

// Generates the points of the groups and writes their matrix to path; ends the
// trace line on standard output. Returns whether the file could be created.
bool generateTestMatrix(const std::string& path, const std::vector<PointGroup>& groups);

}  // namespace krv

// Writes the 5000-point test matrix to its fixed relative path.
void GenerateDistMatrix();
