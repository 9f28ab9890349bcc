// Where the experiment in the main window stands: the seven workflow flags
// and the method of the last Save or Open. Without any window: the commands
// of the main window change them only through the transitions below, each
// named after the step of the command that takes it.
#pragma once

#include <optional>

#include "experiment_header.h"

namespace krv {

struct WorkflowFlags {
    bool m_Flag_LoadMatrix = false;            // a matrix path is present
    bool m_Flag_SaveExperiment = false;        // saved since the last run or found edit
    bool m_Flag_CompleteCalculations = false;  // results exist for the experiment in the form
    int m_ParameterAenderung = 0;              // the last modified check: 0, 1 or 2
    bool m_MatrixOK = false;                   // the matrix counts as valid
    bool m_MatrixChecked = false;              // the path in the form checked since it changed
    int m_NumberOfRows = 0;                    // lines of the matrix the check read last
    // The method the saved or opened header announces: Start takes a switch
    // away from it for an edit.
    Method m_SavedMethod = Method::Spmc;

    // Load matrix: the next Save checks the matrix again, whether or not a
    // file is then chosen; a chosen one is present.
    void loadMatrixBegins() { m_MatrixChecked = false; }
    void matrixChosen() { m_Flag_LoadMatrix = true; }
    // Any other change of the matrix path field (typed, pasted, put in by
    // New or Open): the next Save checks the path it then holds, like a
    // newly loaded one, and until then no run takes it.
    void matrixPathChanged() { m_MatrixChecked = false; }

    // The matrix check: no rows until it has counted them.
    void matrixCheckBegins() { m_NumberOfRows = 0; }
    void matrixRowsCounted(long rows);

    // Save: whether the form holds a matrix path; the check's verdict, which
    // holds until the next Load matrix; the save dialog; the written header;
    // and the end that every Save reaches.
    void saveBegins(bool matrixPathPresent) { m_Flag_LoadMatrix = matrixPathPresent; }
    void matrixChecked(bool valid);
    void saveDialogOpens() { m_Flag_SaveExperiment = false; }
    void saved(Method method);
    void saveEnds();

    // New and Open: results exist after Open only.
    void newExperiment() { m_Flag_CompleteCalculations = false; }
    void opened(std::optional<Method> announced);

    // Start: takes the form's modified check (0, 1 or 2) while the
    // experiment is not saved, and a switch of the method while it is; true
    // when either finds an edit, after which results need a new Save and run.
    bool startFindsEdits(int modifiedCheck, Method chosen);
    // Either way the next run needs a new Save, which empties the file.
    void runEnds(bool completed);

    bool operator==(const WorkflowFlags& other) const;
};

}  // namespace krv
