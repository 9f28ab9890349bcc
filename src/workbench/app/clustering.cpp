// The SPMC entry of the Start command.
#include "clustering.h"

#include "engine_adapter.h"

// Packs the ten form values into one parameter set and runs SPMC on the given matrix and
// experiment files, with progress on the gauge and status in the label; the run's report is
// returned as is.
krv::RunReport ClusteringAlgorithm(int m_knear_int, int m_mins_int, int m_stabmin_int,
                                   int m_Q_int, int m_MCS_int, double m_schwelle_double,
                                   double m_Tmin_double, double m_Tmax_double, int m_NTsteps_int,
                                   double m_deltaTmin_double, const char* p_MatrixPath,
                                   const char* p_ExperimentPath, wxGauge* gauge,
                                   wxStaticText* message) {
    // The compiler cannot catch a swap of two adjacent ints or doubles here, so the order must
    // match makeRunParameters.
    krv::RunParameters params = krv::makeRunParameters(
        m_knear_int, m_mins_int, m_stabmin_int, m_Q_int, m_MCS_int, m_schwelle_double,
        m_Tmin_double, m_Tmax_double, m_NTsteps_int, m_deltaTmin_double);
    krv::GaugeLabelObserver observer(gauge, message);
    return krv::runSpmc(params, p_MatrixPath, p_ExperimentPath, observer);
}
