/*
 * Steps T upward from Tmin by deltaT. At each step it records every point's cluster label in
 * whichcluster, counts the cluster sizes and hands them to the hooks. Tmax starts at 5.0 and drops
 * to the current T once the largest cluster is too small, which ends the loop after that step.
 */
#include "temperature_loop.h"

#include "temperature_step.h"

namespace krv {

double temperatureLoop(const LoopSettings& settings, TemperatureClusters& clusters, StopRule rule,
                       LabelHistory& whichcluster, TemperatureHooks& hooks,
                       RunObserver& observer) {
    int NNC = 0;
    int progressCount = 1;
    double Tmax = 5.0;
    const int NP = settings.NP;
    std::vector<int> ccluster;
    const bool stalls = temperatureStepStalls(settings.Tmin, settings.deltaT);

    // The deltaT/100 slack keeps a last step that rounding puts just above Tmax; when the step
    // stalls, the loop runs no step at all.
    for (double T = settings.Tmin; !stalls && T <= Tmax + settings.deltaT / 100;
         T = T + settings.deltaT) {
        observer.progress(progressCount);
        ++progressCount;
        hooks.temperatureStarted(T, progressCount);

        clusters.clustersAt(T, ccluster);

        for (int i = 0; i < NP; ++i) {
            whichcluster[i].push_back(ccluster[i]);
            if (ccluster[i] > NNC) NNC = ccluster[i];
        }
        std::vector<int> sizes(static_cast<std::size_t>(NNC), 0);
        // Labels are 1-based. NNC is the largest label seen so far, so labels absent at this step
        // count zero.
        for (int i = 0; i < NP; ++i) ++sizes[ccluster[i] - 1];
        int maxgrossi = 0;
        for (int size : sizes) {
            if (size > maxgrossi) maxgrossi = size;
        }
        if (!hooks.sizesComputed(T, sizes)) return Tmax;

        if (settings.minsize - rule.sizeMargin > maxgrossi || maxgrossi <= rule.smallestSize) {
            Tmax = T;
        }
    }
    observer.progress(settings.NTsteps);
    return Tmax;
}

}  // namespace krv
