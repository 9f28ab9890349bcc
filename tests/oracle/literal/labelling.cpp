/*
 * Labels connected components for both matrix types. isEdge decides what counts as an edge, walk
 * labels depth first by recursing at once into each new point, and pass starts a walk from each
 * unlabelled point in index order. Schnitt and labelComponents only pick the template through the
 * pointer type. For example, with NP = 3 and one edge 0-2, the labels become 1, 2, 1 and the
 * result is 2.
 */
#include "engine/literal/labelling.h"

namespace krv::literal {

namespace {

bool isEdge(bool entry) { return entry; }
// In the counter form only an entry of exactly 1 is an edge, so 0 or any other count is not.
bool isEdge(std::int32_t entry) { return entry == 1; }

template <typename Entry>
void walk(const Entry* matrix, int i1, std::vector<int>& labels, int k, int NP) {
    // Row i1 starts at i1 * NP. The cast to long keeps that product out of int range for large NP.
    const Entry* row = matrix + static_cast<long>(i1) * NP;
    for (int j1 = 0; j1 < NP; ++j1) {
        if (isEdge(row[j1]) && labels[j1] == 0) {
            labels[j1] = k;
            walk(matrix, j1, labels, k, NP);
        }
    }
}

template <typename Entry>
int pass(const Entry* matrix, int NP, std::vector<int>& labels) {
    // 0 marks a point without a label, so any earlier contents of labels are discarded.
    labels.assign(static_cast<std::size_t>(NP), 0);
    int k = 0;
    for (int i = 0; i < NP; ++i) {
        // A point still at 0 opens the next component. walk then labels it through its own
        // diagonal entry.
        if (labels[i] == 0) {
            ++k;
            walk(matrix, i, labels, k, NP);
        }
    }
    return k;
}

}  // namespace

void Schnitt(const bool* matrix, int i1, std::vector<int>& labels, int k, int NP) {
    walk(matrix, i1, labels, k, NP);
}

void Schnitt(const std::int32_t* matrix, int i1, std::vector<int>& labels, int k, int NP) {
    walk(matrix, i1, labels, k, NP);
}

int labelComponents(const bool* matrix, int NP, std::vector<int>& labels) {
    return pass(matrix, NP, labels);
}

int labelComponents(const std::int32_t* matrix, int NP, std::vector<int>& labels) {
    return pass(matrix, NP, labels);
}

}  // namespace krv::literal
