// The C library's rand() as glibc computes it (the additive feedback generator
// of degree 31 behind srand/rand), kept in the caller's hands: the same draws
// without the library's lock and call per number.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace krv::fast {

class GlibcRandom {
public:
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
        const std::uint32_t value =
            static_cast<std::uint32_t>(state_[front_]) + static_cast<std::uint32_t>(state_[rear_]);
        state_[front_] = static_cast<std::int32_t>(value);
        if (++front_ == kDegree) front_ = 0;
        if (++rear_ == kDegree) rear_ = 0;
        return static_cast<int>(value >> 1);
    }

    // The generator's last kDegree sums, oldest first: the next one is
    // history[0] + history[kDegree - 3].
    void history(std::uint32_t* out) const {
        for (int k = 0; k < kDegree; ++k)
            out[k] = static_cast<std::uint32_t>(state_[(front_ + k) % kDegree]);
    }

    static constexpr int kDegree = 31;

private:
    static constexpr int kSeparation = 3;
    std::int32_t state_[kDegree];
    int front_ = kSeparation;
    int rear_ = 0;
};

// The same numbers made ahead in bulk: the sums s[k] = s[k - 31] + s[k - 3]
// run through a flat buffer, and rand() is s[k] >> 1.
class RandomStream {
public:
    // What srand(seed) does.
    void reseed(unsigned seed) {
        GlibcRandom seeded(seed);
        sums_.resize(GlibcRandom::kDegree);
        seeded.history(sums_.data());
        next_ = GlibcRandom::kDegree;
    }

    // At least n sums not taken yet, from the next one on.
    const std::uint32_t* ahead(std::size_t n) {
        if (sums_.size() - next_ < n) {
            // Keep what is not taken and the sums the recurrence still needs.
            const std::size_t keep = std::min(next_, sums_.size() - GlibcRandom::kDegree);
            sums_.erase(sums_.begin(), sums_.begin() + static_cast<std::ptrdiff_t>(keep));
            next_ -= keep;
            std::size_t k = sums_.size();
            sums_.resize(next_ + n + (1 << 14));
            std::uint32_t* s = sums_.data();
            for (; k < sums_.size(); ++k) s[k] = s[k - 31] + s[k - 3];
        }
        return sums_.data() + next_;
    }
    void take(std::size_t n) { next_ += n; }

    // rand() from a sum.
    static int value(std::uint32_t sum) { return static_cast<int>(sum >> 1); }

private:
    std::vector<std::uint32_t> sums_;
    std::size_t next_ = 0;
};

}  // namespace krv::fast
