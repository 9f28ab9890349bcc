#include "fast/pair_search.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace krv::fast {

struct PairSearch::Scratch {
    std::vector<int> order;     // the points by component, then by distance to the first pivot
    std::vector<int> distance;  // per point and pivot
    std::vector<int> nearest;   // per point, its distance to the nearest pivot so far
    std::vector<std::uint64_t> key;  // per point, its spins in the group
    std::vector<std::uint64_t> previousKey;
    std::vector<std::uint32_t> slot;       // per point, a hash of its key
    std::vector<std::uint32_t> count;      // per slot
    std::vector<std::uint32_t> countSame;  // per slot of key and component
    std::vector<int> stale;  // per point, its component as the search began
    std::vector<int> bucketed;         // the points by slot
    std::vector<std::uint32_t> bucketedSlot;
    std::vector<std::uint64_t> wordPlanes;  // one history word of every point
};

namespace {

// Pair tests count bits; the popcnt instruction where the processor has it.
// The steps of the search are inlined into the cloned function, so that they
// count with the clone's instructions.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KRV_POPCNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define KRV_POPCNT_CLONES
#endif
#define KRV_INLINE __attribute__((always_inline))

// A group of consecutive sweeps within one history word.
struct SweepGroup {
    int word;
    int shift;
    int length;
};

struct SweepGroups {
    bool usable = false;  // more than `allowed` groups of two or more sweeps
    std::vector<SweepGroup> groups;
};

// Exactly allowed + 1 groups, as long as possible: each word gets its share
// of the groups and splits its sweeps among them evenly.
SweepGroups sweepGroups(long sweeps, long allowed, int planes) {
    SweepGroups result;
    if (allowed < 0 || sweeps <= allowed) return result;
    const long wanted = allowed + 1;
    const long words = (sweeps + 63) / 64;
    std::vector<long> share(static_cast<std::size_t>(words));
    std::vector<std::pair<double, long>> rest;
    long given = 0;
    for (long w = 0; w < words; ++w) {
        const long inWord = std::min<long>(64, sweeps - 64 * w);
        const double exact = static_cast<double>(inWord) * wanted / sweeps;
        share[w] = std::min<long>(inWord, static_cast<long>(exact));
        given += share[w];
        rest.emplace_back(share[w] < inWord ? exact - share[w] : -1.0, w);
    }
    std::sort(rest.begin(), rest.end(), std::greater<>());
    for (std::size_t k = 0; given < wanted && k < rest.size() && rest[k].first >= 0; ++k) {
        ++share[rest[k].second];
        ++given;
    }
    if (given < wanted) return result;
    for (long w = 0; w < words; ++w) {
        const long inWord = std::min<long>(64, sweeps - 64 * w);
        long shift = 0;
        for (long g = 0; g < share[w]; ++g) {
            const long length = (inWord - shift) / (share[w] - g);  // longer ones last
            if (length < 2 || length * planes > 64) return SweepGroups();
            result.groups.push_back(
                {static_cast<int>(w), static_cast<int>(shift), static_cast<int>(length)});
            shift += length;
        }
    }
    result.usable = true;
    return result;
}

// A point's spins in one group of sweeps, the planes side by side.
KRV_INLINE inline std::uint64_t groupKey(const SweepGroup& g, int planes, const std::uint64_t* h) {
    const std::uint64_t mask = (std::uint64_t{1} << g.length) - 1;  // length < 64
    h += g.word * planes;
    std::uint64_t k = 0;
    for (int p = 0; p < planes; ++p) k |= ((h[p] >> g.shift) & mask) << (p * g.length);
    return k;
}

// Slots for hashing n keys: a power of two, at least twice n.
inline int slotBits(std::size_t n) {
    int bits = 1;
    while ((std::size_t{1} << bits) < 2 * n) ++bits;
    return bits;
}

KRV_INLINE inline std::uint32_t slotOf(std::uint64_t key, std::size_t slots) {
    return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 32) &
           static_cast<std::uint32_t>(slots - 1);
}

constexpr int kPivots = 4;

// A run of points of one component, with the range of their distances to
// each pivot.
constexpr std::size_t kBlock = 32;

struct Block {
    std::size_t begin;  // into the search order
    std::size_t end;
    int component;
    int lowest[kPivots];
    int highest[kPivots];
};

// One search, in its steps: the points' distances to the pivots, the blocks,
// the choice of way, then the tests of the way chosen.
//
// A pair's disagreement count (the sweeps in which their spins differ) is a
// distance: d(a, b) >= |d(a, p) - d(b, p)| for any point p. So with the
// distances to a few pivots known, most pairs that cannot pass are ruled out
// without comparing their histories.
//
// Planes is the number of bit planes when fixed at compile time, else 0.
template <int Planes>
class Search {
public:
    KRV_INLINE Search(const SpinHistories& histories, int NP, long need, const int* component,
                      JoinFunction join, void* context, PairSearch::Scratch& scratch)
        : h_(histories),
          NP_(NP),
          n_(static_cast<std::size_t>(NP)),
          need_(need),
          allowed_(histories.sweeps - need),
          component_(component),
          join_(join),
          context_(context),
          w_(scratch) {}

    KRV_INLINE void run() {
        measurePivotDistances();
        formBlocks();
        groups_ = sweepGroups(h_.sweeps, allowed_, h_.planes);
        if (nearBlocksTestFewer()) {
            testNearBlocks();
        } else {
            testCandidates();
        }
    }

private:
    KRV_INLINE int disagreement(int a, int b) const {
        const std::uint64_t* x = h_.of(a);
        const std::uint64_t* y = h_.of(b);
        int d = 0;
        for (int w = 0; w < h_.words; ++w, x += h_.planes, y += h_.planes)
            d += wordDisagreement(x, y, h_.planes);
        return d;
    }

    // Pivots far apart: each the point farthest from the ones before.
    KRV_INLINE void measurePivotDistances() {
        std::vector<int>& distance = w_.distance;
        std::vector<int>& nearest = w_.nearest;
        distance.assign(n_ * kPivots, 0);
        nearest.assign(n_, INT_MAX);
        int pivot = 0;
        for (int k = 0; k < kPivots; ++k) {
            int farthest = 0;
            for (int i = 0; i < NP_; ++i) {
                const int d = disagreement(i, pivot);
                distance[i * kPivots + k] = d;
                nearest[i] = std::min(nearest[i], d);
                if (nearest[i] > nearest[farthest]) farthest = i;
            }
            pivot = farthest;
        }
    }

    // Blocks: the points of each component as they stand now, by distance
    // to the first pivot, in runs of up to kBlock. Pairs inside a component
    // need no test, and a pair of blocks whose distances to some pivot lie
    // more than `allowed` apart holds no pair that can pass.
    KRV_INLINE void formBlocks() {
        std::vector<int>& order = w_.order;
        const std::vector<int>& distance = w_.distance;
        const int* component = component_;
        order.resize(n_);
        for (int i = 0; i < NP_; ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            if (component[a] != component[b]) return component[a] < component[b];
            if (distance[a * kPivots] != distance[b * kPivots])
                return distance[a * kPivots] < distance[b * kPivots];
            return a < b;
        });
        for (std::size_t x = 0; x < n_;) {
            Block b{x, x, component[order[x]], {}, {}};
            for (int k = 0; k < kPivots; ++k) {
                b.lowest[k] = INT_MAX;
                b.highest[k] = INT_MIN;
            }
            while (b.end < n_ && b.end - b.begin < kBlock &&
                   component[order[b.end]] == b.component) {
                for (int k = 0; k < kPivots; ++k) {
                    b.lowest[k] = std::min(b.lowest[k], distance[order[b.end] * kPivots + k]);
                    b.highest[k] = std::max(b.highest[k], distance[order[b.end] * kPivots + k]);
                }
                ++b.end;
            }
            blocks_.push_back(b);
            x = b.end;
        }
    }

    KRV_INLINE bool blocksApart(const Block& u, const Block& v) const {
        if (u.component == v.component) return true;
        bool apart = false;
        for (int k = 0; k < kPivots; ++k)
            apart |= v.lowest[k] - u.highest[k] > allowed_ || u.lowest[k] - v.highest[k] > allowed_;
        return apart;
    }

    // Pigeonhole: with at most `allowed` disagreements, of more than
    // `allowed` disjoint groups of sweeps at least one agrees throughout, so
    // a pair that can pass shares the spins of some group. In the disordered
    // phase few points share a group's spins, and these candidates are far
    // fewer than the pairs of blocks near each other.
    //
    // Whichever way tests fewer pairs. The counts that choose are estimates
    // from samples, each stopping once it exceeds the other; while the block
    // pairs are few, they are counted exactly, and first.
    KRV_INLINE bool nearBlocksTestFewer() {
        const double blockPairs = 0.5 * static_cast<double>(blocks_.size()) * blocks_.size();
        double blockTests = HUGE_VAL;
        double candidatePairs;
        if (blockPairs <= 4.0 * static_cast<double>(n_)) {
            blockTests = 0;
            for (std::size_t u = 0; u < blocks_.size(); ++u) blockTests += blockRowTests(u);
            candidatePairs = estimateCandidates(blockTests);
        } else {
            candidatePairs = estimateCandidates(HUGE_VAL);
            if (blockPairs < candidatePairs) blockTests = estimateBlockTests(candidatePairs);
        }
        return blockTests <= candidatePairs;
    }

    // The tests of the blocks near block u and after it.
    KRV_INLINE double blockRowTests(std::size_t u) const {
        double tests = 0;
        for (std::size_t v = u + 1; v < blocks_.size(); ++v) {
            if (blocksApart(blocks_[u], blocks_[v])) continue;
            tests += static_cast<double>(blocks_[u].end - blocks_[u].begin) *
                     static_cast<double>(blocks_[v].end - blocks_[v].begin);
        }
        return tests;
    }

    // Every eighth row estimates the count.
    KRV_INLINE double estimateBlockTests(double limit) const {
        const double perRow = static_cast<double>(blocks_.size());
        double tests = 0;
        double rows = 0;
        for (std::size_t u = 0; u < blocks_.size(); u += 8) {
            tests += blockRowTests(u);
            ++rows;
            if (tests / rows * perRow >= limit) break;
        }
        return rows > 0 ? tests / rows * perRow : 0.0;
    }

    // Only the choice depends on the count: every fourth group estimates it.
    KRV_INLINE double estimateCandidates(double limit) {
        if (!groups_.usable) return HUGE_VAL;
        const double total = static_cast<double>(groups_.groups.size());
        double candidates = 0;
        double counted = 0;
        for (std::size_t g = 0; g < groups_.groups.size(); g += 4) {
            candidates += slotPairs(groups_.groups[g]);
            ++counted;
            if (candidates * total / counted >= limit) break;
        }
        return candidates * total / counted;
    }

    // About the number of point pairs of different components whose spins in
    // one group of sweeps share a slot: the pairs sharing a slot less those
    // that also share a component.
    KRV_INLINE double slotPairs(const SweepGroup& g) {
        const std::size_t slots = std::size_t{1} << slotBits(n_);
        w_.count.assign(slots, 0);
        w_.countSame.assign(slots, 0);
        double pairs = 0;
        for (int i = 0; i < NP_; ++i) {
            const std::uint64_t key = groupKey(g, h_.planes, h_.of(i));
            pairs += w_.count[slotOf(key, slots)]++;
            const auto c = static_cast<std::uint64_t>(static_cast<std::uint32_t>(component_[i]));
            pairs -= w_.countSame[slotOf(key ^ (c * 0xD6E8FEB86659FD93ull), slots)]++;
        }
        return std::max(pairs, 0.0);
    }

    KRV_INLINE void testPair(int a, int b) {
        if (component_[a] != component_[b] &&
            agreeOften<Planes>(h_.of(a), h_.of(b), h_.words, h_.planes, h_.sweeps, need_))
            join_(context_, a, b);
    }

    KRV_INLINE void testNearBlocks() {
        const std::vector<int>& order = w_.order;
        for (std::size_t u = 0; u < blocks_.size(); ++u) {
            for (std::size_t v = u + 1; v < blocks_.size(); ++v) {
                if (blocksApart(blocks_[u], blocks_[v])) continue;
                for (std::size_t x = blocks_[u].begin; x < blocks_[u].end; ++x)
                    for (std::size_t y = blocks_[v].begin; y < blocks_[v].end; ++y)
                        testPair(order[x], order[y]);
            }
        }
    }

    // A pair that shared the previous group's spins was a candidate there
    // already. The points go into runs by slot (a counting sort), and only
    // points of one run are compared. The sort keeps the search order, so
    // that within a run the points of one component (as the search began)
    // come together and are not paired.
    KRV_INLINE void testCandidates() {
        const std::size_t slots = std::size_t{1} << slotBits(n_);
        w_.key.resize(n_);
        w_.previousKey.resize(n_);
        w_.slot.resize(n_);
        w_.bucketed.resize(n_);
        w_.bucketedSlot.resize(n_);
        int copied = -1;
        w_.stale.assign(component_, component_ + n_);
        for (std::size_t gi = 0; gi < groups_.groups.size(); ++gi) {
            SweepGroup g = groups_.groups[gi];
            if (g.word != copied) {
                copied = g.word;
                copyWord(copied);
            }
            g.word = 0;
            bucketBySlot(g, slots);
            testSlotRuns(gi > 0);  // previousKey holds group gi - 1
            w_.previousKey.swap(w_.key);
        }
    }

    // The groups of one history word take their keys from a copy of that
    // word of every point, side by side, rather than from all of each
    // point's history.
    KRV_INLINE void copyWord(int word) {
        const std::size_t planes = static_cast<std::size_t>(h_.planes);
        w_.wordPlanes.resize(n_ * planes);
        for (std::size_t i = 0; i < n_; ++i)
            std::memcpy(&w_.wordPlanes[i * planes], h_.of(static_cast<int>(i)) + word * planes,
                        planes * sizeof(std::uint64_t));
    }

    // Every point's key in group g (of the copied word), and the points in
    // search order sorted by slot.
    KRV_INLINE void bucketBySlot(const SweepGroup& g, std::size_t slots) {
        const std::size_t planes = static_cast<std::size_t>(h_.planes);
        const std::vector<int>& order = w_.order;
        w_.count.assign(slots + 1, 0);
        for (std::size_t i = 0; i < n_; ++i) {
            w_.key[i] = groupKey(g, h_.planes, &w_.wordPlanes[i * planes]);
            w_.slot[i] = slotOf(w_.key[i], slots);
            ++w_.count[w_.slot[i] + 1];
        }
        for (std::size_t t = 1; t <= slots; ++t) w_.count[t] += w_.count[t - 1];
        for (std::size_t x = 0; x < n_; ++x) {
            const int i = order[x];
            const std::uint32_t at = w_.count[w_.slot[i]]++;
            w_.bucketed[at] = i;
            w_.bucketedSlot[at] = w_.slot[i];
        }
    }

    // Within each run of one slot, the pairs of points of different
    // components (as the search began) with equal keys, unless they were
    // equal in the previous group as well.
    KRV_INLINE void testSlotRuns(bool previous) {
        for (std::size_t x = 0; x < n_;) {
            std::size_t end = x + 1;
            while (end < n_ && w_.bucketedSlot[end] == w_.bucketedSlot[x]) ++end;
            while (x < end) {
                const int c = w_.stale[w_.bucketed[x]];
                std::size_t others = x + 1;
                while (others < end && w_.stale[w_.bucketed[others]] == c) ++others;
                for (; x < others; ++x) {
                    const int a = w_.bucketed[x];
                    for (std::size_t y = others; y < end; ++y) {
                        const int b = w_.bucketed[y];
                        if (w_.key[a] == w_.key[b] &&
                            !(previous && w_.previousKey[a] == w_.previousKey[b]))
                            testPair(a, b);
                    }
                }
            }
        }
    }

    const SpinHistories& h_;
    const int NP_;
    const std::size_t n_;
    const long need_;
    const long allowed_;  // disagreements that still let a pair pass
    const int* component_;
    JoinFunction join_;
    void* context_;
    PairSearch::Scratch& w_;
    std::vector<Block> blocks_;
    SweepGroups groups_;
};

// The spins of Q = 8..15 take four planes: that case unrolled, any other general.
KRV_POPCNT_CLONES
void searchPairs(const SpinHistories& histories, int NP, long need, const int* component,
                 JoinFunction join, void* context, PairSearch::Scratch& scratch) {
    if (histories.planes == 4) {
        Search<4>(histories, NP, need, component, join, context, scratch).run();
    } else {
        Search<0>(histories, NP, need, component, join, context, scratch).run();
    }
}

}  // namespace

PairSearch::PairSearch() : scratch_(new Scratch) {}

PairSearch::~PairSearch() = default;

void PairSearch::linkAgreeingPairs(const SpinHistories& histories, int NP, long need,
                                   const int* component, JoinFunction join, void* context) {
    searchPairs(histories, NP, need, component, join, context, *scratch_);
}

}  // namespace krv::fast
