#include "fast/graph.h"

#include <algorithm>

namespace krv::fast {

namespace {

// The largest distance a pick accepts.
constexpr double maxabstand = 1000000.0;

}  // namespace

GraphBuilder::GraphBuilder(int NP, int knear) : NP_(NP), knear_(knear) {
    links_.reserve(static_cast<std::size_t>(std::max(NP, 0)) *
                   static_cast<std::size_t>(std::clamp(knear, 0, 64)));
}

void GraphBuilder::link(int x, int j, double d) {
    links_.push_back({std::min(x, j), std::max(x, j), d});
}

void GraphBuilder::addRow(int x, double* row) {
    // A pick takes the smallest non-zero entry not above maxabstand, the
    // last one among equals, and zeroes it: so the picks are the qualifying
    // entries by ascending distance, descending index among ties.
    const auto before = [row](int a, int b) {
        return row[a] < row[b] || (row[a] == row[b] && a > b);
    };
    const long picks = std::max(knear_, 0);
    candidates_.clear();
    std::size_t taken = 0;
    if (picks <= 32) {
        // The few nearest kept in order while scanning: a later index comes
        // first among equals, so it enters when it is not above the last.
        for (int i = 0; i < NP_; ++i) {
            const double v = row[i];
            if (!(v <= maxabstand && v != 0)) continue;
            if (static_cast<long>(candidates_.size()) < picks) {
                candidates_.push_back(i);
            } else if (v <= row[candidates_.back()]) {
                candidates_.back() = i;
            } else {
                continue;
            }
            for (std::size_t k = candidates_.size() - 1;
                 k > 0 && before(candidates_[k], candidates_[k - 1]); --k)
                std::swap(candidates_[k], candidates_[k - 1]);
        }
        taken = candidates_.size();
    } else {
        for (int i = 0; i < NP_; ++i) {
            if (row[i] <= maxabstand && row[i] != 0) candidates_.push_back(i);
        }
        taken = static_cast<std::size_t>(std::min<long>(picks, candidates_.size()));
        if (taken < candidates_.size()) {
            std::nth_element(candidates_.begin(), candidates_.begin() + taken, candidates_.end(),
                             before);
        }
        std::sort(candidates_.begin(), candidates_.begin() + taken, before);
    }
    for (std::size_t p = 0; p < taken; ++p) {
        const int j = candidates_[p];
        hilf_ += row[j];
        link(x, j, row[j]);
    }
    for (std::size_t p = 0; p < taken; ++p) row[candidates_[p]] = 0;

    // Nothing qualifies any more: every further pick is point 0, with its
    // entry as it stands; once that entry is 0 the rest would repeat it.
    for (long p = static_cast<long>(taken); p < picks && NP_ > 0; ++p) {
        const bool exhausted = row[0] == 0;
        hilf_ += row[0];
        link(x, 0, row[0]);
        row[0] = 0;
        if (exhausted) break;
    }
}

Graph GraphBuilder::finish() {
    // Stable: the writes of a pair stay in order, and the last one counts.
    std::stable_sort(links_.begin(), links_.end(), [](const Link& u, const Link& v) {
        return u.a != v.a ? u.a < v.a : u.b < v.b;
    });
    Graph graph;
    graph.NP = NP_;
    long trueEntries = 0;
    for (std::size_t e = 0; e < links_.size(); ++e) {
        const Link& l = links_[e];
        if (e + 1 < links_.size() && links_[e + 1].a == l.a && links_[e + 1].b == l.b) continue;
        if (l.a == l.b) {
            trueEntries += 1;
        } else {
            trueEntries += 2;
            graph.edges.push_back({l.a, l.b, l.d});
        }
    }
    links_ = std::vector<Link>();
    graph.K = static_cast<double>(trueEntries) / NP_;
    graph.durchabst = hilf_ / (NP_ * graph.K);
    return graph;
}

}  // namespace krv::fast
