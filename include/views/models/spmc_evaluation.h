// The evaluation of one temperature, without any GUI toolkit: every cluster
// with its size and members, the evaluation file's block and its writing.
#pragma once

#include <string>
#include <vector>

#include "failure.h"

namespace spmc {

struct Cluster {
    int label = 0;
    int size = 0;
    std::string members;  // each point number followed by ", "
};

// The points' labels at one temperature (point 1 first) into clusters in
// ascending label order, members in the order of the label exchange pass.
// Every label that occurs gives one cluster, even where labels leave gaps.
std::vector<Cluster> evaluateColumn(const std::vector<int>& labels);

// The block appended to the evaluation file: an empty line, the
// "Temperature = " line and two lines per cluster.
std::string evaluationBlock(const std::string& tText, const std::vector<Cluster>& clusters);

// What a failed write left in the evaluation file.
enum class EvaluationKept {
    Untouched,  // it could not be opened, or is no regular file
    Earlier,    // a replacement failed: what it held before is kept
    CutBack,    // an append failed and was cut back to the file's length before
    Unknown,    // an append failed and could not be cut back
};

struct EvaluationWrite {
    krv::Failure failure;  // None when the block was written
    EvaluationKept kept = EvaluationKept::Untouched;
};

// Writes the block to the evaluation file. replace: the file's whole new
// content goes to a new temporary file beside it, which replaces the file
// only once complete, so a failed write leaves an earlier file as it was.
// Otherwise the block is appended whole or not at all: a write that fails
// part-way is cut back.
EvaluationWrite writeEvaluation(const std::string& path, const std::string& block, bool replace);

// The sentences for the user that say what failed and what the file holds.
std::string evaluationFailureText(const std::string& path, const EvaluationWrite& write);

}  // namespace spmc
