// The working matrices of one clustering method: flat NP*NP matrices
// (row-major, stride NP) in process-wide arrays sized for maxindex points.
// They are allocated on first use and reused by every run; SPMC and SC each
// keep their own set.
#pragma once

#include <cstdint>
#include <memory>

namespace krv::literal {

// A view of the three matrices the simulation works on.
struct SimulationMatrices {
    const bool* vicini;   // the neighbourhood graph; only read
    bool* nn;             // the bonds of the current sweep
    std::int32_t* corr;   // pair counters, then the 0/1 correlation matrix
};

class MatrixSet {
public:
    // Allocates the arrays the first time; later calls reuse them.
    void allocate();
    bool* vicini() { return vicini_.get(); }
    SimulationMatrices matrices() { return {vicini_.get(), nn_.get(), corr_.get()}; }

private:
    std::unique_ptr<bool[]> vicini_;
    std::unique_ptr<bool[]> nn_;
    // 32-bit counters: a pair can count up to MCS, which may exceed 32767.
    std::unique_ptr<std::int32_t[]> corr_;
};

// The SPMC run's set (Vicini1, NN1, Corr), allocated on first call.
MatrixSet& spmcMatrices();

}  // namespace krv::literal
