// The Potts-spin Monte-Carlo simulation at one temperature on an edge-list
// graph, with the same random draws in the same order as the dense form:
// Swendsen-Wang sweeps by union-find, each point's spins recorded per sweep as
// bit planes, and the clusters at T joined from the edges and from the pairs
// that the pair search finds.
#pragma once

#include <cstdint>
#include <vector>

#include "fast/glibc_random.h"
#include "fast/graph.h"
#include "fast/pair_search.h"
#include "temperature_loop.h"

namespace krv::fast {

struct PottsSettings {
    int Q;
    int MCS;
    double schwelle;
};

class PottsClusters : public TemperatureClusters {
public:
    PottsClusters(const Graph& graph, const PottsSettings& settings);
    ~PottsClusters() override;
    void clustersAt(double T, std::vector<int>& ccluster) override;

    // rand() calls of the last temperature computed, -1 before the first.
    long lastDraws() const { return draws_; }

private:
    // Merges the components of points a and b.
    void join(int a, int b);
    int spinOf(std::uint32_t sum) const;
    void drawSpins(int* spins, int n);
    void sweep(int s);
    void recordSpins(int s);
    bool edgeLinked(std::size_t e) const;
    SpinHistories histories() const;
    void thresholdClusters(std::vector<int>& ccluster);

    const Graph& graph_;
    PottsSettings settings_;
    int NP_;
    // The edges' ends, compact for the sweeps.
    struct Ends {
        std::uint32_t i;
        std::uint32_t j;
    };
    std::vector<Ends> ends_;
    std::vector<double> coupling_;          // per edge: J
    std::vector<std::uint32_t> keepBelow_;  // per edge at T: a bond stays when draw < this (<= 2^31)
    std::vector<std::uint8_t> initialEqual_;  // per edge: equal start spins
    RandomStream random_;
    long draws_ = -1;

    std::vector<int> spins_;
    std::vector<int> parent_;
    std::vector<int> label_;
    std::vector<int> fresh_;  // new spins for the clusters of a sweep
    std::vector<std::uint32_t> kept_;

    // Spin histories: point i, word w (64 sweeps), plane p at
    // history_[(i * words_ + w) * planes_ + p].
    int sweeps_ = 0;
    int words_ = 0;
    int planes_ = 1;
    int spinOffset_ = 0;
    std::vector<std::uint64_t> history_;
    std::vector<std::uint8_t> recent_;  // the spins of the current word, as bytes

    // A pair is linked when its count reaches needed_ (monotone case), or
    // by linkOf_[initial] when no sweep runs and the rule is not monotone.
    bool monotone_ = true;
    long needed_ = 0;
    bool linkOf_[2] = {false, false};

    // The clusters being joined: per point its component, per component its points.
    std::vector<int> component_;
    std::vector<std::vector<int>> members_;
    PairSearch pairSearch_;
};

}  // namespace krv::fast
