// Pieces shared by the wx adapters of both clustering methods.
#pragma once

#include "engine/engine.h"

class wxGauge;
class wxStaticText;

namespace krv {

// Forwards a run's progress to the progress bar (values outside 0..range are
// not applied) and its status texts to the label (may be null). Both repaint
// at once: a run processes no events until it returns.
class GaugeLabelObserver : public RunObserver {
public:
    GaugeLabelObserver(wxGauge* gauge, wxStaticText* label) : gauge_(gauge), label_(label) {}
    void progress(int value) override;
    void status(const char* text) override;

private:
    wxGauge* gauge_;
    wxStaticText* label_;
};

// The box for a matrix of more than maxindex lines, then the end of the
// process with status 1.
[[noreturn]] void exitTooManyPoints(long lines);

// The run parameters from the adapters' arguments (toleranz stays 5 unless set).
RunParameters makeRunParameters(int knear, int mins, int stabmin, int q, int mcs,
                                double schwelle, double tmin, double tmax, int ntsteps,
                                double deltaTmin);

}  // namespace krv
