#include "stable_cluster_search.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>

namespace krv {

namespace {

using u128 = unsigned __int128;

int saturate(u128 magnitude, bool negative) {
    if (magnitude > static_cast<u128>(INT_MAX)) return negative ? INT_MIN : INT_MAX;
    const int value = static_cast<int>(magnitude);
    return negative ? -value : value;
}

}  // namespace

// A finite double is exactly M * 2^E with an integer 2^52 <= M < 2^53, so
// prev * factor / 100 = (|prev| * M) * 2^E / 100 exactly, and its integer
// part toward zero is the integer quotient of N = |prev| * M (< 2^84, fits
// 128 bits) by 100 * 2^-E. E >= 0 means a value of at least 2^52 / 100,
// beyond the int range; for E < -90 the quotient is 0 (N < 2^84 < 100 * 2^-E),
// so the shifted divisor always fits 128 bits as well.
int truncatedPercent(int prev, double factor) {
    if (std::isnan(factor)) return 0;
    const bool negative = (prev < 0) != (factor < 0);
    if (prev == 0 || factor == 0.0) return 0;
    if (std::isinf(factor)) return negative ? INT_MIN : INT_MAX;

    int exponent = 0;
    const double fraction = std::frexp(std::fabs(factor), &exponent);  // in [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    if (exponent >= 0) return negative ? INT_MIN : INT_MAX;
    if (exponent < -90) return 0;
    const u128 numerator = static_cast<u128>(std::llabs(static_cast<long long>(prev))) * mantissa;
    return saturate(numerator / (static_cast<u128>(100) << -exponent), negative);
}

double smallClusterLimit(double toleranz) {
    if (toleranz == 0.0) return std::numeric_limits<double>::infinity();
    return std::round(100.0 / toleranz) + 2.0;  // halves away from zero
}

SizeBand sizeBand(int prev, int cur, double grenze, double toleranz) {
    if (cur < grenze) return {prev - 1, prev + 1};        // only cur == prev passes
    if (std::isnan(toleranz)) return {INT_MAX, INT_MIN};  // nothing passes
    return {truncatedPercent(prev, 100.0 - toleranz), truncatedPercent(prev, 100.0 + toleranz)};
}

bool biggest(int NP, int stepnumber, const std::vector<int>& MDDRNumber,
             const std::vector<std::vector<int>>& whichcluster,
             std::array<std::vector<int>, 2>& StableClusterNumbers, int mins, int stabmin,
             double deltaT, std::array<double, 3>& stablesize, double toleranz) {
    std::cerr << "Toleranz: " << toleranz << "\n";
    const double grenze = smallClusterLimit(toleranz);

    // Never read beyond the recorded steps.
    int steps = std::max(stepnumber, 0);
    for (int j = 0; j < NP; ++j) steps = std::min(steps, static_cast<int>(whichcluster[j].size()));

    auto label = [&](int j, int s) { return whichcluster[j][s - 1]; };

    // size[s][l]: number of points with label l at step s; row 0, column 0 unused.
    const std::size_t stride = static_cast<std::size_t>(NP) + 1;
    std::vector<int> size((static_cast<std::size_t>(steps) + 1) * stride, 0);
    auto sizeAt = [&](int s, int l) -> int& { return size[s * stride + l]; };

    std::vector<int> length(NP, 0);
    int stablemax = 1;
    int stablepoint = 0;
    int stablestep = 0;
    int ferro = 0;
    const int ninetyPercent = (9 * NP) / 10;

    for (int ab = 1; ab <= steps; ++ab) {
        for (int a1 = 0; a1 < NP; ++a1) ++sizeAt(ab, label(a1, ab));

        for (int i = 0; i < NP; ++i) {
            const int cur = sizeAt(ab, label(i, ab));
            if (ab == 1) {
                length[i] = 1;
            } else {
                const int prev = sizeAt(ab - 1, label(i, ab - 1));
                const SizeBand band = sizeBand(prev, cur, grenze, toleranz);
                if (band.lower < cur && cur < band.upper) {
                    length[i] += 1;
                    const int first = ab - length[i] + 1;
                    if (length[i] > stablemax && sizeAt(first, label(i, first)) < ninetyPercent &&
                        cur > mins) {
                        stablemax = length[i];
                        stablepoint = i;
                        stablestep = first;
                    }
                } else {
                    length[i] = 1;
                }
            }
            if (20 * cur >= 19 * NP) ferro = ab;
        }
    }
    std::cerr << "\n";

    // stablestep 0: no run of two or more steps was recorded, so there is no
    // cluster to take even when stabmin allows a run of one step.
    const bool nostruc = stablemax < stabmin || stablestep == 0;
    if (!nostruc) {
        const int c = label(stablepoint, stablestep);
        stablesize[0] = sizeAt(stablestep, c);
        stablesize[2] = stablemax * deltaT;
        for (int j = 0; j < NP; ++j)
            StableClusterNumbers[label(j, stablestep) == c ? 0 : 1].push_back(MDDRNumber[j]);
    }
    stablesize[1] = ferro * deltaT;
    return nostruc;
}

}  // namespace krv
