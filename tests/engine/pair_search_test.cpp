#include "fast/pair_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

namespace {

using krv::fast::PairSearch;
using krv::fast::SpinHistories;

// Spins per sweep and point, packed the way the simulation records them.
struct Histories {
    int NP;
    int sweeps;
    int planes;
    std::vector<std::vector<unsigned>> spins;  // [point][sweep]

    int words() const { return (sweeps + 63) / 64; }

    std::vector<std::uint64_t> packed() const {
        const std::size_t stride = static_cast<std::size_t>(words()) * planes;
        std::vector<std::uint64_t> bits(static_cast<std::size_t>(NP) * stride, 0);
        for (int i = 0; i < NP; ++i)
            for (int s = 0; s < sweeps; ++s)
                for (int p = 0; p < planes; ++p)
                    bits[i * stride + (s / 64) * planes + p] |=
                        std::uint64_t{(spins[i][s] >> p) & 1u} << (s % 64);
        return bits;
    }

    int agreements(int a, int b) const {
        int n = 0;
        for (int s = 0; s < sweeps; ++s) n += spins[a][s] == spins[b][s];
        return n;
    }
};

// Points copied from prototypes (consecutive points from one), each sweep's
// spin redrawn with the given chance: with one prototype per point the
// histories are disordered, with few they fall into groups.
Histories makeHistories(int NP, int sweeps, int q, int prototypes, double noise,
                        std::uint32_t seed) {
    std::mt19937 random(seed);
    const auto spin = [&] { return static_cast<unsigned>(random() % static_cast<unsigned>(q)); };
    const auto chance = [&] { return random() / 4294967296.0; };
    Histories h{NP, sweeps, 1, {}};
    while ((static_cast<unsigned>(q - 1) >> h.planes) != 0) ++h.planes;
    std::vector<std::vector<unsigned>> proto(static_cast<std::size_t>(prototypes));
    for (auto& p : proto)
        for (int s = 0; s < sweeps; ++s) p.push_back(spin());
    for (int i = 0; i < NP; ++i) {
        std::vector<unsigned> own = proto[static_cast<std::size_t>(i) * prototypes / NP];
        for (unsigned& v : own)
            if (chance() < noise) v = spin();
        h.spins.push_back(own);
    }
    return h;
}

// Components as the simulation keeps them: per point its component, joined
// by relabelling. Every join must be of a pair that passes and lies in two
// components.
struct Components {
    const Histories* h;
    long need;
    std::vector<int> of;
    int badJoins = 0;

    static void join(void* self, int a, int b) {
        auto& c = *static_cast<Components*>(self);
        if (c.of[a] == c.of[b] || c.h->agreements(a, b) < c.need) ++c.badJoins;
        const int gone = c.of[b];
        for (int& x : c.of)
            if (x == gone) x = c.of[a];
    }

    // Per point the smallest point of its component.
    std::vector<int> smallest() const {
        std::vector<int> s(of.size());
        for (std::size_t i = 0; i < of.size(); ++i)
            for (std::size_t j = 0; j <= i; ++j)
                if (of[j] == of[i]) {
                    s[i] = static_cast<int>(j);
                    break;
                }
        return s;
    }
};

// The components from every passing pair, found by testing all pairs.
std::vector<int> everyPairJoined(const Histories& h, long need, std::vector<int> start) {
    Components c{&h, need, std::move(start)};
    for (int a = 0; a < h.NP; ++a)
        for (int b = a + 1; b < h.NP; ++b)
            if (c.of[a] != c.of[b] && h.agreements(a, b) >= need) Components::join(&c, a, b);
    return c.smallest();
}

// The components after the search, from the start components.
Components searched(PairSearch& search, const Histories& h, long need, std::vector<int> start) {
    const std::vector<std::uint64_t> bits = h.packed();
    const SpinHistories view{bits.data(), static_cast<std::size_t>(h.words()) * h.planes,
                             h.words(), h.planes, h.sweeps};
    Components found{&h, need, std::move(start)};
    search.linkAgreeingPairs(view, h.NP, need, found.of.data(), Components::join, &found);
    return found;
}

// Disordered and grouped histories, the four planes of q 10 and other
// widths, partial and several history words, a pass bound from all sweeps
// down to a few, components joined before the search. One search object
// serves all cases in turn, as it serves the temperatures of a run.
TEST(PairSearch, JoinsExactlyThePairsThatAgreeOftenEnough) {
    const struct {
        const char* name;
        int NP;
        int sweeps;
        int q;
        int prototypes;
        double noise;
        int allowed;     // disagreements that still pass
        int joinedRuns;  // points pre-joined in runs of this length (1: none)
    } cases[] = {
        {"disordered, q 10", 300, 199, 10, 300, 1.0, 58, 1},
        {"near copies, q 10", 300, 199, 10, 100, 0.17, 58, 1},
        {"near copies, pre-joined", 300, 199, 10, 100, 0.17, 58, 2},
        {"grouped, q 10", 300, 199, 10, 5, 0.17, 58, 1},
        {"grouped, pre-joined", 300, 199, 10, 5, 0.17, 58, 4},
        {"near copies, q 2", 200, 130, 2, 70, 0.26, 30, 1},
        {"grouped, q 2", 200, 130, 2, 4, 0.26, 30, 1},
        {"near copies, q 20", 200, 150, 20, 70, 0.16, 40, 1},
        {"grouped, q 20", 200, 64, 20, 4, 0.17, 19, 1},
        {"all sweeps must agree", 120, 70, 3, 60, 0.01, 0, 1},
        {"one sweep", 40, 1, 10, 40, 1.0, 0, 1},
        {"hardly any bound", 80, 50, 10, 80, 1.0, 45, 1},
        {"one point", 1, 10, 10, 1, 0.0, 0, 1},
        {"no points", 0, 10, 10, 1, 0.0, 0, 1},
    };
    PairSearch search;
    std::uint32_t seed = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Histories h = makeHistories(c.NP, c.sweeps, c.q, c.prototypes, c.noise, seed++);
        const long need = c.sweeps - c.allowed;
        std::vector<int> start(static_cast<std::size_t>(c.NP));
        for (int i = 0; i < c.NP; ++i) start[i] = i / c.joinedRuns * c.joinedRuns;

        const Components found = searched(search, h, need, start);
        EXPECT_EQ(found.badJoins, 0);
        EXPECT_EQ(found.smallest(), everyPairJoined(h, need, start));
    }
}

// A pair at the pass bound agrees throughout only one group of sweeps: with
// 64 sweeps and 15 disagreements allowed the groups are the sixteen runs of
// four sweeps, and each pair below differs once in every run but one (the
// first, a middle one, the last). Among disordered points the search looks
// for candidates by group.
TEST(PairSearch, FindsPairsThatShareTheSpinsOfOneGroupOnly) {
    Histories h = makeHistories(200, 64, 10, 200, 1.0, 99);
    const int allowed = 15;
    const int agreeing[] = {0, 7, 15};
    std::vector<std::pair<int, int>> pairs;
    for (int group : agreeing) {
        std::vector<unsigned> copy = h.spins[pairs.size()];
        for (int g = 0; g < 16; ++g)
            if (g != group) copy[4 * g + 1] = (copy[4 * g + 1] + 1) % 10;
        pairs.push_back({static_cast<int>(pairs.size()), h.NP});
        h.spins.push_back(copy);
        ++h.NP;
    }
    const long need = h.sweeps - allowed;
    std::vector<int> start(static_cast<std::size_t>(h.NP));
    std::iota(start.begin(), start.end(), 0);
    PairSearch search;
    const Components found = searched(search, h, need, start);
    EXPECT_EQ(found.badJoins, 0);
    for (const auto& p : pairs) EXPECT_EQ(found.of[p.first], found.of[p.second]) << p.first;
    EXPECT_EQ(found.smallest(), everyPairJoined(h, need, start));
}

}  // namespace
