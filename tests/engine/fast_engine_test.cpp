// The production engine's own pieces: its copy of the C library generator,
// and the generator state a run leaves behind (the test-matrix generator
// draws from it after a run).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine.h"
#include "fast/glibc_random.h"
#include "engine/literal/sc_run.h"
#include "engine/literal/spmc_run.h"
#include "support/files.h"

namespace {

// Each seed, including 0 and the largest unsigned value, is checked against the C library's own
// rand() for 100,000 draws; std::srand is given the same seed first, so both start from the same
// point and any drift fails at the first draw that differs.
TEST(GlibcRandom, DrawsWhatRandDraws) {
    for (unsigned seed : {42u, 0u, 1u, 4294967295u}) {
        std::srand(seed);
        krv::fast::GlibcRandom random(seed);
        for (int n = 0; n < 100000; ++n) ASSERT_EQ(random.next(), std::rand()) << "seed " << seed;

        // In bulk, taken in uneven pieces across the stream's refills.
        std::srand(seed);
        // The bulk path is checked against a fresh srand with the same seed. ahead(n) gives the
        // next n raw sums, value() turns one sum into the number rand() would give, and take(n)
        // moves past them.
        krv::fast::RandomStream stream;
        stream.reseed(seed);
        // The pieces add up to 1 + 7 + 20000 + 3 + 40000 + 31 + 100000 = 160,042 values, more than
        // the single draws above took.
        for (std::size_t piece : {1u, 7u, 20000u, 3u, 40000u, 31u, 100000u}) {
            const std::uint32_t* sums = stream.ahead(piece);
            for (std::size_t k = 0; k < piece; ++k)
                ASSERT_EQ(krv::fast::RandomStream::value(sums[k]), std::rand()) << "seed " << seed;
            // A piece is taken only after each of its values has been compared with rand().
            stream.take(piece);
        }
    }
}

using EngineRun = krv::RunReport (*)(const krv::RunParameters&, const std::string&,
                                     const std::string&, krv::RunObserver&);

// The next numbers rand() gives after the run.
std::vector<int> randAfter(EngineRun run, const krv::RunParameters& p, const std::string& matrix,
                           const std::string& experiment) {
    // Both engines start from seed 7, so the five numbers drawn after the run differ only if the
    // two runs drew from the library generator differently.
    std::srand(7);
    // The experiment file is rewritten to the one line "H" before each run, so the fast and
    // literal files start alike and can be compared whole.
    krvtest::writeFile(experiment, "H\n");
    krv::RunObserver silent;
    // The report is dropped: only the generator state and the file the run appends to are
    // compared.
    run(p, matrix, experiment, silent);
    std::vector<int> next;
    for (int n = 0; n < 5; ++n) next.push_back(std::rand());
    return next;
}

TEST(FastEngine, LeavesTheLibraryGeneratorAsTheReferenceDoes) {
    std::vector<std::vector<double>> rows;
    for (int a = 0; a < 30; ++a) {
        rows.emplace_back();
        // The distance is |(a % 3) * 50 + a - b|, and it is not symmetric. For example, a = 4, b =
        // 1 gives 50 + 3 = 53, while a = 1, b = 4 gives |50 - 3| = 47.
        for (int b = 0; b < 30; ++b) rows.back().push_back(std::fabs((a % 3) * 50.0 + a - b));
    }
    krvtest::ScratchDir dir;
    krvtest::writeFile(dir.path("m.txt"), krvtest::matrixText(rows));
    // Few Monte-Carlo steps and temperature steps keep the six runs short.
    krv::RunParameters p;
    p.mcs = 20;
    p.tmax = 5;
    p.ntsteps = 10;
    p.mins = 3;
    struct Case {
        const char* name;
        EngineRun fast;
        EngineRun literal;
        double tmin;
    };
    // The third case sets tmin 5.5 above tmax 5, which the name calls a run with no temperature.
    const Case cases[] = {{"spmc", &krv::runSpmc, &krv::literal::runSpmc, 0.0},
                          {"sc", &krv::runSc, &krv::literal::runSc, 0.0},
                          {"spmc, no temperature", &krv::runSpmc, &krv::literal::runSpmc, 5.5}};
    // p is shared across the cases; only tmin changes between them.
    for (const Case& c : cases) {
        p.tmin = c.tmin;
        EXPECT_EQ(randAfter(c.fast, p, dir.path("m.txt"), dir.path("f.txt")),
                  randAfter(c.literal, p, dir.path("m.txt"), dir.path("l.txt")))
            << c.name;
        // The files each engine appended to must match byte for byte, as well as the generator
        // state.
        EXPECT_EQ(krvtest::readFile(dir.path("f.txt")), krvtest::readFile(dir.path("l.txt")))
            << c.name;
    }
}

}  // namespace
