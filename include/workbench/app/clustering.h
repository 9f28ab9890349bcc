// Engine entries called by the Start command. Thin adapters over the engine
// core (engine/engine.h) that drive the main window's progress bar and label.
// They show nothing themselves: a run that did not complete says why in its
// report, and the caller tells the user.
#pragma once

#include "engine.h"

class wxGauge;
class wxStaticText;

krv::RunReport ClusteringAlgorithm(int m_knear_int, int m_mins_int, int m_stabmin_int,
                                   int m_Q_int, int m_MCS_int, double m_schwelle_double,
                                   double m_Tmin_double, double m_Tmax_double, int m_NTsteps_int,
                                   double m_deltaTmin_double, const char* p_MatrixPath,
                                   const char* p_ExperimentPath, wxGauge* gauge,
                                   wxStaticText* message);

krv::RunReport SequentalClusteringAlgorithm(int m_knear_int, int m_mins_int, int m_stabmin_int,
                                            int m_Q_int, int m_MCS_int, double m_schwelle_double,
                                            double m_Tmin_double, double m_Tmax_double,
                                            int m_NTsteps_int, double m_deltaTmin_double,
                                            const char* p_MatrixPath,
                                            const char* p_ExperimentPath, wxGauge* sc_gauge,
                                            double m_Toleranz_double);

