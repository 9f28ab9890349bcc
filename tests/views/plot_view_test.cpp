// The SPMC plot's numbers without a window: the ranges fitting spans, the
// bounds of zoom and pan, clamped pixels, the axes' ticks and labels, and the
// results panel's layout.
#include "plot_view.h"
#include "spmc_panel_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <set>

namespace {

using plotview::Range;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Labels 8 pixels a character wide, as the plot's 11-point digits are.
double eightPerCharacter(const std::string& text) { return 8.0 * text.size(); }

TEST(PlotExtent, DegenerateDataGivesSaneRanges) {
    struct Case {
        const char* name;
        bool any;
        double lo, hi;
        Range temperatures, sizes;
    };
    const Case cases[] = {
        {"nothing", false, 0, 0, {0, 1}, {0, 1}},
        {"one temperature at 0", true, 0, 0, {-0.005, 0.005}, {0, 1}},
        {"one temperature", true, 0.5, 0.5, {0.475, 0.525}, {0, 0.5}},
        {"one tiny temperature", true, 5e-324, 5e-324, {-0.005, 0.005}, {0, 5e-324}},
        {"one huge temperature", true, 1e308, 1e308, {0.95e308, 1.05e308}, {0, 1e308}},
        {"from the origin", true, 0.1, 0.3, {0, 0.3}, {0, 0.3}},
        {"all of one size", true, 4, 4, {3.8, 4.2}, {0, 4}},
        {"huge sizes", true, 1e300, 1e300, {0.95e300, 1.05e300}, {0, 1e300}},
        {"both ends huge", true, -1e308, 1e308, {-DBL_MAX / 2, DBL_MAX / 2}, {-DBL_MAX / 2, DBL_MAX / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Range t = plotview::temperatureExtent(c.any, c.lo, c.hi);
        const Range s = plotview::sizeExtent(c.any, c.lo, c.hi);
        EXPECT_DOUBLE_EQ(t.min, c.temperatures.min);
        EXPECT_DOUBLE_EQ(t.max, c.temperatures.max);
        EXPECT_DOUBLE_EQ(s.min, c.sizes.min);
        EXPECT_DOUBLE_EQ(s.max, c.sizes.max);
        EXPECT_TRUE(std::isfinite(t.max - t.min));
        EXPECT_TRUE(std::isfinite(s.max - s.min));
    }
    // Sizes of 0 alone: 0 to 1.
    EXPECT_EQ(plotview::sizeExtent(true, 0, 0), (Range{0, 1}));
}

TEST(PlotExtent, PaddingLeavesPixelsFreeAtBothEnds) {
    // 0 to 10 over 100 pixels with 10 and 20 free: 70 pixels for 10 units.
    const Range r = plotview::padded({0, 10}, 100, 10, 20);
    EXPECT_DOUBLE_EQ(r.min, -10.0 / 7);
    EXPECT_DOUBLE_EQ(r.max, 10 + 20.0 / 7);
    // Pads larger than half the axis shrink to it.
    const Range tight = plotview::padded({0, 10}, 40, 30, 30);
    EXPECT_DOUBLE_EQ(tight.min, -5);
    EXPECT_DOUBLE_EQ(tight.max, 15);
    // Nothing to pad, or a pad that would overflow: the data as it is.
    EXPECT_EQ(plotview::padded({0, 10}, 0, 5, 5), (Range{0, 10}));
    EXPECT_EQ(plotview::padded({-DBL_MAX / 2, DBL_MAX / 2}, 100, 10, 10), (Range{-DBL_MAX / 2, DBL_MAX / 2}));
}

TEST(PlotView, ZoomAndPanStayWithinBounds) {
    const Range data{0, 0.16};
    const double finest = 0.00001;
    struct Case {
        const char* name;
        Range view;
        Range expected;
    };
    const Case cases[] = {
        {"inside the bounds", {0.02, 0.05}, {0.02, 0.05}},
        {"no height: the finest span about its place", {0.03, 0.03}, {0.03 - 0.000005, 0.03 + 0.000005}},
        {"reversed", {0.05, 0.02}, {0.02, 0.05}},
        {"too wide: a thousand times the data", {-1e9, 1e9}, {-80, 80}},
        {"panned far away: one span from the data", {1e6, 1e6 + 0.01}, {0.17 - 0.005, 0.17 + 0.005}},
        {"not a number: the data", {kNaN, 1}, data},
        {"infinite: the data", {0, kInf}, data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Range r = plotview::limited(c.view, data, 700, finest);
        EXPECT_NEAR(r.min, c.expected.min, 1e-9);
        EXPECT_NEAR(r.max, c.expected.max, 1e-9);
    }
    // Far from 0 the finest span grows with the values, so that every
    // coordinate of the data stays within a hundred million pixels.
    const Range huge{0, 1e308};
    const Range r = plotview::limited({5e307, 5e307}, huge, 1000, finest);
    EXPECT_GE(r.max - r.min, 1e308 / 1e8 * 1000 * 0.999);
    EXPECT_TRUE(std::isfinite(r.min) && std::isfinite(r.max));
    // A view panned past the largest doubles keeps finite edges.
    for (const Range edge : {Range{-DBL_MAX, -DBL_MAX / 2}, Range{DBL_MAX / 2, DBL_MAX}}) {
        const double end = edge.min < 0 ? edge.min : edge.max;
        const Range held = plotview::limited({end, end}, edge, 1000, finest);
        EXPECT_TRUE(std::isfinite(held.min) && std::isfinite(held.max)) << held.min << " to " << held.max;
        EXPECT_LT(held.min, held.max);
    }
}

TEST(PlotView, ZoomKeepsTheValueUnderTheMouse) {
    const Range r = plotview::zoomed({0, 10}, 2, 2);
    EXPECT_DOUBLE_EQ(r.min, 1);
    EXPECT_DOUBLE_EQ(r.max, 6);
    EXPECT_EQ(plotview::zoomed({0, 10}, 2, 0), (Range{0, 10}));  // no factor: unchanged
}

TEST(PlotView, PixelsAreClampedAndNeverUndefined) {
    // As the library's x2p: truncation toward zero.
    EXPECT_EQ(plotview::toPixel(2.5, 0, 10), 25);
    EXPECT_EQ(plotview::toPixel(-0.05, 0, 10), 0);
    EXPECT_EQ(plotview::toPixel(-0.15, 0, 10), -1);
    const int limit = plotview::PIXEL_LIMIT;
    EXPECT_EQ(plotview::toPixel(1e308, 0, 1e10), limit);
    EXPECT_EQ(plotview::toPixel(-1e308, 0, 1e10), -limit);
    EXPECT_EQ(plotview::toPixel(1e308, -1e308, 1e-300), limit);  // the difference overflows
    EXPECT_EQ(plotview::toPixel(kInf, 0, 1), limit);
    EXPECT_EQ(plotview::toPixel(kNaN, 0, 1), -limit);
    EXPECT_EQ(plotview::toPixel(1, 0, kNaN), -limit);
}

TEST(PlotTicks, StepsAndLabelsForTheView) {
    struct Case {
        const char* name;
        Range view;
        double pixels;
        std::vector<std::string> texts;
        double least = 0;  // 1: cluster sizes, whole numbers only
        double minor = 0;  // the minor step, where checked
    };
    const Case cases[] = {
        {"temperatures", {0, 0.3}, 700, {"0", "0.02", "0.04", "0.06", "0.08", "0.10", "0.12", "0.14", "0.16",
                                         "0.18", "0.20", "0.22", "0.24", "0.26", "0.28", "0.30"}},
        {"sizes", {0, 1667}, 540, {"0", "200", "400", "600", "800", "1000", "1200", "1400", "1600"}},
        {"from just below 0", {-1e-14, 0.3}, 300, {"0", "0.05", "0.10", "0.15", "0.20", "0.25", "0.30"}},
        {"deep zoom", {0.06051, 0.06089}, 700, {"0.06055", "0.06060", "0.06065", "0.06070", "0.06075",
                                                "0.06080", "0.06085"}},
        {"around 0", {-0.005, 0.005}, 400, {"-0.004", "-0.002", "0", "0.002", "0.004"}},
        {"huge", {0, 1e300}, 300, {"0", "2e+299", "4e+299", "6e+299", "8e+299", "1e+300"}},
        {"huge, close together", {1e308, 1.0000001e308}, 600,
         {"1e+308", "1.00000005e+308", "1.0000001e+308"}},
        {"tiny", {1e-20, 5e-20}, 600, {"1e-20", "1.5e-20", "2e-20", "2.5e-20", "3e-20", "3.5e-20", "4e-20",
                                      "4.5e-20", "5e-20"}},
        // Cluster sizes: no half steps where the range is small, and no minor
        // ticks between whole numbers.
        {"a few sizes", {-0.2, 3.2}, 540, {"0", "1", "2", "3"}, 1, 0},
        {"sizes 0 to 8", {0, 8}, 120, {"0", "2", "4", "6", "8"}, 1, 1},
        {"sizes zoomed in", {2.4, 3.4}, 500, {"3"}, 1, 0},
        {"sizes zoomed between two", {2.2, 2.9}, 500, {}, 1, 0},
        {"many sizes", {0, 1667}, 540, {"0", "200", "400", "600", "800", "1000", "1200", "1400", "1600"}, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const plotview::Ticks t = plotview::ticks(c.view, c.pixels, eightPerCharacter, 12, c.least);
        EXPECT_EQ(t.texts, c.texts);
        ASSERT_EQ(t.values.size(), t.texts.size());
        if (c.least > 0) {
            EXPECT_DOUBLE_EQ(t.minorStep, c.minor);
        }
    }
    // Nothing to label.
    for (Range view : {Range{1, 1}, Range{2, 1}, Range{0, kInf}, Range{kNaN, 1}})
        EXPECT_TRUE(plotview::ticks(view, 500, eightPerCharacter, 12).values.empty());
    EXPECT_TRUE(plotview::ticks({0, 1}, 0, eightPerCharacter, 12).values.empty());
}

// Whatever the view, neighbouring labels never read alike and never come
// closer than the gap; ticks lie in the view at a step of 1, 2 or 5 times a
// power of ten, 0 reads "0", and there are no more ticks than pixels allow.
TEST(PlotTicks, NeighboursAlwaysDifferAndKeepTheirDistance) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> exponent(-30, 300), unit(0, 1);
    for (int i = 0; i < 3000; ++i) {
        const double scale = std::pow(10.0, exponent(random));
        const double a = (unit(random) - 0.3) * scale;
        const double span = scale * std::pow(10.0, -12 * unit(random));
        const Range view{a, a + span};
        if (!(view.max > view.min)) continue;
        const double pixels = 20 + 2000 * unit(random);
        const plotview::Ticks t = plotview::ticks(view, pixels, eightPerCharacter, 12);
        SCOPED_TRACE(testing::Message() << "view " << view.min << " to " << view.max << " over " << pixels);
        ASSERT_FALSE(t.values.empty());
        const double mantissa = t.step / std::pow(10.0, std::floor(std::log10(t.step) + 1e-9));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
            << mantissa;
        EXPECT_LE(t.values.size(), pixels / 4 + 2);
        const double perPixel = (view.max - view.min) / pixels;
        for (size_t k = 0; k < t.values.size(); ++k) {
            EXPECT_GE(t.values[k], view.min - 1e-6 * t.step);
            EXPECT_LE(t.values[k], view.max + 1e-6 * t.step);
            if (t.values[k] == 0) {
                EXPECT_EQ(t.texts[k], "0");
            }
            if (k == 0) continue;
            EXPECT_NE(t.texts[k], t.texts[k - 1]);
            const double apart = (t.values[k] - t.values[k - 1]) / perPixel;
            EXPECT_GE(apart + 1e-6, (eightPerCharacter(t.texts[k]) + eightPerCharacter(t.texts[k - 1])) / 2 + 12);
        }
        const std::set<std::string> distinct(t.texts.begin(), t.texts.end());
        EXPECT_EQ(distinct.size(), t.texts.size());
        // Sizes: whole numbers, at steps of at least one.
        const plotview::Ticks whole = plotview::ticks(view, pixels, eightPerCharacter, 12, 1);
        for (double v : whole.values) EXPECT_EQ(v, std::floor(v));
        if (!whole.values.empty()) {
            EXPECT_GE(whole.step, 1);
        }
        EXPECT_TRUE(whole.minorStep == 0 || whole.minorStep >= 1) << whole.minorStep;
    }
}

// The panel's controls as measured on this system: two lines of text where
// the panel is narrow; the list box's least size, its frame and scroll bars.
spmc::PanelSizes ownSizes(bool wrapped) {
    spmc::PanelSizes s;
    s[spmc::PANEL_TITLE] = {wrapped ? 96 : 178, wrapped ? 40 : 20};
    s[spmc::PANEL_TMAX] = {104, 15};
    s[spmc::PANEL_PROMPT] = {wrapped ? 164 : 197, wrapped ? 28 : 15};
    s[spmc::PANEL_COMBO] = {136, 34};
    s[spmc::PANEL_LIST] = {78, 64};
    s[spmc::PANEL_BUTTON] = {85, 34};
    return s;
}

// The design's places at its size and in larger panels, where the list box
// takes the width up to the right margin, so that long lines show whole.
TEST(PanelLayout, DesignPlacesWhereThereIsRoom) {
    const spmc::PanelSizes own = ownSizes(false);
    const spmc::PanelSize natural = spmc::panelNatural(own);
    EXPECT_EQ(natural.width, 30 + 230 + 10);
    EXPECT_EQ(natural.height, 550 + 34 + 10);
    const struct {
        spmc::PanelSize panel;
        int listWidth;
    } cases[] = {{natural, 230}, {{400, 900}, 360}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.panel.width << " x " << c.panel.height);
        const spmc::PanelRects r = spmc::panelLayout(c.panel, own);
        for (int i = 0; i < spmc::PANEL_CONTROLS; ++i) {
            EXPECT_EQ(r[i].x, 30) << i;
            EXPECT_EQ(r[i].y, spmc::PANEL_DESIGN_Y[i]) << i;
        }
        EXPECT_EQ(r[spmc::PANEL_LIST].width, c.listWidth);
        EXPECT_EQ(r[spmc::PANEL_LIST].height, 250);
        EXPECT_EQ(r[spmc::PANEL_COMBO].width, 136);
    }
}

// From the design's size down to the minimum and below it the controls stay
// in order, apart and inside the panel; down to the minimum none is clipped.
TEST(PanelLayout, SmallerPanelsMoveTheControlsCloser) {
    const spmc::PanelSize least = spmc::panelMinimum(ownSizes(true));
    EXPECT_EQ(least.width, spmc::PANEL_MIN_WIDTH);
    EXPECT_LE(4 * least.width, 800);
    EXPECT_LE(least.height, 300);
    for (int width : {270, 250, 220, 190}) {
        for (int height : {594, 500, 400, least.height}) {
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            const bool wrapped = spmc::panelTextWidth(width) < 197;
            const spmc::PanelSizes own = ownSizes(wrapped);
            const spmc::PanelRects r = spmc::panelLayout({width, height}, own);
            for (int i = 0; i < spmc::PANEL_CONTROLS; ++i) {
                EXPECT_GE(r[i].x, 8);
                EXPECT_LE(r[i].x + r[i].width, width) << i;
                EXPECT_LE(r[i].y + r[i].height, height) << i;
                if (i != spmc::PANEL_LIST && i != spmc::PANEL_COMBO) {
                    EXPECT_EQ(r[i].width, own[i].width) << i;
                    EXPECT_EQ(r[i].height, own[i].height) << i;
                }
                if (i > 0) {
                    EXPECT_GE(r[i].y, r[i - 1].y + r[i - 1].height + 4) << i;
                }
            }
            EXPECT_GE(r[spmc::PANEL_LIST].height, 64);
        }
    }
    // Below the minimum the list box keeps its least height and the rest is
    // cut: three lines, or what its scroll bars need where that is more.
    for (const int leastList : {40, 64, 90}) {
        SCOPED_TRACE(leastList);
        spmc::PanelSizes own = ownSizes(true);
        own[spmc::PANEL_LIST].height = leastList;
        const spmc::PanelRects r = spmc::panelLayout({190, 100}, own);
        EXPECT_EQ(r[spmc::PANEL_LIST].height, std::max(60, leastList));
        EXPECT_EQ(r[spmc::PANEL_BUTTON].y + 34 + 10, spmc::panelMinimum(own).height);
    }
}

// A panel that has no size yet (the frame's first show) or hardly any gives
// no control a negative size, which the toolkit refuses.
TEST(PanelLayout, NoNegativeSizesInAPanelWithoutRoom) {
    for (spmc::PanelSize panel : {spmc::PanelSize{0, 0}, spmc::PanelSize{10, 0}, spmc::PanelSize{0, 594}}) {
        for (bool wrapped : {false, true}) {
            SCOPED_TRACE(testing::Message() << panel.width << " x " << panel.height << (wrapped ? ", wrapped" : ""));
            const spmc::PanelRects r = spmc::panelLayout(panel, ownSizes(wrapped));
            for (int i = 0; i < spmc::PANEL_CONTROLS; ++i) {
                EXPECT_GE(r[i].width, 0) << i;
                EXPECT_GE(r[i].height, 0) << i;
            }
        }
    }
}

}  // namespace
