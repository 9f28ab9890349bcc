// The C library's rand() as glibc computes it (the additive feedback generator
// of degree 31 behind srand/rand), kept in the caller's hands: the same draws
// without the library's lock and call per number.
#pragma once

#include <cstddef>
#include <cstdint>

namespace krv::fast {

class GlibcRandom {
public:
    static constexpr int kRandMax = 2147483647;

    explicit GlibcRandom(unsigned seed = 1) { reseed(seed); }

    // What srand(seed) does.
    void reseed(unsigned seed) {
        if (seed == 0) seed = 1;
        state_[0] = static_cast<std::int32_t>(seed);
        long word = static_cast<std::int32_t>(seed);
        for (int i = 1; i < kDegree; ++i) {
            const long hi = word / 127773;
            const long lo = word % 127773;
            word = 16807 * lo - 2836 * hi;
            if (word < 0) word += 2147483647;
            state_[i] = static_cast<std::int32_t>(word);
        }
        front_ = kSeparation;
        rear_ = 0;
        for (int i = 0; i < 10 * kDegree; ++i) next();
    }

    // What rand() returns next.
    int next() {
        const std::uint32_t value = static_cast<std::uint32_t>(state_[front_]) +
                                    static_cast<std::uint32_t>(state_[rear_]);
        state_[front_] = static_cast<std::int32_t>(value);
        if (++front_ == kDegree) front_ = 0;
        if (++rear_ == kDegree) rear_ = 0;
        return static_cast<int>(value >> 1);
    }

    // The next n numbers rand() would return.
    void fill(int* out, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) out[k] = next();
    }

private:
    static constexpr int kDegree = 31;
    static constexpr int kSeparation = 3;
    std::int32_t state_[kDegree];
    int front_ = kSeparation;
    int rear_ = 0;
};

}  // namespace krv::fast
