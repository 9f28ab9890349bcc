// SPMC experiments of the shape a long run writes, of a chosen size, written
// straight to a file (the writer holds only a few numbers per temperature):
// 5000 points in one cluster that breaks into up to eight blocks as the
// temperature rises from 0 to 5, while up to 30 % of the points split off
// one by one. Labels count each cluster's smallest point, and every
// temperature has one size line per label so far, as the engine writes them.
// No GoogleTest: the benchmarks write them too.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace spmc_test {

class RunShape {
public:
    static constexpr int kPoints = 5000;

    // About `bytes` in all; extraLabels more labels on every label line than
    // there are temperatures (a label section of another run).
    RunShape(long long bytes, int extraLabels = 0) : m_extra(extraLabels) {
        // Bytes per temperature hardly depend on their number: measured on a few.
        m_temperatures = 200;
        const long long few = emit(nullptr);
        m_temperatures = std::max<long long>(1, bytes * 200 / std::max<long long>(1, few));
    }

    long long temperatures() const { return m_temperatures; }
    // The file's bytes, or -1 when it could not be written whole.
    long long write(const std::string& path) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return -1;
        const long long bytes = emit(file);
        return std::fclose(file) == 0 ? bytes : -1;
    }

private:
    // Whether point p has split off at temperature t, and its block else.
    bool alone(int p, long long t) const {
        const double u = static_cast<double>((static_cast<uint64_t>(p) * 2654435761u) % 1000003u) / 1000003.0;
        return u < 0.3 * static_cast<double>(t) / static_cast<double>(m_temperatures);
    }
    int block(int p, long long t) const {
        const int blocks = 1 + static_cast<int>(8 * t / m_temperatures);
        return static_cast<int>(static_cast<long long>(p) * blocks / kPoints);
    }

    // Each temperature's labels, point by point: the next label for a point
    // alone or the first of a block, else the block's.
    struct Numbering {
        int next = 1, lastBlock = -1, blockLabel = 0;
        int label(bool single, int b) {
            if (single) return next++;
            if (b != lastBlock) {
                lastBlock = b;
                blockLabel = next++;
            }
            return blockLabel;
        }
    };

    // Null: counts the bytes only.
    long long emit(std::FILE* file) {
        std::string out;
        long long bytes = 0;
        auto flush = [&](bool last) {
            if (out.size() < (1u << 20) && !last) return;
            bytes += static_cast<long long>(out.size());
            if (file) std::fwrite(out.data(), 1, out.size(), file);
            out.clear();
        };
        out = "[Input]\n5\n15\n4\n10\n200\n0.7\n0\n5\n" + std::to_string(m_temperatures) +
              "\n0.001\n5\n[Matrix]\n/data/m.txt\nSuperparamagnetic Clustering\n[Results 1]\n";
        const double step = 5.0 / static_cast<double>(m_temperatures);
        std::vector<int> sizes;
        int labelsSoFar = 0;
        char line[64];
        for (long long t = 0; t < m_temperatures; ++t) {
            Numbering numbering;
            sizes.assign(kPoints + 2, 0);
            for (int p = 0; p < kPoints; ++p) ++sizes[static_cast<size_t>(numbering.label(alone(p, t), block(p, t)))];
            labelsSoFar = std::max(labelsSoFar, numbering.next - 1);
            for (int l = 1; l <= labelsSoFar; ++l) {
                out.append(line, static_cast<size_t>(std::snprintf(line, sizeof line, "%g %d\n",
                                                                   step * static_cast<double>(t),
                                                                   sizes[static_cast<size_t>(l)])));
                flush(false);
            }
        }
        out += "[Results 2]\n";
        std::vector<Numbering> numbering(static_cast<size_t>(m_temperatures));
        for (int p = 0; p < kPoints; ++p) {
            for (long long t = 0; t < m_temperatures; ++t) {
                out += std::to_string(numbering[static_cast<size_t>(t)].label(alone(p, t), block(p, t)));
                out += ' ';
            }
            for (int e = 0; e < m_extra; ++e) out += "1 ";
            out += '\n';
            flush(false);
        }
        flush(true);
        return bytes;
    }

    long long m_temperatures = 0;
    int m_extra = 0;
};

}  // namespace spmc_test
