#include "plot_view.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace plotview {

namespace {

bool finite(Range r) { return std::isfinite(r.min) && std::isfinite(r.max); }

// Ends held within half the largest double, so that their difference stays finite.
Range holdFinite(Range r) {
    if (std::isfinite(r.max - r.min)) return r;
    return {std::max(r.min, -DBL_MAX / 2), std::min(r.max, DBL_MAX / 2)};
}

// The smallest 1, 2 or 5 times a power of ten that is at least v (v > 0).
double niceAtLeast(double v) {
    double power = std::pow(10.0, std::floor(std::log10(v)));
    for (int i = 0; i < 2; ++i) {
        for (double m : {1.0, 2.0, 5.0})
            if (m * power >= v) return m * power;
        power *= 10;
    }
    return 10 * power;
}

// The next 1, 2 or 5 times a power of ten above step.
double niceAbove(double step) { return niceAtLeast(step * 1.5); }

int exponentOf(double v) { return static_cast<int>(std::floor(std::log10(v) + 1e-9)); }

std::string format(double v, std::chars_format form, int precision) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, form, precision);
    return std::string(buffer, r.ec == std::errc() ? r.ptr : buffer);
}

// "1.50e+299" as "1.5e+299", "1.00e+300" as "1e+300": still one text per value.
std::string trimmedMantissa(std::string text) {
    const size_t e = text.find('e');
    if (e == std::string::npos || text.find('.') > e) return text;
    size_t end = e;
    while (text[end - 1] == '0') --end;
    if (text[end - 1] == '.') --end;
    return text.erase(end, e - end);
}

struct Labels {
    std::vector<double> values;
    std::vector<std::string> texts;
};

// The multiples of step within the view, written with the decimals the step
// needs: fixed for ordinary values, with an exponent beyond them.
Labels labelsAt(Range view, double step) {
    Labels out;
    // A multiple on the view's edge counts, whatever the last bit of the division.
    const double first = std::ceil(view.min / step - 1e-9), last = std::floor(view.max / step + 1e-9);
    if (!(last >= first)) return out;
    const int e = exponentOf(step);
    const double largest = std::max(std::fabs(view.min), std::fabs(view.max));
    const bool fixed = largest < 1e7 && e >= -7;
    const int digits = fixed ? std::max(0, -e) : std::clamp(exponentOf(largest) - e, 0, 17);
    for (double k = first; k <= last; ++k) {
        const double v = k == 0 ? 0.0 : k * step;
        out.values.push_back(v);
        if (k == 0)
            out.texts.emplace_back("0");
        else if (fixed)
            out.texts.push_back(format(v, std::chars_format::fixed, digits));
        else
            out.texts.push_back(trimmedMantissa(format(v, std::chars_format::scientific, digits)));
    }
    return out;
}

// The smallest span limited() allows.
double finestSpan(Range data, int pixels, double finest) {
    const double largest = std::max(std::fabs(data.min), std::fabs(data.max));
    return std::max({finest, largest / 1e8 * std::max(pixels, 1), 1e-300});
}

}  // namespace

Range temperatureExtent(bool any, double lo, double hi) {
    if (!any) return {0, 1};
    if (lo == hi) {
        const double h = std::max(std::fabs(lo) * 0.05, 0.005);
        return {std::max(lo - h, -DBL_MAX), std::min(lo + h, DBL_MAX)};
    }
    return holdFinite({std::min(0.0, lo), std::max(0.0, hi)});
}

Range sizeExtent(bool any, double lo, double hi) {
    if (!any || (lo == 0 && hi == 0)) return {0, 1};
    return holdFinite({std::min(0.0, lo), std::max(0.0, hi)});
}

Range padded(Range data, int pixels, int padLow, int padHigh) {
    if (pixels <= 0 || !finite(data)) return data;
    double low = std::max(padLow, 0), high = std::max(padHigh, 0);
    // At least half the axis stays for the data.
    const double room = pixels / 2.0;
    if (low + high > room) {
        const double shrink = room / (low + high);
        low *= shrink;
        high *= shrink;
    }
    const double unitsPerPixel = data.half() / ((pixels - low - high) / 2);
    const Range out{data.min - low * unitsPerPixel, data.max + high * unitsPerPixel};
    return finite(out) && std::isfinite(out.max - out.min) ? out : data;
}

Range zoomed(Range view, double at, double factor) {
    const Range out{at - (at - view.min) / factor, at + (view.max - at) / factor};
    return finite(out) && out.max > out.min ? out : view;
}


Range limited(Range view, Range data, int pixels, double finest) {
    data = holdFinite(data);
    const double finestHalf = finestSpan(data, pixels, finest) / 2;
    const double widestHalf = std::min(1000 * std::max(data.half(), finestHalf), DBL_MAX / 8);
    double half = view.half(), centre = view.centre();
    if (!finite(view)) {
        half = data.half();
        centre = data.centre();
    }
    half = std::clamp(std::fabs(half), finestHalf, std::max(finestHalf, widestHalf));
    // Near the largest doubles the view's edges must stay finite too; the
    // last rounding may still pass them by half a unit.
    const double lowest = -DBL_MAX + half, highest = DBL_MAX - half;
    centre = std::clamp(centre, std::max(data.min - 2 * half, lowest), std::min(data.max + 2 * half, highest));
    return {std::max(centre - half, -DBL_MAX), std::min(centre + half, DBL_MAX)};
}

Ticks ticks(Range view, double pixels, const std::function<double(const std::string&)>& extent, double gap,
            double least) {
    Ticks out;
    if (!(pixels >= 1) || !finite(view) || !(view.max > view.min)) return out;
    const double unitsPerPixel = view.half() / (pixels / 2);
    if (!(unitsPerPixel > 0) || !std::isfinite(unitsPerPixel)) return out;
    if (!(least > 0) || !std::isfinite(least)) least = 0;
    double step = niceAtLeast(std::max(unitsPerPixel * std::max(gap, 4.0), least));
    Labels previous;
    for (int attempt = 0; attempt < 64 && std::isfinite(step); ++attempt, step = niceAbove(step)) {
        // The first step leaves at least four pixels per tick.
        Labels labels = labelsAt(view, step);
        if (labels.values.empty()) {
            // The step outgrew the view: one label of the finer step, the middle one.
            if (!previous.values.empty()) {
                const size_t middle = previous.values.size() / 2;
                out.values = {previous.values[middle]};
                out.texts = {previous.texts[middle]};
                out.step = step;
            }
            return out;
        }
        const double spacing = step / unitsPerPixel;
        bool clear = true;
        double before = extent(labels.texts[0]);
        for (size_t i = 1; clear && i < labels.texts.size(); ++i) {
            const double here = extent(labels.texts[i]);
            clear = (before + here) / 2 + gap <= spacing;
            before = here;
        }
        if (clear) {
            out.step = step;
            out.values = std::move(labels.values);
            out.texts = std::move(labels.texts);
            const double mantissa = step / std::pow(10.0, exponentOf(step));
            double minor = step / (mantissa < 1.5 || mantissa > 3 ? 5 : 4);
            // Finer than the least step: a minor tick at each least step between the major ones.
            if (minor < least) minor = step > least ? least : 0;
            if (minor > 0 && minor / unitsPerPixel >= 5) out.minorStep = minor;
            return out;
        }
        previous = std::move(labels);
    }
    return out;
}

}  // namespace plotview
