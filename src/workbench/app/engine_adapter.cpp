/*
 * Passes the clustering engine's progress to the main window. Progress moves the gauge and status
 * sets the label. Each change is drawn at once: only pending UI events are handled, so no user
 * command starts mid-run. makeRunParameters packs the ten form values in field order.
 */
#include "engine_adapter.h"

#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

namespace krv {

void repaintNow() {
    // Commands called outside a running loop (as tests call them) get one
    // for the moment.
    wxEventLoopGuarantor loopForNow;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop && !loop->IsYielding()) loop->YieldFor(wxEVT_CATEGORY_UI);
}

void GaugeLabelObserver::progress(int value) {
    // A missing gauge or a value outside 0..range is ignored; with range 20, a value of 21 is
    // dropped.
    if (!gauge_ || value < 0 || value > gauge_->GetRange()) return;
    const bool moves = value != gauge_->GetValue();
    gauge_->SetValue(value);
    // Repainting only on a real change keeps repeated equal values from yielding every time.
    if (moves) repaintNow();
}

void GaugeLabelObserver::status(const char* text) {
    if (!label_) return;
    label_->SetLabel(wxString::FromUTF8(text));
    repaintNow();
}

RunParameters makeRunParameters(int knear, int mins, int stabmin, int q, int mcs,
                                double schwelle, double tmin, double tmax, int ntsteps,
                                double deltaTmin) {
    return RunParameters{knear, mins, stabmin, q, mcs, schwelle, tmin, tmax, ntsteps, deltaTmin};
}

}  // namespace krv
