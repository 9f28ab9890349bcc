#include "fast/potts.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>

namespace krv::fast {

namespace {

constexpr std::int64_t kDrawLimit = std::int64_t{2147483647} + 1;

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
    : graph_(graph), settings_(settings), NP_(graph.NP) {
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
    const SpinHistories h = histories();
    return agreeOften(h.of(graph_.edges[e].i), h.of(graph_.edges[e].j), h.words, h.planes,
                      h.sweeps, need);
}

SpinHistories PottsClusters::histories() const {
    return {history_.data(), static_cast<std::size_t>(words_) * planes_, words_, planes_, sweeps_};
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
            pairSearch_.linkAgreeingPairs(
                histories(), NP_, needed_, component_.data(),
                [](void* self, int a, int b) { static_cast<PottsClusters*>(self)->join(a, b); },
                this);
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
