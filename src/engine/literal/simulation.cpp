/*
 * Runs a Potts-model clustering over a range of temperatures on shared matrices. vicini marks
 * neighbours, nn holds the bonds of the current sweep, and corr holds first the pair counts and
 * then the thresholded links. For each temperature, temperatureLoop reseeds std::rand with 42,
 * draws a start configuration, runs MCS - 1 Swendsen-Wang sweeps, turns the counts into links and
 * labels their components, then records each point's label and hands the cluster sizes to the
 * hooks. Simulation writes those sizes, then a "[Results 2]" line and one line of labels per
 * point.
 */
#include "engine/literal/simulation.h"

#include <cmath>
#include <cstdlib>

#include "engine/line_file.h"
#include "engine/literal/labelling.h"
#include "engine/number_format.h"
#include "engine/temperature_step.h"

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
    long n;  // NP as the row stride
    std::vector<int> Config;
    std::vector<int> spins;
    std::vector<int> cluster;
    std::vector<int> cluspi;

    // i is promoted to long through n, so the product does not overflow int.
    long at(int i, int j) const { return i * n + j; }

    // Steps 5 and 6.
    void initialConfiguration() {
        for (long e = 0; e < n * n; ++e) m.corr[e] = 0;
        Config.assign(static_cast<std::size_t>(in.NP), 0);
        for (int i = 0; i < in.NP; ++i) Config[i] = spinDraw(in.Q);
        for (int i = 0; i < in.NP; ++i) {
            for (int j = i; j < in.NP; ++j) {
                if (m.vicini[at(i, j)] && Config[i] == Config[j]) {
                    m.corr[at(i, j)] = 1;
                    m.corr[at(j, i)] = 1;
                }
            }
        }
    }

    // Step 7b.
    void activateBonds(double T) {
        const double a = in.durchabst;
        for (int i = 0; i < in.NP - 1; ++i) {
            for (int j = i + 1; j < in.NP; ++j) {
                if (m.nn[at(i, j)] && spins[i] == spins[j]) {
                    // A draw is taken only for a surviving bond between equal spins, so the rand
                    // sequence depends on the bond pattern.
                    double z = uniformDraw();
                    double d = (*in.abst)[i].at(j);
                    // Worked case: with d equal to a, K = 1 and T = 1, J = exp(-0.5) ≈ 0.607 and p
                    // ≈ 0.455, so the bond survives when the draw is at most 0.455.
                    double J = std::exp(d * d / (-2 * a * a)) / in.K;
                    double p = 1 - std::exp(-J / T);
                    if (z > p) {
                        m.nn[at(i, j)] = false;
                        m.nn[at(j, i)] = false;
                    }
                }
                // Bonds between unequal spins are always dropped, without a draw.
                if (m.nn[at(i, j)] && spins[i] != spins[j]) {
                    m.nn[at(i, j)] = false;
                    m.nn[at(j, i)] = false;
                }
            }
        }
    }

    // Steps 7a to 7f: one Swendsen-Wang update and the pair counters.
    void sweep(double T) {
        spins = Config;
        for (long e = 0; e < n * n; ++e) m.nn[e] = m.vicini[e];
        activateBonds(T);
        for (int i = 0; i < in.NP; ++i) m.nn[at(i, i)] = true;
        int NC = labelComponents(m.nn, in.NP, cluster);
        // Labels index cluspi directly: entries 1..NC each get a fresh random spin, and entry 0
        // stays 0.
        cluspi.assign(static_cast<std::size_t>(NC) + 1, 0);
        for (int d = 1; d <= NC; ++d) cluspi[d] = spinDraw(in.Q);
        for (int i = 0; i < in.NP; ++i) spins[i] = cluspi[cluster[i]];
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

    // Step 8. The divisor is MCS although MCS - 1 sweeps ran.
    void threshold() {
        for (int i = 0; i < in.NP; ++i) {
            for (int j = i; j < in.NP; ++j) {
                // Worked case: MCS = 20 and a count of 15 give u = 0.75, which is linked when
                // schwelle is 0.5.
                double u = static_cast<double>(m.corr[at(i, j)]) / in.MCS;
                std::int32_t linked = u > in.schwelle ? 1 : 0;
                m.corr[at(i, j)] = linked;
                m.corr[at(j, i)] = linked;
            }
        }
        for (int i = 0; i < in.NP; ++i) m.corr[at(i, i)] = 1;
    }
};

}  // namespace

double temperatureLoop(const SimulationInput& in, const SimulationMatrices& matrices,
                       StopRule rule, LabelHistory& whichcluster, TemperatureHooks& hooks,
                       RunObserver& observer) {
    int NNC = 0;
    int progressCount = 1;
    // T runs while it is at most Tmax plus a hundredth of a step, which absorbs drift from the
    // repeated additions. Lowering Tmax to the current T ends the loop after this temperature.
    double Tmax = 5.0;
    Sweep state{in, matrices, in.NP, {}, {}, {}, {}};
    std::vector<int> ccluster;
    // When the step stalls, the loop body never runs and 5.0 comes back.
    const bool stalls = temperatureStepStalls(in.Tmin, in.deltaT);

    for (double T = in.Tmin; !stalls && T <= Tmax + in.deltaT / 100; T = T + in.deltaT) {
        observer.progress(progressCount);
        ++progressCount;
        // The hook gets the count already advanced, which is the one the next temperature reports.
        hooks.temperatureStarted(T, progressCount);

        // Reseeding makes every temperature start from the same random sequence.
        std::srand(42);
        state.initialConfiguration();
        for (int sweep = 1; sweep < in.MCS; ++sweep) state.sweep(T);
        state.threshold();
        labelComponents(matrices.corr, in.NP, ccluster);

        // Step 10.
        for (int i = 0; i < in.NP; ++i) {
            whichcluster[i].push_back(ccluster[i]);
            // NNC only grows across temperatures, so sizes keeps an entry, 0 if empty, for every
            // label seen so far. For example, 4 clusters at one temperature and 2 at the next
            // still give 4 sizes.
            if (ccluster[i] > NNC) NNC = ccluster[i];
        }
        std::vector<int> sizes(static_cast<std::size_t>(NNC), 0);
        for (int i = 0; i < in.NP; ++i) ++sizes[ccluster[i] - 1];
        int maxgrossi = 0;
        for (int size : sizes) {
            if (size > maxgrossi) maxgrossi = size;
        }
        hooks.sizesComputed(T, sizes);

        // Step 11.
        if (in.minsize - rule.sizeMargin > maxgrossi || maxgrossi <= rule.smallestSize) {
            Tmax = T;
        }
    }
    observer.progress(in.NTsteps);
    return Tmax;
}

namespace {

class SizeLines : public TemperatureHooks {
public:
    explicit SizeLines(AppendFile& file) : file_(file) {}
    void sizesComputed(double T, const std::vector<int>& sizes) override {
        const std::string temperature = formatG(T);
        for (int size : sizes) file_.writeLine(temperature + " " + std::to_string(size));
    }

private:
    AppendFile& file_;
};

}  // namespace

double Simulation(const SimulationInput& in, const std::string& outputfile_exp,
                  RunObserver& observer) {
    LabelHistory whichcluster(static_cast<std::size_t>(in.NP));
    AppendFile file(outputfile_exp);
    SizeLines hooks(file);
    double Tmax = temperatureLoop(in, spmcMatrices().matrices(), spmcStopRule, whichcluster,
                                  hooks, observer);
    file.writeLine("[Results 2]");
    for (const std::vector<int>& labels : whichcluster) {
        std::string line;
        for (int label : labels) {
            line += std::to_string(label);
            line += ' ';
        }
        file.writeLine(line);
    }
    return Tmax;
}

}  // namespace krv::literal
