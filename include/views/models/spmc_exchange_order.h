// The order left by the result views' exchange pass over a table:
//
//   for i in 0 .. n-1:  for j in 0 .. i-1:  if before(key[i], key[j]): swap rows i and j
//
// Users see this order (equal keys are not kept in their first order), so the
// views reproduce it exactly, in about n log n steps instead of n * n / 2.
//
// After row i the rows 0..i are ordered; row i's key is carried down and
// swapped with the first row it is before, whose key is then carried on. So
// the new row lands behind every row whose key is not after it, and each run
// of equal keys that comes after it moves its first row to its own end. The
// rotations of a run are counted lazily (rows inserted with an earlier key)
// and applied when the run grows or at the end.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <numeric>
#include <vector>

namespace spmc {

namespace detail {

// Counts inserted ranks; prefix(r) = number of inserts with rank < r.
class RankCounter {
public:
    explicit RankCounter(size_t ranks) : m_tree(ranks + 1, 0) {}
    void add(size_t rank) {
        for (size_t i = rank + 1; i < m_tree.size(); i += i & (~i + 1)) ++m_tree[i];
    }
    size_t prefix(size_t rank) const {
        size_t sum = 0;
        for (size_t i = rank; i > 0; i -= i & (~i + 1)) sum += m_tree[i];
        return sum;
    }

private:
    std::vector<size_t> m_tree;
};

inline void rotateLeft(std::deque<uint32_t>& run, size_t count) {
    if (run.size() < 2) return;
    count %= run.size();
    if (count <= run.size() / 2) {
        for (size_t k = 0; k < count; ++k) {
            run.push_back(run.front());
            run.pop_front();
        }
    } else {
        for (size_t k = count; k < run.size(); ++k) {
            run.push_front(run.back());
            run.pop_back();
        }
    }
}

}  // namespace detail

// Returns the rows' first indices in the order the exchange pass leaves them:
// result[position] = index of the row that ends there. before(a, b) is a
// strict weak order on keys.
template <class Key, class Before>
std::vector<size_t> exchangeOrder(const std::vector<Key>& keys, Before before) {
    const size_t n = keys.size();
    std::vector<size_t> byKey(n);
    std::iota(byKey.begin(), byKey.end(), size_t{0});
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&](size_t a, size_t b) { return before(keys[a], keys[b]); });
    std::vector<size_t> rank(n);
    size_t ranks = 0;
    for (size_t k = 0; k < n; ++k) {
        if (k > 0 && before(keys[byKey[k - 1]], keys[byKey[k]])) ++ranks;
        rank[byKey[k]] = ranks;
    }
    if (n > 0) ++ranks;

    std::vector<std::deque<uint32_t>> runs(ranks);
    std::vector<size_t> applied(ranks, 0);  // earlier-key inserts already rotated in
    detail::RankCounter counter(ranks);
    for (size_t i = 0; i < n; ++i) {
        const size_t r = rank[i];
        const size_t earlier = counter.prefix(r);
        detail::rotateLeft(runs[r], earlier - applied[r]);
        applied[r] = earlier;
        runs[r].push_back(static_cast<uint32_t>(i));
        counter.add(r);
    }
    std::vector<size_t> order;
    order.reserve(n);
    for (size_t r = 0; r < ranks; ++r) {
        detail::rotateLeft(runs[r], counter.prefix(r) - applied[r]);
        order.insert(order.end(), runs[r].begin(), runs[r].end());
    }
    return order;
}

}  // namespace spmc
