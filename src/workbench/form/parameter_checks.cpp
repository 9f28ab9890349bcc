/*
 * Checks the eleven parameter texts in one fixed index order and turns them into run parameters.
 * emptyTextLines and numberLines each return one message line per problem, and an empty string
 * when all pass. For each field, a table entry says whether it converts as an integer or as a real
 * and which range it must keep. runParameters converts the texts the same way but checks nothing
 * itself, so it relies on numberLines having passed.
 */
#include "parameter_checks.h"

#include <cmath>

#include "MirsaMakros.h"
#include "form_numbers.h"

namespace krv {

const char* const parameterLabels[11] = {
    KNEAR_LABEL, MINS_LABEL, STABMIN_LABEL, Q_LABEL,         MCS_LABEL,     SCHWELLE_LABEL,
    TMIN_LABEL,  TMAX_LABEL, NTSTEPS_LABEL, DELTATMIN_LABEL, TOLERANZ_LABEL};

namespace {

enum Param { KNEAR, MINS, STABMIN, Q, MCS, SCHWELLE, TMIN, TMAX, NTSTEPS, DELTATMIN, TOLERANZ };

struct Rule {
    bool integer;
    bool (*outOfRange)(double);
    const char* tail;
};

const char* const kAtLeastOne = "' should be greater or equal 1. ";
const char* const kAboveOne = "' should be greater than 1. ";
const char* const kAboveZero = "' should be greater than 0. ";

// Indexed by Param: Q must be an integer above 1, so "1" gets kAboveOne, and schwelle must be a
// real from 0 to 1.
const Rule kRules[11] = {
    {true, [](double v) { return v < 1; }, kAtLeastOne},
    {true, [](double v) { return v < 1; }, kAtLeastOne},
    {true, [](double v) { return v < 1; }, kAtLeastOne},
    {true, [](double v) { return v <= 1; }, kAboveOne},
    {true, [](double v) { return v <= 0; }, kAboveZero},
    {false, [](double v) { return v < 0 || v > 1; }, "' should be between 0 and 1. "},
    {false, [](double v) { return v < 0; }, "' should be greater or equal 0. "},
    {false, [](double v) { return v <= 0; }, kAboveZero},
    {true, [](double v) { return v < 1; }, kAtLeastOne},
    {false, [](double v) { return v <= 0; }, kAboveZero},
    {false, [](double v) { return v < 0 || v > 100; }, "' should be between 0 and 100. "},
};

// Smallest temperature step a run may take: the engine simulates up to the
// temperature 5.0, so this bounds a run at about 500,000 temperatures.
const double kMinTemperatureStep = 1e-05;

std::string rangeLine(int param, const char* tail) {
    return std::string("Value '") + parameterLabels[param] + tail + "\n";
}

struct Converted {
    double value[11];
    bool ok[11];
};

Converted convertAll(const ParameterTexts& texts) {
    Converted c;
    // Every field is converted whatever its outcome, and value keeps the clamped or partial number
    // even when ok is false.
    for (int i = 0; i < 11; ++i) {
        if (kRules[i].integer) {
            const IntConversion n = convertInteger(texts[i]);
            c.value[i] = n.value;
            c.ok[i] = n.ok;
        } else {
            const RealConversion r = convertReal(texts[i]);
            c.value[i] = r.value;
            c.ok[i] = r.ok;
        }
    }
    return c;
}

}  // namespace

std::string emptyTextLines(const ParameterTexts& texts, bool matrixLoaded) {
    std::string text;
    for (int i = 0; i < 11; ++i)
        if (texts[i].empty()) text += std::string("Enter value '") + parameterLabels[i] + "'\n";
    // This line is added even when every field is filled.
    if (!matrixLoaded) text += "Please load a matrix\n";
    return text;
}

std::string numberLines(const ParameterTexts& texts, Method method) {
    const Converted c = convertAll(texts);
    const double* value = c.value;

    std::string text;
    for (int i : {KNEAR, MINS, STABMIN, Q, MCS, NTSTEPS})
        if (!c.ok[i])
            text += std::string("Please enter an integer number '") + parameterLabels[i] + "'.\n";
    for (int i : {SCHWELLE, TMIN, TMAX, DELTATMIN, TOLERANZ})
        if (!c.ok[i])
            text += std::string("Please enter a float number '") + parameterLabels[i] + "'.\n";
    // A real written as infinity or not-a-number converts, but its one fault
    // is that it is no finite number: its line comes below, no range line.
    bool nonFinite[11];
    bool inRange[11];
    for (int i = 0; i < 11; ++i) {
        // Integer fields are never non-finite, and a failed conversion is still range-checked on
        // its value: "abc" for knear converts to 0, so it gets both the integer line and the range
        // line.
        nonFinite[i] = !kRules[i].integer && c.ok[i] && !std::isfinite(value[i]);
        inRange[i] = nonFinite[i] || !kRules[i].outOfRange(value[i]);
        if (!inRange[i]) text += rangeLine(i, kRules[i].tail);
    }

    // Values that pass the rules above but would keep a run from ending in
    // reasonable time, or from its memory. Each rule looks only at fields
    // nothing was said about; they come in table order.
    auto fine = [&](int i) { return c.ok[i] && inRange[i] && !nonFinite[i]; };
    // Only an MCS that converted and passed its own rule is tested here, so no field gets a second
    // line.
    if (fine(MCS) && value[MCS] > maxMonteCarloSteps)
        text += rangeLine(MCS, "' should be at most 32767. ");
    for (int i : {SCHWELLE, TMIN, TMAX, DELTATMIN, TOLERANZ})
        if (nonFinite[i]) text += rangeLine(i, "' should be a finite number. ");

    const double tmin = value[TMIN], tmax = value[TMAX];
    if (method == Method::Spmc) {
        // For example, T_min 0, T_max 1 and NT_Steps 200000 give a step of 0.000005, below 1e-05,
        // so the NT_Steps line is added.
        if (fine(TMIN) && fine(TMAX) && !(tmax > tmin)) {
            text += rangeLine(TMAX, "' should be greater than 'T_min'. ");
        } else if (fine(TMIN) && fine(TMAX) && fine(NTSTEPS) &&
                   !((tmax - tmin) / value[NTSTEPS] >= kMinTemperatureStep)) {
            text += rangeLine(NTSTEPS,
                              "' should give a temperature step (T_max - T_min) / NT_Steps "
                              "of at least 0.00001. ");
        }
    } else if (fine(TMIN) && fine(TMAX) && fine(NTSTEPS) && fine(DELTATMIN) &&
               !(std::fmax((tmax - tmin) / value[NTSTEPS], value[DELTATMIN]) >=
                 kMinTemperatureStep)) {
        // For the sequential method, either the grid step or delta T_min may reach 1e-05: T_min 0,
        // T_max 1, NT_Steps 200000 and delta T_min 0.00001 pass.
        text += rangeLine(DELTATMIN, "' should be at least 0.00001. ");
    }
    return text;
}

// The casts truncate, and a field that failed to convert yields its clamped or partial value, so
// this result means something only after numberLines returned no lines.
RunParameters runParameters(const ParameterTexts& texts) {
    const Converted c = convertAll(texts);
    const auto integer = [&](int i) { return static_cast<int>(c.value[i]); };
    return RunParameters{integer(KNEAR),   integer(MINS),   integer(STABMIN),   integer(Q),
                         integer(MCS),     c.value[SCHWELLE], c.value[TMIN],    c.value[TMAX],
                         integer(NTSTEPS), c.value[DELTATMIN], c.value[TOLERANZ]};
}

}  // namespace krv
