// What the SPMC plot shows, in plain numbers: the ranges its axes span, how
// far a user may zoom and pan, where a value lands in pixels and which ticks
// an axis labels. No window needed; the plot window and its axis layers
// (views/spmc_plot.h) draw with these.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace plotview {

struct Range {
    double min = 0;
    double max = 0;
    // Never overflows, however far apart the ends lie.
    double half() const { return max / 2 - min / 2; }
    double centre() const { return min / 2 + max / 2; }
    bool operator==(const Range& o) const { return min == o.min && max == o.max; }
};

// Pixel positions are held within this bound before they become integers:
// far enough off screen for any line drawn to them, and safe to convert.
constexpr int PIXEL_LIMIT = 1 << 24;

// The pixel of value v where the view's first pixel holds `origin` and one
// unit spans `scale` pixels, truncated toward zero as the plot library does;
// held within PIXEL_LIMIT, and off screen for what cannot be computed.
// Inline: a plot computes it for every point at every paint.
inline int toPixel(double v, double origin, double scale) {
    const double d = v - origin;
    double p = std::isfinite(d) ? d * scale : v * scale - origin * scale;
    if (!(p >= -PIXEL_LIMIT)) return -PIXEL_LIMIT;  // NaN too
    return p > PIXEL_LIMIT ? PIXEL_LIMIT : static_cast<int>(p);
}

// The temperatures from lo to hi, to be fitted: from the origin (the run's
// temperatures rise from 0 or above), and a small interval around a single
// temperature. `any` false: no temperatures at all.
Range temperatureExtent(bool any, double lo, double hi);
// The cluster sizes up to hi, from 0; 0 to 1 when there are none or all are 0.
Range sizeExtent(bool any, double lo, double hi);

// The range that shows `data` in the pixels [padLow, pixels - padHigh] of an
// axis `pixels` long. The pads shrink when the axis is too short for them.
Range padded(Range data, int pixels, int padLow, int padHigh);

// The view `view` zoomed by `factor` (above 1: in) about the value `at`,
// which stays where it was on the screen.
Range zoomed(Range view, double at, double factor);

// Bounds of a view that shows some of `data` over an axis `pixels` long: a
// span no smaller than `finest` nor than what keeps every coordinate of the
// data within a hundred million pixels, no larger than a thousand times the
// data's, and a centre no further than one span from the data. A view
// outside them is moved or resized to the nearest that is inside, about its
// centre.
Range limited(Range view, Range data, int pixels, double finest);

// Ticks of an axis over `view`, `pixels` long: a step of 1, 2 or 5 times a
// power of ten, no finer than `least` (a power of ten: 1 for counts, whose
// ticks are whole numbers; 0: any), the finest at which no two neighbouring labels come
// closer than `gap` pixels, each label `extent(text)` pixels long along the
// axis. Minor ticks are no finer than `least` either. Labels carry as many
// decimals as the step needs, so neighbours never read alike; 0 is "0". Very
// large or small values are written with an exponent.
struct Ticks {
    double step = 0;
    std::vector<double> values;
    std::vector<std::string> texts;
    double minorStep = 0;  // 0: no minor ticks
};
Ticks ticks(Range view, double pixels, const std::function<double(const std::string&)>& extent, double gap,
            double least = 0);

}  // namespace plotview
