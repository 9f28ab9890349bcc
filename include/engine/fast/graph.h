// The symmetric k-nearest-neighbour graph as edge lists: the same picks, edge
// distances, K and mean distance as the dense construction, in O(NP) memory
// per row instead of an NP*NP matrix.
#pragma once

#include <vector>

namespace krv::fast {

// An edge i < j with its distance (the last one written for the pair).
struct Edge {
    int i;
    int j;
    double d;
};

struct Graph {
    int NP = 0;
    std::vector<Edge> edges;  // every edge i < j once, ordered by (i, j)
    double K = 0.0;           // mean degree, self-links included
    double durchabst = 0.0;   // mean distance over the picks
};

// Builds the graph row by row; rows must come in order 0, 1, ..., NP-1.
class GraphBuilder {
public:
    GraphBuilder(int NP, int knear);
    // Picks row x's neighbours; row[0..NP-1] is scratch and gets changed.
    void addRow(int x, double* row);
    Graph finish();

private:
    struct Link {
        int a;  // the smaller point
        int b;
        double d;
    };
    void link(int x, int j, double d);

    int NP_;
    int knear_;
    double hilf_ = 0.0;
    std::vector<Link> links_;
    std::vector<int> candidates_;
};

}  // namespace krv::fast
