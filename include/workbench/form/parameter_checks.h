// The checks of the eleven parameter texts before a run: one set of rules for
// the main window's form and for the headless driver, so that both paths
// refuse the same values with the same lines.
#pragma once

#include <array>
#include <string>

#include "engine.h"
#include "experiment_header.h"

namespace krv {

// The texts in the fixed order of the parameter set.
using ParameterTexts = std::array<std::string, 11>;

// The labels the lines name, in the same order.
extern const char* const parameterLabels[11];

// The most Monte-Carlo steps a run may take, the method's own bound: it counts
// each pair's agreements in signed 16-bit numbers. This engine counts them
// from every point's spins, which it records at each step (one bit plane per
// bit of q), so the bound also holds its memory: at it a run on 5000 points
// peaks at some 1.4 GB (SC, k and q as large as the form accepts) and below
// 1 GB with the default k (engine_bench mcbound), most of it the spin history
// of a temperature.
constexpr int maxMonteCarloSteps = 32767;

// One line "Enter value '<label>'" per text without any character, then
// "Please load a matrix" when no matrix is loaded; each line ends with LF.
std::string emptyTextLines(const ParameterTexts& texts, bool matrixLoaded);

// The lines of texts that are no integer or real, then of values outside
// their ranges, then of values that would keep a run from ending in
// reasonable time or from getting its memory (some depend on the method),
// among them every real that is no finite number; each line ends with LF.
// Empty when all is well.
std::string numberLines(const ParameterTexts& texts, Method method);

// The values a run takes: each text by its conversion, the value of its
// leading number part where it does not convert whole.
RunParameters runParameters(const ParameterTexts& texts);

}  // namespace krv
