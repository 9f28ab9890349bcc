// Pieces shared by the wx adapters of both clustering methods.
#pragma once

#include "engine.h"

class wxGauge;
class wxStaticText;

namespace krv {

// Forwards a run's progress to the progress bar (values outside 0..range are
// not applied) and its status texts to the label (may be null), and lets
// each change be painted.
class GaugeLabelObserver : public RunObserver {
public:
    GaugeLabelObserver(wxGauge* gauge, wxStaticText* label) : gauge_(gauge), label_(label) {}
    void progress(int value) override;
    void status(const char* text) override;

private:
    wxGauge* gauge_;
    wxStaticText* label_;
};

// Paints what is waiting to be painted, and processes size and move events,
// while a run holds the one thread. User input stays queued until the
// command that started the run has returned, so no other command can start.
void repaintNow();

// The run parameters from the adapters' arguments (toleranz stays 5 unless set).
RunParameters makeRunParameters(int knear, int mins, int stabmin, int q, int mcs,
                                double schwelle, double tmin, double tmax, int ntsteps,
                                double deltaTmin);

}  // namespace krv
