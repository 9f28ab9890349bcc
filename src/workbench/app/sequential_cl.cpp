// The sequential-clustering entry of the Start command. It writes no status
// texts: the Start command writes them before and after the call.
#include "clustering.h"
#include "engine_adapter.h"

krv::RunReport SequentalClusteringAlgorithm(int m_knear_int, int m_mins_int, int m_stabmin_int,
                                            int m_Q_int, int m_MCS_int, double m_schwelle_double,
                                            double m_Tmin_double, double m_Tmax_double,
                                            int m_NTsteps_int, double m_deltaTmin_double,
                                            const char* p_MatrixPath,
                                            const char* p_ExperimentPath, wxGauge* sc_gauge,
                                            double m_Toleranz_double) {
    krv::RunParameters params = krv::makeRunParameters(
        m_knear_int, m_mins_int, m_stabmin_int, m_Q_int, m_MCS_int, m_schwelle_double,
        m_Tmin_double, m_Tmax_double, m_NTsteps_int, m_deltaTmin_double);
    params.toleranz = m_Toleranz_double;
    krv::GaugeLabelObserver observer(sc_gauge, nullptr);
    return krv::runSc(params, p_MatrixPath, p_ExperimentPath, observer);
}
