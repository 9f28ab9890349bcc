// The search for pairs of points whose spin histories agree in enough sweeps,
// among points not yet joined. Only pairs that could pass are tested: the
// others are ruled out in bulk by their distances to a few pivots, or the
// candidates are found as pairs that share the spins of a group of sweeps,
// whichever leaves fewer tests. Each test stops as soon as its outcome is
// certain.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace krv::fast {

// Every point's spins over the sweeps as bit planes, one plane per bit of the
// spin, in words of 64 sweeps: point i, word w, plane p at
// bits[i * stride + w * planes + p]. Bits beyond the last sweep are 0 in every
// history, so they never count as a disagreement.
struct SpinHistories {
    const std::uint64_t* bits;
    std::size_t stride;  // words * planes
    int words;
    int planes;
    long sweeps;

    const std::uint64_t* of(int i) const { return bits + i * stride; }
};

// The tests below are always inlined, so that inside a function built for
// the popcnt instruction they count bits with it.

// The sweeps of one history word in which two points' spins differ.
__attribute__((always_inline)) inline int wordDisagreement(const std::uint64_t* a,
                                                           const std::uint64_t* b, int planes) {
    std::uint64_t diff = 0;
    for (int p = 0; p < planes; ++p) diff |= a[p] ^ b[p];
    return __builtin_popcountll(diff);
}

// Whether two histories agree in at least `need` of `sweeps` sweeps; stops as
// soon as the answer is certain. Planes is the number of bit planes when
// fixed at compile time, else 0.
template <int Planes = 0>
__attribute__((always_inline)) inline bool agreeOften(const std::uint64_t* a,
                                                      const std::uint64_t* b, int words,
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

// Merges the components of points a and b.
using JoinFunction = void (*)(void* context, int a, int b);

// Keeps its working space from one search to the next.
class PairSearch {
public:
    PairSearch();
    ~PairSearch();

    // Calls join for pairs of points 0..NP-1 of different components whose
    // histories agree in at least `need` sweeps, so that afterwards every
    // such pair lies in one component. component[i] is point i's component,
    // and join changes it.
    void linkAgreeingPairs(const SpinHistories& histories, int NP, long need, const int* component,
                           JoinFunction join, void* context);

    struct Scratch;  // what the search keeps, by point and by slot

private:
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace krv::fast
