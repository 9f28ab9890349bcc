#include "engine/fast/potts.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <functional>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace krv::fast {

// Working space of the pair search, kept from one temperature to the next.
struct PairScratch {
    std::vector<int> order;
    std::vector<int> distance;
    std::vector<int> nearest;
    std::vector<std::uint64_t> key;  // per point, its spins in the group
    std::vector<std::uint64_t> previousKey;
    std::vector<std::uint32_t> slot;   // per point, a hash of its key
    std::vector<std::uint32_t> count;  // per slot
    std::vector<std::uint32_t> countSame;  // per slot of key and component
    std::vector<int> stale;  // per point, its component as the search began
    std::vector<int> bucketed;         // the points by slot
    std::vector<std::uint32_t> bucketedSlot;
    std::vector<std::uint64_t> wordPlanes;  // one history word of every point
};

namespace {

// Pair tests count bits; the popcnt instruction where the processor has it.
// Helpers of a cloned function are inlined into it, so that they count with
// the clone's instructions.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KRV_POPCNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define KRV_POPCNT_CLONES
#endif
#define KRV_INLINE __attribute__((always_inline))

constexpr std::int64_t kDrawLimit = std::int64_t{2147483647} + 1;

// Whether two histories agree in at least `need` of `sweeps` sweeps; stops as
// soon as the answer is certain. Bits beyond the last sweep are 0 in every
// history, so they never count as a disagreement.
// The sweeps of one history word in which two points' spins differ.
KRV_INLINE inline int wordDisagreement(const std::uint64_t* a, const std::uint64_t* b,
                                       int planes) {
    std::uint64_t diff = 0;
    for (int p = 0; p < planes; ++p) diff |= a[p] ^ b[p];
    return __builtin_popcountll(diff);
}

template <int Planes = 0>
KRV_INLINE inline bool agreeOften(const std::uint64_t* a, const std::uint64_t* b, int words,
                                  int anyPlanes, long sweeps, long need) {
    const int planes = Planes ? Planes : anyPlanes;
    const long allowed = sweeps - need;  // disagreements that still let it pass
    long disagree = 0;
    long seen = 0;
    for (int w = 0; w < words; ++w, a += planes, b += planes) {
        disagree += wordDisagreement(a, b, planes);
        seen = std::min<long>(seen + 64, sweeps);
        if (disagree > allowed) return false;
        if (seen - disagree >= need) return true;
    }
    return disagree <= allowed;
}

// The search for pairs that agree often enough among points not yet joined.
// A pair's disagreement count (the sweeps in which their spins differ) is a
// distance: d(a, b) >= |d(a, p) - d(b, p)| for any point p. So with the
// distances to a few pivots known, most pairs that cannot pass are ruled out
// without comparing their histories.
struct PairSearch {
    int NP;
    const std::uint64_t* history;  // `stride` words per point
    std::size_t stride;
    int words;
    int planes;
    long sweeps;
    long need;
};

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

// About the number of point pairs of different components whose spins in
// one group of sweeps share a slot: the pairs sharing a slot less those that
// also share a component.
template <typename HistoryOf>
KRV_INLINE inline double slotPairs(const SweepGroup& g, int NP, int planes, HistoryOf historyOf,
                                   const int* component, PairScratch& w) {
    const std::size_t slots = std::size_t{1} << slotBits(static_cast<std::size_t>(NP));
    w.count.assign(slots, 0);
    w.countSame.assign(slots, 0);
    double pairs = 0;
    for (int i = 0; i < NP; ++i) {
        const std::uint64_t key = groupKey(g, planes, historyOf(i));
        pairs += w.count[slotOf(key, slots)]++;
        const auto c = static_cast<std::uint64_t>(static_cast<std::uint32_t>(component[i]));
        pairs -= w.countSame[slotOf(key ^ (c * 0xD6E8FEB86659FD93ull), slots)]++;
    }
    return std::max(pairs, 0.0);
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

using JoinFunction = void (*)(void* context, int a, int b);

// Planes is the number of bit planes when fixed at compile time, else 0.
template <int Planes>
KRV_INLINE inline void linkAgreeingPairsWith(const PairSearch& s, const int* component,
                                             JoinFunction join, void* context, PairScratch& w) {
    std::vector<int>& order = w.order;
    std::vector<int>& distance = w.distance;
    const long allowed = s.sweeps - s.need;
    const auto historyOf = [&](int i) KRV_INLINE { return s.history + i * s.stride; };
    const auto disagreement = [&](int a, int b) KRV_INLINE {
        const std::uint64_t* x = historyOf(a);
        const std::uint64_t* y = historyOf(b);
        int d = 0;
        for (int w = 0; w < s.words; ++w, x += s.planes, y += s.planes)
            d += wordDisagreement(x, y, s.planes);
        return d;
    };

    // Pivots far apart: each the point farthest from the ones before.
    const std::size_t n = static_cast<std::size_t>(s.NP);
    distance.assign(n * kPivots, 0);
    int pivot = 0;
    std::vector<int>& nearest = w.nearest;
    nearest.assign(n, INT_MAX);
    for (int k = 0; k < kPivots; ++k) {
        int farthest = 0;
        for (int i = 0; i < s.NP; ++i) {
            const int d = disagreement(i, pivot);
            distance[i * kPivots + k] = d;
            nearest[i] = std::min(nearest[i], d);
            if (nearest[i] > nearest[farthest]) farthest = i;
        }
        pivot = farthest;
    }

    const auto test = [&](int a, int b) KRV_INLINE {
        if (component[a] != component[b] &&
            agreeOften<Planes>(historyOf(a), historyOf(b), s.words, s.planes, s.sweeps, s.need))
            join(context, a, b);
    };

    // Blocks: the points of each component as they stand now, by distance
    // to the first pivot, in runs of up to kBlock. Pairs inside a component
    // need no test, and a pair of blocks whose distances to some pivot lie
    // more than `allowed` apart holds no pair that can pass.
    order.resize(n);
    for (int i = 0; i < s.NP; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (component[a] != component[b]) return component[a] < component[b];
        if (distance[a * kPivots] != distance[b * kPivots])
            return distance[a * kPivots] < distance[b * kPivots];
        return a < b;
    });
    std::vector<Block> blocks;
    for (std::size_t x = 0; x < n;) {
        Block b{x, x, component[order[x]], {}, {}};
        for (int k = 0; k < kPivots; ++k) {
            b.lowest[k] = INT_MAX;
            b.highest[k] = INT_MIN;
        }
        while (b.end < n && b.end - b.begin < kBlock && component[order[b.end]] == b.component) {
            for (int k = 0; k < kPivots; ++k) {
                b.lowest[k] = std::min(b.lowest[k], distance[order[b.end] * kPivots + k]);
                b.highest[k] = std::max(b.highest[k], distance[order[b.end] * kPivots + k]);
            }
            ++b.end;
        }
        blocks.push_back(b);
        x = b.end;
    }
    const auto blocksApart = [&](const Block& u, const Block& v) KRV_INLINE {
        if (u.component == v.component) return true;
        bool apart = false;
        for (int k = 0; k < kPivots; ++k)
            apart |= v.lowest[k] - u.highest[k] > allowed || u.lowest[k] - v.highest[k] > allowed;
        return apart;
    };

    // Pigeonhole: with at most `allowed` disagreements, of more than
    // `allowed` disjoint groups of sweeps at least one agrees throughout, so
    // a pair that can pass shares the spins of some group. In the disordered
    // phase few points share a group's spins, and these candidates are far
    // fewer than the pairs of blocks near each other.
    //
    // Whichever way tests fewer pairs. The counts that choose are estimates
    // from samples, each stopping once it exceeds the other; while the block
    // pairs are few, they are counted exactly, and first.
    const SweepGroups groups = sweepGroups(s.sweeps, allowed, s.planes);
    const double blockPairs = 0.5 * static_cast<double>(blocks.size()) * blocks.size();
    // The tests of the blocks near block u and after it.
    const auto blockRow = [&](std::size_t u) KRV_INLINE {
        double tests = 0;
        for (std::size_t v = u + 1; v < blocks.size(); ++v) {
            if (blocksApart(blocks[u], blocks[v])) continue;
            tests += static_cast<double>(blocks[u].end - blocks[u].begin) *
                     static_cast<double>(blocks[v].end - blocks[v].begin);
        }
        return tests;
    };
    // Every eighth row estimates the count.
    const auto countBlockTests = [&](double limit) KRV_INLINE {
        const double perRow = static_cast<double>(blocks.size());
        double tests = 0;
        double rows = 0;
        for (std::size_t u = 0; u < blocks.size(); u += 8) {
            tests += blockRow(u);
            ++rows;
            if (tests / rows * perRow >= limit) break;
        }
        return rows > 0 ? tests / rows * perRow : 0.0;
    };
    // Only the choice depends on the count: every fourth group estimates it.
    const auto countCandidates = [&](double limit) KRV_INLINE {
        if (!groups.usable) return HUGE_VAL;
        const double total = static_cast<double>(groups.groups.size());
        double candidates = 0;
        double counted = 0;
        for (std::size_t g = 0; g < groups.groups.size(); g += 4) {
            candidates += slotPairs(groups.groups[g], s.NP, s.planes, historyOf, component, w);
            ++counted;
            if (candidates * total / counted >= limit) break;
        }
        return candidates * total / counted;
    };
    double blockTests = HUGE_VAL;
    double candidatePairs;
    if (blockPairs <= 4.0 * static_cast<double>(n)) {
        blockTests = 0;
        for (std::size_t u = 0; u < blocks.size(); ++u) blockTests += blockRow(u);
        candidatePairs = countCandidates(blockTests);
    } else {
        candidatePairs = countCandidates(HUGE_VAL);
        if (blockPairs < candidatePairs) blockTests = countBlockTests(candidatePairs);
    }
    if (blockTests <= candidatePairs) {
        for (std::size_t u = 0; u < blocks.size(); ++u) {
            for (std::size_t v = u + 1; v < blocks.size(); ++v) {
                if (blocksApart(blocks[u], blocks[v])) continue;
                for (std::size_t x = blocks[u].begin; x < blocks[u].end; ++x)
                    for (std::size_t y = blocks[v].begin; y < blocks[v].end; ++y)
                        test(order[x], order[y]);
            }
        }
        return;
    }

    // A pair that shared the previous group's spins was a candidate there
    // already. The points go into runs by slot (a counting sort), and only
    // points of one run are compared. The sort keeps the search order, so
    // that within a run the points of one component (as the search began)
    // come together and are not paired.
    const std::size_t slots = std::size_t{1} << slotBits(n);
    w.key.resize(n);
    w.previousKey.resize(n);
    w.slot.resize(n);
    w.bucketed.resize(n);
    w.bucketedSlot.resize(n);
    // The groups of one history word take their keys from a copy of that
    // word of every point, side by side, rather than from all of each
    // point's history.
    const std::size_t planes = static_cast<std::size_t>(s.planes);
    int copied = -1;
    w.stale.assign(component, component + n);
    for (std::size_t gi = 0; gi < groups.groups.size(); ++gi) {
        const bool previous = gi > 0;  // previousKey holds group gi - 1
        SweepGroup g = groups.groups[gi];
        if (g.word != copied) {
            copied = g.word;
            w.wordPlanes.resize(n * planes);
            for (std::size_t i = 0; i < n; ++i)
                std::memcpy(&w.wordPlanes[i * planes], historyOf(static_cast<int>(i)) + copied * planes,
                            planes * sizeof(std::uint64_t));
        }
        g.word = 0;
        w.count.assign(slots + 1, 0);
        for (std::size_t i = 0; i < n; ++i) {
            w.key[i] = groupKey(g, s.planes, &w.wordPlanes[i * planes]);
            w.slot[i] = slotOf(w.key[i], slots);
            ++w.count[w.slot[i] + 1];
        }
        for (std::size_t t = 1; t <= slots; ++t) w.count[t] += w.count[t - 1];
        for (std::size_t x = 0; x < n; ++x) {
            const int i = order[x];
            const std::uint32_t at = w.count[w.slot[i]]++;
            w.bucketed[at] = i;
            w.bucketedSlot[at] = w.slot[i];
        }
        for (std::size_t x = 0; x < n;) {
            std::size_t end = x + 1;
            while (end < n && w.bucketedSlot[end] == w.bucketedSlot[x]) ++end;
            while (x < end) {
                const int c = w.stale[w.bucketed[x]];
                std::size_t others = x + 1;
                while (others < end && w.stale[w.bucketed[others]] == c) ++others;
                for (; x < others; ++x) {
                    const int a = w.bucketed[x];
                    for (std::size_t y = others; y < end; ++y) {
                        const int b = w.bucketed[y];
                        if (w.key[a] == w.key[b] &&
                            !(previous && w.previousKey[a] == w.previousKey[b]))
                            test(a, b);
                    }
                }
            }
        }
        w.previousKey.swap(w.key);
    }
}

// The spins of Q = 8..15 take four planes: that case unrolled, any other general.
KRV_POPCNT_CLONES
void linkAgreeingPairs(const PairSearch& s, const int* component, JoinFunction join, void* context,
                       PairScratch& scratch) {
    if (s.planes == 4) {
        linkAgreeingPairsWith<4>(s, component, join, context, scratch);
    } else {
        linkAgreeingPairsWith<0>(s, component, join, context, scratch);
    }
}

// The smallest count c in 0..MCS with c / MCS > schwelle, or MCS + 1.
long neededCount(int MCS, double schwelle) {
    const auto passes = [&](long c) { return static_cast<double>(c) / MCS > schwelle; };
    long lo = 0;
    long hi = static_cast<long>(MCS) + 1;
    while (lo < hi) {  // passes() is monotone in c for MCS >= 1
        const long mid = lo + (hi - lo) / 2;
        if (passes(mid)) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

// The smallest draw r with r / RAND_MAX > p (the bond breaks), or 2^31.
std::int64_t firstBreakingDraw(double p) {
    const auto breaks = [p](std::int64_t r) { return r / 2147483647.0 > p; };
    if (std::isnan(p) || !breaks(kDrawLimit - 1)) return kDrawLimit;
    if (breaks(0)) return 0;
    std::int64_t lo = 1;  // breaks(lo - 1) is false, breaks(hi) is true
    std::int64_t hi = kDrawLimit - 1;
    const double guess = std::floor(p * 2147483647.0);
    if (guess > 8 && guess < static_cast<double>(kDrawLimit - 8)) {
        const auto g = static_cast<std::int64_t>(guess);
        if (!breaks(g - 4)) lo = g - 3;
        if (breaks(g + 4)) hi = g + 4;
    }
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (breaks(mid)) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

}  // namespace

PottsClusters::PottsClusters(const Graph& graph, const PottsSettings& settings)
    : graph_(graph), settings_(settings), NP_(graph.NP), scratch_(new PairScratch) {
    const double a = graph.durchabst;
    coupling_.reserve(graph.edges.size());
    for (const Edge& e : graph.edges) {
        const double d = e.d;
        coupling_.push_back(std::exp(d * d / (-2 * a * a)) / graph.K);
    }
    ends_.reserve(graph.edges.size());
    for (const Edge& e : graph.edges)
        ends_.push_back({static_cast<std::uint32_t>(e.i), static_cast<std::uint32_t>(e.j)});
    keepBelow_.resize(graph.edges.size());
    initialEqual_.resize(graph.edges.size());
    kept_.resize(graph.edges.size());

    // A spin lies between min(0, Q) and max(0, Q).
    const long lowest = std::min(0, settings.Q);
    const long range = static_cast<long>(std::max(0, settings.Q)) - lowest;
    spinOffset_ = static_cast<int>(-lowest);
    planes_ = 1;
    while ((range >> planes_) != 0) ++planes_;

    const int MCS = settings.MCS;
    sweeps_ = MCS > 1 ? MCS - 1 : 0;
    words_ = static_cast<int>((static_cast<long>(sweeps_) + 63) / 64);  // sweeps_ may be near INT_MAX
    if (MCS >= 1) {
        needed_ = neededCount(MCS, settings.schwelle);
    } else {
        // No sweep runs: a pair's count is its start agreement, 0 or 1.
        for (int c = 0; c < 2; ++c) linkOf_[c] = static_cast<double>(c) / MCS > settings.schwelle;
        monotone_ = !(linkOf_[0] && !linkOf_[1]);
        needed_ = linkOf_[0] ? 0 : (linkOf_[1] ? 1 : 2);
    }

    const std::size_t n = static_cast<std::size_t>(std::max(NP_, 0));
    spins_.resize(n);
    parent_.resize(n);
    label_.resize(n + 1);
    fresh_.resize(n);
    history_.resize(n * static_cast<std::size_t>(words_) * static_cast<std::size_t>(planes_));
    if (planes_ <= 8) recent_.resize(n * 64);
    component_.resize(n);
    members_.resize(n);
}

PottsClusters::~PottsClusters() = default;

int PottsClusters::spinOf(std::uint32_t sum) const {
    return static_cast<int>((RandomStream::value(sum) / 2147483647.0) * settings_.Q);
}

void PottsClusters::drawSpins(int* spins, int n) {
    if (n <= 0) return;
    const std::uint32_t* sum = random_.ahead(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) spins[k] = spinOf(sum[k]);
    random_.take(static_cast<std::size_t>(n));
    draws_ += n;
}

void PottsClusters::sweep(int s) {
    // Bonds: one draw for each edge with equal spins, in edge order. The
    // branch-free form takes a draw only where the spins are equal.
    const std::size_t edgeCount = ends_.size();
    const std::uint32_t* sum = random_.ahead(edgeCount);
    const Ends* ends = ends_.data();
    const int* spins = spins_.data();
    const std::uint32_t* keepBelow = keepBelow_.data();
    std::uint32_t* kept = kept_.data();
    std::size_t taken = 0;
    std::size_t keptCount = 0;
    for (std::size_t e = 0; e < edgeCount; ++e) {
        const bool equal = spins[ends[e].i] == spins[ends[e].j];
        const auto drawn = static_cast<std::uint32_t>(RandomStream::value(sum[taken]));
        const bool keep = equal & (drawn < keepBelow[e]);
        kept[keptCount] = static_cast<std::uint32_t>(e);
        keptCount += keep;
        taken += equal;
    }
    random_.take(taken);
    draws_ += static_cast<long>(taken);

    // Bond clusters; every parent is a smaller point, so a root is its
    // component's smallest point.
    int* parent = parent_.data();
    const auto root = [parent](int x) {
        while (parent[x] != x) {
            parent[x] = parent[parent[x]];
            x = parent[x];
        }
        return x;
    };
    for (int i = 0; i < NP_; ++i) parent[i] = i;
    for (std::size_t k = 0; k < keptCount; ++k) {
        const int ra = root(static_cast<int>(ends[kept[k]].i));
        const int rb = root(static_cast<int>(ends[kept[k]].j));
        parent[std::max(ra, rb)] = std::min(ra, rb);
    }
    // Numbered by their smallest point, a new spin for each: cluster c
    // takes the c-th draw. In ascending order a point's parent is already
    // flat, so one step finds its root, and the root's new spin is set.
    // The spins are made from the draws a few dozen ahead of need.
    const std::uint32_t* draw = random_.ahead(static_cast<std::size_t>(NP_));
    int* fresh = fresh_.data();
    int* spinsNow = spins_.data();
    int NC = 0;
    int ready = 0;
    for (int i = 0; i < NP_; ++i) {
        const int r = parent[parent[i]];
        parent[i] = r;
        if (NC == ready) {
            const int upto = std::min(NP_, ready + 64);
            for (int k = ready; k < upto; ++k) fresh[k] = spinOf(draw[k]);
            ready = upto;
        }
        // Both read and one kept without a branch: roots come unpredictably.
        const int isRoot = r == i;
        const int mask = -isRoot;
        spinsNow[i] = (fresh[NC] & mask) | (spinsNow[r] & ~mask);
        NC += isRoot;
    }
    random_.take(static_cast<std::size_t>(NC));
    draws_ += NC;
    recordSpins(s);
}

// Spins of up to eight bits wait as bytes, one cache line of 64 sweeps per
// point, and go into the bit planes once the word is complete.
void PottsClusters::recordSpins(int s) {
    if (NP_ == 0) return;  // no points: empty buffers, whose data() may be null
    const int bit = s & 63;
    const int w = s >> 6;
    const std::size_t stride = static_cast<std::size_t>(words_) * planes_;
    if (planes_ > 8) {
        std::uint64_t* planes = history_.data() + static_cast<std::size_t>(w) * planes_;
        for (int i = 0; i < NP_; ++i, planes += stride) {
            const auto v =
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(spins_[i] + spinOffset_));
            for (int p = 0; p < planes_; ++p) planes[p] |= ((v >> p) & 1u) << bit;
        }
        return;
    }
    std::uint8_t* recent = recent_.data() + bit;
    for (int i = 0; i < NP_; ++i, recent += 64)
        *recent = static_cast<std::uint8_t>(spins_[i] + spinOffset_);
    if (bit != 63 && s != sweeps_ - 1) return;

    const int count = bit + 1;
    const std::uint64_t valid = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    std::uint64_t* planes = history_.data() + static_cast<std::size_t>(w) * planes_;
    for (int i = 0; i < NP_; ++i, planes += stride) {
        const std::uint8_t* bytes = recent_.data() + static_cast<std::size_t>(i) * 64;
        std::uint64_t word[8] = {};
#if defined(__SSE2__)
        for (int c = 0; c < 4; ++c) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * c));
            for (int p = 0; p < planes_; ++p) {
                // Bit p of every byte to its top, where movemask takes it.
                const __m128i top = _mm_slli_epi64(x, 7 - p);
                word[p] |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(top)))
                           << (16 * c);
            }
        }
#else
        for (int k = 0; k < 64; ++k)
            for (int p = 0; p < planes_; ++p)
                word[p] |= static_cast<std::uint64_t>((bytes[k] >> p) & 1u) << k;
#endif
        for (int p = 0; p < planes_; ++p) planes[p] = word[p] & valid;
    }
}

bool PottsClusters::edgeLinked(std::size_t e) const {
    const int initial = initialEqual_[e];
    if (!monotone_) return linkOf_[initial];
    const long need = needed_ - initial;
    if (need <= 0) return true;
    if (need > sweeps_) return false;
    const std::size_t stride = static_cast<std::size_t>(words_) * planes_;
    return agreeOften(&history_[graph_.edges[e].i * stride], &history_[graph_.edges[e].j * stride],
                      words_, planes_, sweeps_, need);
}

void PottsClusters::join(int a, int b) {
    int keep = component_[a];
    int gone = component_[b];
    if (keep == gone) return;
    if (members_[keep].size() < members_[gone].size()) std::swap(keep, gone);
    for (int m : members_[gone]) component_[m] = keep;
    members_[keep].insert(members_[keep].end(), members_[gone].begin(), members_[gone].end());
    members_[gone].clear();
}

void PottsClusters::thresholdClusters(std::vector<int>& ccluster) {
    for (int i = 0; i < NP_; ++i) {
        component_[i] = i;
        members_[i].assign(1, i);
    }
    // Edges with their start agreement.
    for (std::size_t e = 0; e < graph_.edges.size(); ++e) {
        if (component_[graph_.edges[e].i] != component_[graph_.edges[e].j] && edgeLinked(e))
            join(graph_.edges[e].i, graph_.edges[e].j);
    }
    // Every other pair. Counting an edge without its start agreement can
    // only make it pass when it passed already, so edges need no care here,
    // except under a rule that is not monotone.
    if (monotone_) {
        if (needed_ <= sweeps_) {
            const PairSearch search{
                NP_,    history_.data(), static_cast<std::size_t>(words_) * planes_,
                words_, planes_,         sweeps_,
                needed_};
            linkAgreeingPairs(
                search, component_.data(),
                [](void* self, int a, int b) { static_cast<PottsClusters*>(self)->join(a, b); },
                this, *scratch_);
        }
    } else if (linkOf_[0]) {
        std::size_t e = 0;
        const std::vector<Edge>& edges = graph_.edges;
        for (int a = 0; a < NP_; ++a) {
            for (int b = a + 1; b < NP_; ++b) {
                while (e < edges.size() && (edges[e].i < a || (edges[e].i == a && edges[e].j < b)))
                    ++e;
                const bool edge = e < edges.size() && edges[e].i == a && edges[e].j == b;
                if (linkOf_[edge ? initialEqual_[e] : 0]) join(a, b);
            }
        }
    }
    // Clusters numbered by their smallest point.
    std::fill(label_.begin(), label_.end(), 0);
    ccluster.assign(static_cast<std::size_t>(NP_), 0);
    int k = 0;
    for (int i = 0; i < NP_; ++i) {
        int& l = label_[component_[i]];
        if (l == 0) l = ++k;
        ccluster[i] = l;
    }
}

void PottsClusters::clustersAt(double T, std::vector<int>& ccluster) {
    random_.reseed(42);
    draws_ = 0;
    for (std::size_t e = 0; e < coupling_.size(); ++e)
        keepBelow_[e] =
            static_cast<std::uint32_t>(firstBreakingDraw(1 - std::exp(-coupling_[e] / T)));
    drawSpins(spins_.data(), NP_);
    for (std::size_t e = 0; e < graph_.edges.size(); ++e) {
        initialEqual_[e] = spins_[graph_.edges[e].i] == spins_[graph_.edges[e].j] ? 1 : 0;
    }
    // Spins of up to eight bits overwrite whole words; wider ones are OR-ed in.
    if (planes_ > 8) std::fill(history_.begin(), history_.end(), 0);
    for (int s = 0; s < sweeps_; ++s) sweep(s);
    thresholdClusters(ccluster);
}

}  // namespace krv::fast
