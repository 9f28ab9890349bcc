#include "engine/literal/graph.h"

namespace krv::literal {

int min(const double* a, double bound, int NP) {
    double best = bound;
    int result = 0;
    for (int i = 0; i < NP; ++i) {
        if (a[i] <= best && a[i] != 0) {
            best = a[i];
            result = i;
        }
    }
    return result;
}

Neighbourhood buildGraph(bool* vicini, int NP, int knear, const RowSource& rows) {
    Neighbourhood graph;
    graph.abstaend.assign(static_cast<std::size_t>(NP), Map());
    double hilf = 0.0;
    const long n = NP;

    // No edges yet.
    for (long e = 0; e < n * n; ++e) vicini[e] = false;

    std::vector<double> ab(static_cast<std::size_t>(NP));
    for (int x = 0; x < NP; ++x) {
        // The row of x.
        rows(x, ab.data());
        // knear picks: once a point is picked its entry becomes 0, so the next pick
        // takes the next nearest; an exhausted row picks point 0.
        for (int pick = 0; pick < knear; ++pick) {
            int j = min(ab.data(), maxabstand, NP);
            // Nothing qualifies and ab[0] is 0: this pick and every one left
            // link x and 0 with distance 0, so one stands for all (a huge
            // knear then costs no more than NP picks).
            const bool exhausted = j == 0 && ab[0] == 0;
            hilf += ab[j];
            vicini[x * n + j] = true;
            vicini[j * n + x] = true;
            graph.abstaend[x][j] = ab[j];
            graph.abstaend[j][x] = ab[j];
            ab[j] = 0;
            if (exhausted) break;
        }
    }

    // The mean degree and distance over the edges.
    long trueEntries = 0;
    for (long e = 0; e < n * n; ++e) {
        if (vicini[e]) ++trueEntries;
    }
    graph.K = static_cast<double>(trueEntries) / NP;
    graph.durchabst = hilf / (NP * graph.K);
    return graph;
}

}  // namespace krv::literal
