/*
 * Links the engine to the wx window: progress goes to a gauge and status text to a label. It also
 * reports too many points and exits, and packs form values into RunParameters.
 */
#include "engine_adapter.h"

#include "message_box.h"

#include <wx/gauge.h>
#include <wx/stattext.h>

#include <cstdlib>

namespace krv {

void GaugeLabelObserver::progress(int value) {
    // With no gauge, or with a value outside 0..range, nothing is shown.
    if (!gauge_ || value < 0 || value > gauge_->GetRange()) return;
    gauge_->SetValue(value);
    gauge_->Update();
}

void GaugeLabelObserver::status(const char* text) {
    if (!label_) return;
    label_->SetLabel(wxString::FromUTF8(text));
    label_->Update();
}

void exitTooManyPoints(long lines) {
    showMessage(wxString::FromUTF8(tooManyPointsMessage(lines).c_str()));
    // The process ends with status 1 once the message has been shown.
    std::exit(1);
}

RunParameters makeRunParameters(int knear, int mins, int stabmin, int q, int mcs,
                                double schwelle, double tmin, double tmax, int ntsteps,
                                double deltaTmin) {
    return RunParameters{knear, mins, stabmin, q, mcs, schwelle, tmin, tmax, ntsteps, deltaTmin};
}

}  // namespace krv
