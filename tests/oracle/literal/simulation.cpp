/*
 * A dense Potts-spin simulation. Sweep holds the state of one temperature over the matrices it is
 * given. For each temperature the shared loop asks for, DenseClusters seeds rand, draws an initial
 * configuration, runs MCS - 1 Swendsen-Wang sweeps that count agreeing pairs in corr, thresholds
 * those counts and labels the components. temperatureLoop packs the input into LoopSettings.
 * Simulation adds the SPMC file hooks and the label lines. Sweep writes the nn and corr of its
 * set, so two runs on one set would overwrite each other.
 */
#include "engine/literal/simulation.h"

#include <cmath>
#include <cstdlib>

#include "line_file.h"
#include "spmc_lines.h"
#include "engine/literal/labelling.h"

namespace krv::literal {

namespace {

// A uniform draw in [0, 1], both ends included.
double uniformDraw() { return std::rand() / 2147483647.0; }

// A spin in 0..Q-1 (Q itself only when rand() gives 2147483647).
int spinDraw(int Q) { return static_cast<int>((std::rand() / 2147483647.0) * Q); }

// Everything one temperature works on.
struct Sweep {
    const SimulationInput& in;
    const SimulationMatrices& m;
    // n is a long, so at() computes i * n + j in long.
    long n;  // NP as the row stride
    std::vector<int> Config;
    std::vector<int> spins;
    std::vector<int> cluster;
    std::vector<int> cluspi;

    // For example, with NP = 3, at(2, 1) = 2 * 3 + 1 = 7.
    long at(int i, int j) const { return i * n + j; }

    // Random spins, and the pair counters of the agreeing neighbours.
    void initialConfiguration() {
        // allocate() leaves the arrays uninitialised, so corr is cleared here before any counting.
        for (long e = 0; e < n * n; ++e) m.corr[e] = 0;
        Config.assign(static_cast<std::size_t>(in.NP), 0);
        for (int i = 0; i < in.NP; ++i) Config[i] = spinDraw(in.Q);
        for (int i = 0; i < in.NP; ++i) {
            // The counters start at 1 for neighbours whose initial spins agree and at 0 otherwise.
            for (int j = i; j < in.NP; ++j) {
                if (m.vicini[at(i, j)] && Config[i] == Config[j]) {
                    m.corr[at(i, j)] = 1;
                    m.corr[at(j, i)] = 1;
                }
            }
        }
    }

    // Bonds between agreeing neighbours, each kept with its probability.
    void activateBonds(double T) {
        const double a = in.durchabst;
        for (int i = 0; i < in.NP - 1; ++i) {
            for (int j = i + 1; j < in.NP; ++j) {
                // An agreeing bond survives with p = 1 - exp(-J/T), where J = exp(-d²/(2a²)) / K.
                // For example, with d = a, K = 5 and T = 0.1: J ≈ 0.1213 and p ≈ 0.703.
                if (m.nn[at(i, j)] && spins[i] == spins[j]) {
                    double z = uniformDraw();
                    // at(j) needs j in i's map. buildGraph sets vicini and abstaend together, so
                    // every bond copied from vicini has an entry.
                    double d = (*in.abst)[i].at(j);
                    double J = std::exp(d * d / (-2 * a * a)) / in.K;
                    double p = 1 - std::exp(-J / T);
                    if (z > p) {
                        m.nn[at(i, j)] = false;
                        m.nn[at(j, i)] = false;
                    }
                }
                // Neighbours with different spins always lose their bond.
                if (m.nn[at(i, j)] && spins[i] != spins[j]) {
                    m.nn[at(i, j)] = false;
                    m.nn[at(j, i)] = false;
                }
            }
        }
    }

    // One Swendsen-Wang update and the pair counters.
    void sweep(double T) {
        // Config keeps the previous sweep's spins, and spins is the working copy.
        spins = Config;
        // Each sweep starts again from the full neighbourhood graph.
        for (long e = 0; e < n * n; ++e) m.nn[e] = m.vicini[e];
        activateBonds(T);
        // activateBonds visits only j > i. The diagonal is set afterwards so that the walk labels
        // points left without bonds.
        for (int i = 0; i < in.NP; ++i) m.nn[at(i, i)] = true;
        int NC = labelComponents(m.nn, in.NP, cluster);
        // Entry 0 stays unused because component labels start at 1.
        cluspi.assign(static_cast<std::size_t>(NC) + 1, 0);
        for (int d = 1; d <= NC; ++d) cluspi[d] = spinDraw(in.Q);
        for (int i = 0; i < in.NP; ++i) spins[i] = cluspi[cluster[i]];
        // For i == j both increments hit the same entry. threshold resets the diagonal to 1
        // anyway.
        for (int i = 0; i < in.NP; ++i) {
            for (int j = i; j < in.NP; ++j) {
                if (spins[i] == spins[j]) {
                    ++m.corr[at(i, j)];
                    ++m.corr[at(j, i)];
                }
            }
        }
        Config = spins;
    }

    // Pairs that agreed often enough. The divisor is MCS although MCS - 1
    // sweeps ran.
    void threshold() {
        for (int i = 0; i < in.NP; ++i) {
            for (int j = i; j < in.NP; ++j) {
                // For example, with MCS = 200 and schwelle = 0.5, a count of 101 gives 0.505 and a
                // link, while a count of 100 gives 0.5 and no link.
                double u = static_cast<double>(m.corr[at(i, j)]) / in.MCS;
                std::int32_t linked = u > in.schwelle ? 1 : 0;
                m.corr[at(i, j)] = linked;
                m.corr[at(j, i)] = linked;
            }
        }
        // A set diagonal lets labelComponents label every point, including ones with no links.
        for (int i = 0; i < in.NP; ++i) m.corr[at(i, i)] = 1;
    }
};

}  // namespace

namespace {

// The clusters at one temperature, on the dense matrices.
class DenseClusters : public TemperatureClusters {
public:
    DenseClusters(const SimulationInput& in, const SimulationMatrices& matrices)
        : matrices_(matrices), state_{in, matrices, in.NP, {}, {}, {}, {}} {}

    void clustersAt(double T, std::vector<int>& ccluster) override {
        // Reseeding makes every temperature start from the same random sequence.
        std::srand(42);
        state_.initialConfiguration();
        // This runs sweeps 1..MCS-1. With MCS ≤ 1 no sweep runs and the initial counters are
        // thresholded.
        for (int sweep = 1; sweep < state_.in.MCS; ++sweep) state_.sweep(T);
        state_.threshold();
        // ccluster receives one component label per point, read from the thresholded corr.
        labelComponents(matrices_.corr, state_.in.NP, ccluster);
    }

private:
    const SimulationMatrices& matrices_;
    Sweep state_;
};

}  // namespace

double temperatureLoop(const SimulationInput& in, const SimulationMatrices& matrices,
                       StopRule rule, LabelHistory& whichcluster, TemperatureHooks& hooks,
                       RunObserver& observer) {
    DenseClusters clusters(in, matrices);
    const LoopSettings settings{in.Tmin, in.deltaT, in.NP, in.minsize, in.NTsteps};
    return krv::temperatureLoop(settings, clusters, rule, whichcluster, hooks, observer);
}

double Simulation(const SimulationInput& in, const std::string& outputfile_exp,
                  RunObserver& observer) {
    // One empty list per point, as the shared loop requires.
    LabelHistory whichcluster(static_cast<std::size_t>(in.NP));
    AppendFile file(outputfile_exp);
    SizeLines hooks(file);
    double Tmax = temperatureLoop(in, spmcMatrices().matrices(), spmcStopRule, whichcluster,
                                  hooks, observer);
    // The label lines are appended only after every temperature has run.
    writeLabelLines(file, whichcluster);
    return Tmax;
}

}  // namespace krv::literal
