// Checks of the parameter form before an experiment is saved or run.
#include "MirsaApp.h"

#include "MirsaMakros.h"
#include "form_numbers.h"

#include <cmath>

namespace {

// Indices into MyFrame::parameterFields().
enum Param { KNEAR, MINS, STABMIN, Q, MCS, SCHWELLE, TMIN, TMAX, NTSTEPS, DELTATMIN, TOLERANZ };

struct Rule {
    const char* label;
    bool integer;
    bool (*outOfRange)(double);
    const char* tail;
};

const char* const kAtLeastOne = "' should be greater or equal 1. ";
const char* const kAboveOne = "' should be greater than 1. ";
const char* const kAboveZero = "' should be greater than 0. ";

const Rule kRules[11] = {
    {KNEAR_LABEL, true, [](double v) { return v < 1; }, kAtLeastOne},
    {MINS_LABEL, true, [](double v) { return v < 1; }, kAtLeastOne},
    {STABMIN_LABEL, true, [](double v) { return v < 1; }, kAtLeastOne},
    {Q_LABEL, true, [](double v) { return v <= 1; }, kAboveOne},
    {MCS_LABEL, true, [](double v) { return v <= 0; }, kAboveZero},
    {SCHWELLE_LABEL, false, [](double v) { return v < 0 || v > 1; }, "' should be between 0 and 1. "},
    {TMIN_LABEL, false, [](double v) { return v < 0; }, "' should be greater or equal 0. "},
    {TMAX_LABEL, false, [](double v) { return v <= 0; }, kAboveZero},
    {NTSTEPS_LABEL, true, [](double v) { return v < 1; }, kAtLeastOne},
    {DELTATMIN_LABEL, false, [](double v) { return v <= 0; }, kAboveZero},
    {TOLERANZ_LABEL, false, [](double v) { return v < 0 || v > 100; }, "' should be between 0 and 100. "},
};

// Smallest temperature step a run may take: the engine simulates up to the
// temperature 5.0, so this bounds a run at about 500,000 temperatures.
const double kMinTemperatureStep = 1e-05;

wxString rangeLine(int param, const char* tail) {
    return wxString("Value '") + kRules[param].label + tail + "\n";
}

}  // namespace

wxString MyFrame::CheckTextCtrlIsEmpty() {
    wxString text;
    const auto fields = parameterFields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i]->GetValue().empty())
            text += wxString("Enter value '") + kRules[i].label + "'\n";
    if (!m_Flag_LoadMatrix)
        text += "Please load a matrix\n";
    return text;
}

wxString MyFrame::CheckTextCtrlIsNumber() {
    const auto fields = parameterFields();
    double value[11];
    bool converted[11];
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string text = fields[i]->GetValue().utf8_string();
        if (kRules[i].integer) {
            const krv::IntConversion c = krv::convertInteger(text);
            value[i] = c.value;
            converted[i] = c.ok;
        } else {
            const krv::RealConversion c = krv::convertReal(text);
            value[i] = c.value;
            converted[i] = c.ok;
        }
    }

    wxString text;
    for (int i : {KNEAR, MINS, STABMIN, Q, MCS, NTSTEPS})
        if (!converted[i])
            text += wxString("Please enter an integer number '") + kRules[i].label + "'.\n";
    for (int i : {SCHWELLE, TMIN, TMAX, DELTATMIN, TOLERANZ})
        if (!converted[i])
            text += wxString("Please enter a float number '") + kRules[i].label + "'.\n";
    bool inRange[11];
    for (int i = 0; i < 11; ++i) {
        inRange[i] = !kRules[i].outOfRange(value[i]);
        if (!inRange[i])
            text += rangeLine(i, kRules[i].tail);
    }

    // Values that pass the rules above but would keep a run from ending in
    // reasonable time. Each rule looks only at fields nothing was said about.
    auto fine = [&](int i) { return converted[i] && inRange[i]; };
    auto finite = [&](int i) { return fine(i) && std::isfinite(value[i]); };
    for (int i : {TMAX, DELTATMIN})
        if (fine(i) && !std::isfinite(value[i]))
            text += rangeLine(i, "' should be a finite number. ");

    const double tmin = value[TMIN], tmax = value[TMAX];
    if (m_RadioButton_SPMC->GetValue()) {
        if (fine(TMIN) && finite(TMAX) && !(tmax > tmin)) {
            text += rangeLine(TMAX, "' should be greater than 'T_min'. ");
        } else if (fine(TMIN) && finite(TMAX) && fine(NTSTEPS) &&
                   !((tmax - tmin) / value[NTSTEPS] >= kMinTemperatureStep)) {
            text += rangeLine(NTSTEPS,
                              "' should give a temperature step (T_max - T_min) / NT_Steps "
                              "of at least 0.00001. ");
        }
    } else if (fine(TMIN) && finite(TMAX) && fine(NTSTEPS) && finite(DELTATMIN) &&
               !(std::fmax((tmax - tmin) / value[NTSTEPS], value[DELTATMIN]) >=
                 kMinTemperatureStep)) {
        text += rangeLine(DELTATMIN, "' should be at least 0.00001. ");
    }
    return text;
}

int MyFrame::CheckTextCtrlIsModified() {
    int result = 0;
    for (wxTextCtrl* field : parameterFields())
        if (field->IsModified())
            result = 1;
    if (m_matrix_dialog->IsModified())
        result = 2;
    return result;
}
