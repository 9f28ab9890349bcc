// Whole runs of the production engine against the literal one (tests/oracle)
// on tiny matrices with parameters taken from the input: both must append the
// same bytes, report the same progress and status, and leave the C library's
// generator in the same state.
#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine.h"
#include "engine/literal/sc_run.h"
#include "engine/literal/spmc_run.h"
#include "engine/support/run_outcome.h"
#include "fuzz/support/fuzz_support.h"

namespace {

using krvtest::Outcome;

// A distance: mostly small, with the values that the neighbour picks treat
// apart (0, the pick limit 1e6 and just above it, negatives, ties).
double entry(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 9)) {
        case 0: return 0.0;
        case 1: return 1e6;
        case 2: return std::nextafter(1e6, 2e6);
        case 3: return -input.ConsumeIntegralInRange(1, 5);
        case 4: return input.ConsumeIntegralInRange(1, 3);  // ties
        default: return input.ConsumeFloatingPointInRange(0.0, 10.0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool spmc = input.ConsumeBool();
    const int n = input.ConsumeIntegralInRange(1, 10);
    krv::RunParameters p;
    p.knear = input.ConsumeIntegralInRange(1, n + 3);
    p.mins = input.ConsumeIntegralInRange(1, n + 2);
    p.stabmin = input.ConsumeIntegralInRange(1, 4);
    p.q = input.ConsumeIntegralInRange(0, 12);  // 0 and 1 only through the driver
    p.mcs = input.ConsumeIntegralInRange(-1, 12);
    static const double thresholds[] = {0.0, 0.2, 0.5, 0.7, 0.9, 1.0};
    p.schwelle = thresholds[input.ConsumeIntegralInRange(0, 5)];
    // Steps of at least 0.05 up to the engine's cap of 5: at most 100 temperatures.
    p.tmin = input.ConsumeIntegralInRange(0, 20) * 0.05;
    p.ntsteps = input.ConsumeIntegralInRange(1, 20);
    p.tmax = p.tmin + p.ntsteps * 0.05 * input.ConsumeIntegralInRange(1, 4);
    p.deltaTmin = input.ConsumeIntegralInRange(1, 10) * 0.01;
    p.toleranz = input.ConsumeIntegralInRange(0, 100);

    std::string text;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            char buffer[32];
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, entry(input));
            text += (j ? " " : "") + std::string(buffer, written.ptr);
        }
        text += '\n';
    }
    const std::string matrix = fuzz::scratchPath("matrix.txt");
    fuzz::writeFile(matrix, text);

    const Outcome literal = krvtest::runEntry(spmc ? krv::literal::runSpmc : krv::literal::runSc, p,
                                              matrix, fuzz::scratchPath("literal.txt"));
    const Outcome fast = krvtest::runEntry(spmc ? krv::runSpmc : krv::runSc, p, matrix,
                                           fuzz::scratchPath("fast.txt"));
    const std::string shown = std::string(spmc ? "SPMC" : "SC") + " k " + std::to_string(p.knear) +
                              " mins " + std::to_string(p.mins) + " q " + std::to_string(p.q) +
                              " mcs " + std::to_string(p.mcs) + " matrix\n" + text;
    FUZZ_CHECK(fast.report.failure == literal.report.failure, shown);
    FUZZ_CHECK(fast.report.lines == literal.report.lines, shown);
    FUZZ_CHECK(fast.file == literal.file, shown);
    FUZZ_CHECK(fast.events == literal.events, shown);
    FUZZ_CHECK(fast.nextDraw == literal.nextDraw, shown);
    return 0;
}
