/*
 * Holds the workbench's form state as plain flags and moves it through a session's events: a
 * matrix counted and checked, an experiment saved or opened, a run started and ended.
 * startFindsEdits uses the save flag and the saved method to decide whether a new save is needed,
 * as the window's Start handler does.
 */
#include "workflow_flags.h"

#include <climits>
#include <tuple>

namespace krv {

void WorkflowFlags::matrixRowsCounted(long rows) {
    // Clamps to int: 3000000000 rows are stored as INT_MAX.
    m_NumberOfRows = rows > INT_MAX ? INT_MAX : static_cast<int>(rows);
}

void WorkflowFlags::matrixChecked(bool valid) {
    m_MatrixOK = valid;
    m_MatrixChecked = true;
}

void WorkflowFlags::saved(Method method) {
    m_Flag_SaveExperiment = true;
    m_SavedMethod = method;
}

void WorkflowFlags::saveEnds() {
    m_Flag_CompleteCalculations = false;
    m_ParameterAenderung = 0;
}

void WorkflowFlags::opened(std::optional<Method> announced) {
    if (announced) m_SavedMethod = *announced;
    m_Flag_CompleteCalculations = true;
}

bool WorkflowFlags::startFindsEdits(int modifiedCheck, Method chosen) {
    if (!m_Flag_SaveExperiment)
        m_ParameterAenderung = modifiedCheck;
    else if (chosen != m_SavedMethod)
        m_ParameterAenderung = 1;  // the header announces the other method's results
    // Only codes 1 and 2 force a new save; any other code leaves the flags untouched.
    if (m_ParameterAenderung != 1 && m_ParameterAenderung != 2) return false;
    m_Flag_CompleteCalculations = false;
    m_Flag_SaveExperiment = false;
    return true;
}

void WorkflowFlags::runEnds(bool completed) {
    m_Flag_SaveExperiment = false;
    m_Flag_CompleteCalculations = completed;
}

bool WorkflowFlags::operator==(const WorkflowFlags& o) const {
    const auto all = [](const WorkflowFlags& f) {
        return std::tie(f.m_Flag_LoadMatrix, f.m_Flag_SaveExperiment, f.m_Flag_CompleteCalculations,
                        f.m_ParameterAenderung, f.m_MatrixOK, f.m_MatrixChecked, f.m_NumberOfRows,
                        f.m_SavedMethod);
    };
    return all(*this) == all(o);
}

}  // namespace krv
