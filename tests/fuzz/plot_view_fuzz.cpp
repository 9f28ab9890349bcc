// The SPMC plot's numbers on arbitrary doubles and sizes: extents, padding,
// zoom and pan bounds, clamped pixels, ticks and the panel's layout never
// meet undefined behaviour (the sanitizers watch every conversion), and they
// keep their promises: finite ranges of positive span, ticks inside the view
// whose neighbouring labels differ and keep their distance (whole numbers for
// sizes), controls inside a panel at least as large as its minimum, and none
// of a negative size in a smaller one.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "fuzz/support/fuzz_support.h"
#include "plot_view.h"
#include "spmc_panel_layout.h"

namespace {

// The input taken piece by piece; zeros once it is used up.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    double real() {
        double v = 0;
        take(&v, sizeof v);
        return v;
    }
    int whole(int lo, int hi) {
        std::uint16_t v = 0;
        take(&v, sizeof v);
        return lo + v % (hi - lo + 1);
    }

private:
    void take(void* out, std::size_t n) {
        const std::size_t k = std::min(n, m_size);
        std::memcpy(out, m_data, k);
        m_data += k;
        m_size -= k;
    }
    const std::uint8_t* m_data;
    std::size_t m_size;
};

bool usable(plotview::Range r) { return std::isfinite(r.min) && std::isfinite(r.max) && r.max > r.min; }

std::string shown(plotview::Range r) { return std::to_string(r.min) + " to " + std::to_string(r.max); }

double eightPerCharacter(const std::string& text) { return 8.0 * text.size(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    const double lo = in.real(), hi = in.real();
    const bool any = in.whole(0, 1) == 1;
    if (std::isfinite(lo) && std::isfinite(hi) && lo <= hi) {
        // Temperatures take any step, cluster sizes whole ones.
        const std::pair<plotview::Range, double> axes[] = {{plotview::temperatureExtent(any, lo, hi), 0},
                                                           {plotview::sizeExtent(any, lo, hi), 1}};
        for (const auto& [extent, least] : axes) {
            FUZZ_CHECK(usable(extent) && std::isfinite(extent.max - extent.min), shown(extent));
            const int pixels = in.whole(0, 4000);
            const plotview::Range padded = plotview::padded(extent, pixels, in.whole(-50, 500), in.whole(-50, 500));
            FUZZ_CHECK(usable(padded) && padded.min <= extent.min && padded.max >= extent.max, shown(padded));

            const plotview::Range view{in.real(), in.real()};
            const double finest = std::fabs(in.real());
            const plotview::Range held = plotview::limited(view, padded, pixels, std::isfinite(finest) ? finest : 0);
            FUZZ_CHECK(usable(held), shown(held));
            const plotview::Range zoomed = plotview::zoomed(held, held.centre(), 1 + std::fabs(in.real()));
            FUZZ_CHECK(std::isfinite(zoomed.min) && std::isfinite(zoomed.max), shown(zoomed));

            const plotview::Ticks t = plotview::ticks(held, pixels, eightPerCharacter, 12, least);
            FUZZ_CHECK(t.values.size() == t.texts.size(), "one text per tick");
            for (double v : t.values) FUZZ_CHECK(least == 0 || v == std::floor(v), t.texts.front() + " ... not whole");
            FUZZ_CHECK(t.values.size() <= std::size_t(pixels / 4 + 2), std::to_string(t.values.size()) + " ticks");
            for (std::size_t k = 1; k < t.values.size(); ++k)
                FUZZ_CHECK(t.texts[k] != t.texts[k - 1] && t.values[k] > t.values[k - 1],
                           t.texts[k - 1] + " then " + t.texts[k] + " over " + shown(held));
            plotview::toPixel(in.real(), in.real(), in.real());
        }
    }

    spmc::PanelSizes own;
    for (spmc::PanelSize& s : own) s = {in.whole(0, 400), in.whole(0, 80)};
    own[spmc::PANEL_LIST] = {in.whole(0, 400), in.whole(0, 400)};  // its least size
    const spmc::PanelSize least = spmc::panelMinimum(own);
    const spmc::PanelSize panel{least.width + in.whole(0, 600), least.height + in.whole(0, 900)};
    const spmc::PanelRects rects = spmc::panelLayout(panel, own);
    for (int i = 0; i < spmc::PANEL_CONTROLS; ++i)
        FUZZ_CHECK(rects[i].x >= 0 && rects[i].y >= 0 && rects[i].x + rects[i].width <= panel.width &&
                       rects[i].y + rects[i].height <= panel.height,
                   "control " + std::to_string(i) + " outside the panel");
    // Below the minimum, down to no size at all: controls cut, none of a negative size.
    const spmc::PanelRects cut = spmc::panelLayout({in.whole(0, least.width), in.whole(0, least.height)}, own);
    for (int i = 0; i < spmc::PANEL_CONTROLS; ++i)
        FUZZ_CHECK(cut[i].width >= 0 && cut[i].height >= 0, "control " + std::to_string(i) + " of a negative size");
    return 0;
}
