// The workflow flags' transitions, without a window: each one changes what
// its step of a command changes and leaves every other flag as it was, from
// a fresh window and from one where every flag is set.
#include "workflow_flags.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <ostream>

namespace krv {

// Found by the test's messages beside the type.
void PrintTo(const WorkflowFlags& f, std::ostream* os) {
    *os << "{load " << f.m_Flag_LoadMatrix << ", saved " << f.m_Flag_SaveExperiment << ", complete "
        << f.m_Flag_CompleteCalculations << ", aenderung " << f.m_ParameterAenderung << ", ok "
        << f.m_MatrixOK << ", checked " << f.m_MatrixChecked << ", rows " << f.m_NumberOfRows
        << ", saved method " << (f.m_SavedMethod == Method::Sc ? "SC" : "SPMC") << "}";
}

}  // namespace krv

namespace {

using krv::Method;
using krv::WorkflowFlags;

// Every flag set, and the method the other one than at start.
WorkflowFlags busy() {
    // Every field here differs from a fresh WorkflowFlags: three flags true, m_ParameterAenderung
    // 2, 16 rows and Sc instead of the fresh Spmc. A transition that leaves a field alone
    // therefore shows it unchanged, and one that writes it shows the new value.
    WorkflowFlags f;
    f.m_Flag_LoadMatrix = f.m_Flag_SaveExperiment = f.m_Flag_CompleteCalculations = true;
    f.m_ParameterAenderung = 2;
    f.m_MatrixOK = f.m_MatrixChecked = true;
    f.m_NumberOfRows = 16;
    f.m_SavedMethod = Method::Sc;
    return f;
}

// Takes the state by value, so a const start such as kFresh or busy() is never changed; the row
// gets the edited copy.
WorkflowFlags with(WorkflowFlags f, const std::function<void(WorkflowFlags&)>& change) {
    change(f);
    return f;
}

// One row of the table: the state expected after taking the transition once from a fresh state and
// once from busyStart, plus what it returns from each.
struct Transition {
    const char* name;
    // Takes the transition; what it returns, if anything.
    std::function<std::optional<bool>(WorkflowFlags&)> take;
    WorkflowFlags fromFresh;
    WorkflowFlags fromBusy;
    std::optional<bool> returnsFromFresh = std::nullopt;
    std::optional<bool> returnsFromBusy = std::nullopt;
    // Most rows start from busy(); the Start rows start from kSavedBusy, where no edit is pending.
    WorkflowFlags busyStart = busy();  // the busy state it starts from
};

// Wraps a transition that returns nothing so that every row has the same signature. Its nullopt
// matches the default returnsFrom fields, so these rows pass the return check.
template <typename F>
std::function<std::optional<bool>(WorkflowFlags&)> step(F f) {
    return [f](WorkflowFlags& flags) -> std::optional<bool> {
        f(flags);
        return std::nullopt;
    };
}

// Default-constructed, the all-cleared state that StartCleared pins down.
const WorkflowFlags kFresh;
// Everything from busy() but m_ParameterAenderung, set to 0, so a Start finds no edit unless the
// method differs.
const WorkflowFlags kSavedBusy = with(busy(), [](WorkflowFlags& f) { f.m_ParameterAenderung = 0; });

// Each expected state names only the fields the transition writes; an expectation equal to busy()
// means the transition writes only values busy already holds. MatrixRowsCountedBeyondAnInt passes
// LONG_MAX and expects INT_MAX, so counts past int's range are held at INT_MAX.
const Transition kTransitions[] = {
    {"LoadMatrixBegins", step([](WorkflowFlags& f) { f.loadMatrixBegins(); }), kFresh,
     with(busy(), [](WorkflowFlags& f) { f.m_MatrixChecked = false; })},
    {"MatrixChosen", step([](WorkflowFlags& f) { f.matrixChosen(); }),
     with(kFresh, [](WorkflowFlags& f) { f.m_Flag_LoadMatrix = true; }), busy()},
    {"MatrixPathChanged", step([](WorkflowFlags& f) { f.matrixPathChanged(); }), kFresh,
     with(busy(), [](WorkflowFlags& f) { f.m_MatrixChecked = false; })},
    {"MatrixCheckBegins", step([](WorkflowFlags& f) { f.matrixCheckBegins(); }), kFresh,
     with(busy(), [](WorkflowFlags& f) { f.m_NumberOfRows = 0; })},
    {"MatrixRowsCounted", step([](WorkflowFlags& f) { f.matrixRowsCounted(5001); }),
     with(kFresh, [](WorkflowFlags& f) { f.m_NumberOfRows = 5001; }),
     with(busy(), [](WorkflowFlags& f) { f.m_NumberOfRows = 5001; })},
    {"MatrixRowsCountedBeyondAnInt", step([](WorkflowFlags& f) { f.matrixRowsCounted(LONG_MAX); }),
     with(kFresh, [](WorkflowFlags& f) { f.m_NumberOfRows = INT_MAX; }),
     with(busy(), [](WorkflowFlags& f) { f.m_NumberOfRows = INT_MAX; })},
    {"SaveBeginsWithoutAMatrixPath", step([](WorkflowFlags& f) { f.saveBegins(false); }), kFresh,
     with(busy(), [](WorkflowFlags& f) { f.m_Flag_LoadMatrix = false; })},
    {"SaveBeginsWithAMatrixPath", step([](WorkflowFlags& f) { f.saveBegins(true); }),
     with(kFresh, [](WorkflowFlags& f) { f.m_Flag_LoadMatrix = true; }), busy()},
    {"MatrixCheckedValid", step([](WorkflowFlags& f) { f.matrixChecked(true); }),
     with(kFresh, [](WorkflowFlags& f) { f.m_MatrixOK = f.m_MatrixChecked = true; }), busy()},
    {"MatrixCheckedNotValid", step([](WorkflowFlags& f) { f.matrixChecked(false); }),
     with(kFresh, [](WorkflowFlags& f) { f.m_MatrixChecked = true; }),
     with(busy(), [](WorkflowFlags& f) { f.m_MatrixOK = false; })},
    {"SaveDialogOpens", step([](WorkflowFlags& f) { f.saveDialogOpens(); }), kFresh,
     with(busy(), [](WorkflowFlags& f) { f.m_Flag_SaveExperiment = false; })},
    {"SavedAsSpmc", step([](WorkflowFlags& f) { f.saved(Method::Spmc); }),
     with(kFresh, [](WorkflowFlags& f) { f.m_Flag_SaveExperiment = true; }),
     with(busy(), [](WorkflowFlags& f) { f.m_SavedMethod = Method::Spmc; })},
    {"SavedAsSc", step([](WorkflowFlags& f) { f.saved(Method::Sc); }),
     with(kFresh, [](WorkflowFlags& f) {
         // From fresh, saving as Sc both marks the experiment saved and records Sc; busy already
         // holds both, so it stays equal to busy().
         f.m_Flag_SaveExperiment = true;
         f.m_SavedMethod = Method::Sc;
     }),
     busy()},
    {"SaveEnds", step([](WorkflowFlags& f) { f.saveEnds(); }), kFresh,
     with(busy(), [](WorkflowFlags& f) {
         // SaveEnds clears completion and any pending edit; a fresh state already has both
         // cleared.
         f.m_Flag_CompleteCalculations = false;
         f.m_ParameterAenderung = 0;
     })},
    {"NewExperiment", step([](WorkflowFlags& f) { f.newExperiment(); }), kFresh,
     with(busy(), [](WorkflowFlags& f) { f.m_Flag_CompleteCalculations = false; })},
    {"OpenedWithoutAMethod", step([](WorkflowFlags& f) { f.opened(std::nullopt); }),
     with(kFresh, [](WorkflowFlags& f) { f.m_Flag_CompleteCalculations = true; }), busy()},
    {"OpenedAsSc", step([](WorkflowFlags& f) { f.opened(Method::Sc); }),
     with(kFresh, [](WorkflowFlags& f) {
         // Opening as Sc marks the calculations complete and records Sc; opening as Spmc from busy
         // only switches the method back.
         f.m_Flag_CompleteCalculations = true;
         f.m_SavedMethod = Method::Sc;
     }),
     busy()},
    {"OpenedAsSpmc", step([](WorkflowFlags& f) { f.opened(Method::Spmc); }),
     with(kFresh, [](WorkflowFlags& f) { f.m_Flag_CompleteCalculations = true; }),
     with(busy(), [](WorkflowFlags& f) { f.m_SavedMethod = Method::Spmc; })},
    // Not saved (fresh): the modified check decides. Saved, as every Save
    // leaves the form's edits (busy, no edit found): only a switch of the
    // method counts.
    {"StartWithoutEdits",
     [](WorkflowFlags& f) -> std::optional<bool> { return f.startFindsEdits(0, Method::Sc); }, kFresh,
     kSavedBusy, false, false, kSavedBusy},
    {"StartAfterAParameterEdit",
     [](WorkflowFlags& f) -> std::optional<bool> { return f.startFindsEdits(1, Method::Sc); },
     with(kFresh, [](WorkflowFlags& f) { f.m_ParameterAenderung = 1; }), kSavedBusy, true, false,
     kSavedBusy},
    {"StartAfterAMatrixPathEdit",
     [](WorkflowFlags& f) -> std::optional<bool> { return f.startFindsEdits(2, Method::Sc); },
     with(kFresh, [](WorkflowFlags& f) { f.m_ParameterAenderung = 2; }), kSavedBusy, true, false,
     kSavedBusy},
    {"StartAfterAMethodSwitch",
     [](WorkflowFlags& f) -> std::optional<bool> { return f.startFindsEdits(0, Method::Spmc); },
     kFresh,
     with(kSavedBusy, [](WorkflowFlags& f) {
         // Against the saved Sc, asking for Spmc returns true, records a parameter edit and drops
         // both the completed and saved flags; from fresh the same call returns false.
         f.m_ParameterAenderung = 1;
         f.m_Flag_CompleteCalculations = f.m_Flag_SaveExperiment = false;
     }),
     false, true, kSavedBusy},
    {"RunCompleted", step([](WorkflowFlags& f) { f.runEnds(true); }),
     with(kFresh, [](WorkflowFlags& f) { f.m_Flag_CompleteCalculations = true; }),
     with(busy(), [](WorkflowFlags& f) { f.m_Flag_SaveExperiment = false; })},
    {"RunStopped", step([](WorkflowFlags& f) { f.runEnds(false); }), kFresh,
     with(busy(), [](WorkflowFlags& f) {
         // A stopped run clears both saved and complete, while a completed run sets complete and
         // clears only saved.
         f.m_Flag_SaveExperiment = f.m_Flag_CompleteCalculations = false;
     })},
};

// These defaults are the baseline that every fromFresh expectation is built on.
TEST(WorkflowFlags, StartCleared) {
    const WorkflowFlags f;
    EXPECT_FALSE(f.m_Flag_LoadMatrix || f.m_Flag_SaveExperiment || f.m_Flag_CompleteCalculations ||
                 f.m_MatrixOK || f.m_MatrixChecked);
    EXPECT_EQ(f.m_ParameterAenderung, 0);
    EXPECT_EQ(f.m_NumberOfRows, 0);
    EXPECT_EQ(f.m_SavedMethod, Method::Spmc);
}

// Each row is taken twice on separate objects, so the fresh and busy outcomes cannot affect each
// other. The whole-object EXPECT_EQ prints through the PrintTo above.
TEST(WorkflowFlags, EachTransitionChangesOnlyItsFlags) {
    for (const Transition& t : kTransitions) {
        SCOPED_TRACE(t.name);
        WorkflowFlags fresh;
        EXPECT_EQ(t.take(fresh), t.returnsFromFresh);
        EXPECT_EQ(fresh, t.fromFresh);
        WorkflowFlags set = t.busyStart;
        EXPECT_EQ(t.take(set), t.returnsFromBusy);
        EXPECT_EQ(set, t.fromBusy);
    }
}

}  // namespace
