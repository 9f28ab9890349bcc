#include "engine/literal/labelling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Edges 0-2 and 3-4 (plus the diagonal): components numbered by their
// smallest point: {0,2} -> 1, {1} -> 2, {3,4} -> 3.
TEST(Labelling, NumbersComponentsBySmallestPoint) {
    const int n = 5;
    std::vector<char> bonds(n * n, 0);
    std::vector<std::int32_t> corr(n * n, 0);
    auto link = [&](int i, int j, std::int32_t value) {
        bonds[i * n + j] = bonds[j * n + i] = value == 1;
        corr[i * n + j] = corr[j * n + i] = value;
    };
    for (int i = 0; i < n; ++i) link(i, i, 1);
    link(0, 2, 1);
    link(3, 4, 1);
    link(1, 3, 2);  // only 1 is an edge of the counter form
    const std::vector<int> expected = {1, 2, 1, 3, 3};

    std::vector<int> labels;
    EXPECT_EQ(krv::literal::labelComponents(reinterpret_cast<const bool*>(bonds.data()), n,
                                            labels), 3);
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(krv::literal::labelComponents(corr.data(), n, labels), 3);
    EXPECT_EQ(labels, expected);
}

// A chain as long as the largest point set: the walk nests NP deep.
TEST(Labelling, LongChainIsOneComponent) {
    const int n = 5000;
    std::vector<std::int32_t> corr(static_cast<std::size_t>(n) * n, 0);
    for (int i = 0; i < n; ++i) corr[static_cast<std::size_t>(i) * n + i] = 1;
    for (int i = n - 1; i > 0; --i) {
        corr[static_cast<std::size_t>(i) * n + i - 1] = 1;
        corr[static_cast<std::size_t>(i - 1) * n + i] = 1;
    }
    std::vector<int> labels;
    EXPECT_EQ(krv::literal::labelComponents(corr.data(), n, labels), 1);
    EXPECT_EQ(labels, std::vector<int>(n, 1));
}

}  // namespace
