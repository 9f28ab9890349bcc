#include "spmc_plot.h"

#include <wx/dc.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using plotview::Range;

namespace {

constexpr int kLabelGap = 6;  // from the axis line to its labels
constexpr int kNameGap = 2;   // from the labels to the axis name
constexpr int kTick = 5, kMinorTick = 3;
// The least room between neighbouring labels, along each axis.
constexpr int kSpacingX = 12, kSpacingY = 8;

// One axis, horizontal (the X axis) or vertical, in the window's pixels:
// "along" runs with the axis, "across" away from it; low ends are the left
// and the top.
class AxisGeometry {
public:
    AxisGeometry(bool horizontal, mpWindow& w)
        : m_horizontal(horizontal),
          m_w(w),
          m_alongEnd(horizontal ? w.GetScrX() : w.GetScrY()),
          m_acrossEnd(horizontal ? w.GetScrY() : w.GetScrX()),
          m_alongLow(horizontal ? w.GetMarginLeft() : w.GetMarginTop()),
          m_alongHigh(horizontal ? w.GetMarginRight() : w.GetMarginBottom()),
          m_acrossLow(horizontal ? w.GetMarginTop() : w.GetMarginLeft()),
          m_acrossHigh(horizontal ? w.GetMarginBottom() : w.GetMarginRight()) {}

    bool horizontal() const { return m_horizontal; }
    int pixels() const { return std::max(1, m_alongEnd - m_alongLow - m_alongHigh); }
    // The range the plot area shows along the axis.
    Range view() const {
        if (m_horizontal) return {m_w.p2x(m_alongLow), m_w.p2x(m_alongEnd - m_alongHigh)};
        return {m_w.p2y(m_alongEnd - m_alongHigh), m_w.p2y(m_alongLow)};
    }
    int along(double v) const {
        return m_horizontal ? plotview::toPixel(v, m_w.GetPosX(), m_w.GetScaleX())
                            : plotview::toPixel(v, m_w.GetPosY(), -m_w.GetScaleY());
    }
    // The other axis's value 0, across this one.
    int acrossZero() const {
        return m_horizontal ? plotview::toPixel(0, m_w.GetPosY(), -m_w.GetScaleY())
                            : plotview::toPixel(0, m_w.GetPosX(), m_w.GetScaleX());
    }
    int alongLow() const { return m_alongLow; }
    int alongHighEdge() const { return m_alongEnd - m_alongHigh; }
    int acrossEnd() const { return m_acrossEnd; }
    int acrossLow() const { return m_acrossLow; }
    int acrossHigh() const { return m_acrossHigh; }

    // A pixel given along and across.
    wxPoint at(int alongPx, int acrossPx) const {
        return m_horizontal ? wxPoint(alongPx, acrossPx) : wxPoint(acrossPx, alongPx);
    }
    // Extents of a text along and across the axis (names of the vertical
    // axis are drawn turned, so they lie along it).
    int alongOf(wxSize text, bool turned = false) const { return m_horizontal || turned ? text.x : text.y; }
    int acrossOf(wxSize text) const { return m_horizontal ? text.y : text.x; }
    // The whole text inside the window.
    bool inside(wxPoint topLeft, wxSize size) const {
        return wxRect(0, 0, m_horizontal ? m_alongEnd : m_acrossEnd, m_horizontal ? m_acrossEnd : m_alongEnd)
            .Contains(wxRect(topLeft, size));
    }
    // The whole text, along the axis, over the plot area.
    bool alongPlotArea(wxPoint topLeft, wxSize size) const {
        const int from = m_horizontal ? topLeft.x : topLeft.y, length = m_horizontal ? size.x : size.y;
        return from >= m_alongLow && from + length <= alongHighEdge();
    }
    // The pixels of a line across at `acrossPx`, along over the plot area.
    wxRect lineOverPlotArea(int acrossPx) const {
        const int length = std::max(0, alongHighEdge() - m_alongLow);
        return m_horizontal ? wxRect(m_alongLow, acrossPx, length, 1) : wxRect(acrossPx, m_alongLow, 1, length);
    }

private:
    bool m_horizontal;
    mpWindow& m_w;
    int m_alongEnd, m_acrossEnd, m_alongLow, m_alongHigh, m_acrossLow, m_acrossHigh;
};

// Where an alignment puts the axis line, on which side of it the labels go
// and, for labels inside the plot area, which side of the data must stay
// free for them.
enum class Line { NEAR_BORDER, LOW_MARGIN, ZERO, HIGH_MARGIN, FAR_BORDER };
struct AlignRow {
    int align;
    Line line;
    bool high;  // labels below (X) or right (Y) of the line
    int room;   // -1: room on the low side (top, left), 1: on the high side, 0: none
};
// The library's places. The constants of X and Y coincide: mpALIGN_TOP is
// mpALIGN_RIGHT, mpALIGN_BOTTOM mpALIGN_LEFT, mpALIGN_BORDER_BOTTOM
// mpALIGN_BORDER_LEFT, mpALIGN_BORDER_TOP mpALIGN_BORDER_RIGHT.
const AlignRow kAlignX[] = {{mpALIGN_BORDER_BOTTOM, Line::FAR_BORDER, false, 1},
                            {mpALIGN_BOTTOM, Line::HIGH_MARGIN, true, 0},
                            {mpALIGN_CENTER, Line::ZERO, true, 1},
                            {mpALIGN_TOP, Line::LOW_MARGIN, false, 0},
                            {mpALIGN_BORDER_TOP, Line::NEAR_BORDER, true, -1}};
const AlignRow kAlignY[] = {{mpALIGN_BORDER_LEFT, Line::NEAR_BORDER, true, -1},
                            {mpALIGN_LEFT, Line::LOW_MARGIN, false, 0},
                            {mpALIGN_CENTER, Line::ZERO, false, -1},
                            {mpALIGN_RIGHT, Line::HIGH_MARGIN, true, 0},
                            {mpALIGN_BORDER_RIGHT, Line::FAR_BORDER, false, 1}};

const AlignRow& alignRow(bool horizontal, int align) {
    const AlignRow* rows = horizontal ? kAlignX : kAlignY;
    for (int i = 0; i < 5; ++i)
        if (rows[i].align == align) return rows[i];
    return rows[1];  // an unknown alignment: at the margin
}

int linePosition(Line line, const AxisGeometry& g) {
    const int end = g.acrossEnd();
    switch (line) {
        case Line::NEAR_BORDER: return 0;
        case Line::LOW_MARGIN: return g.acrossLow();
        case Line::ZERO: return std::clamp(g.acrossZero(), g.acrossLow(), end - g.acrossHigh());
        case Line::HIGH_MARGIN: return end - g.acrossHigh();
        case Line::FAR_BORDER: break;
    }
    return end - 1;
}

// The same measure, each text measured once per font: fitting and drawing
// ask for the same labels again and again.
TextMeasure measuredOnce(TextMeasure measure) {
    using Extents = std::map<std::pair<const wxFont*, wxString>, wxSize>;
    auto known = std::make_shared<Extents>();
    return [measure = std::move(measure), known](const wxString& text, const wxFont& font) {
        const auto found = known->find({&font, text});
        if (found != known->end()) return found->second;
        const wxSize size = measure(text, font);
        known->emplace(std::make_pair(&font, text), size);
        return size;
    };
}

TextMeasure measureOn(wxDC& dc) {
    return measuredOnce([&dc](const wxString& text, const wxFont& font) {
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
        return wxSize(w, h);
    });
}

// Everything an axis shows, measured.
struct AxisLabels {
    plotview::Ticks ticks;
    std::vector<wxSize> sizes;
    int across = 0;  // the labels' widest extent across the axis
    wxSize name;
    int band = 0;  // from the line to the far side of the name
};

AxisLabels measureLabels(const TextMeasure& measure, const wxFont& font, const wxString& name,
                         const AxisGeometry& g, Range view, int pixels, double least) {
    AxisLabels out;
    const int spacing = g.horizontal() ? kSpacingX : kSpacingY;
    out.ticks = plotview::ticks(
        view, pixels, [&](const std::string& text) { return g.alongOf(measure(wxString(text), font)); }, spacing,
        least);
    for (const std::string& text : out.ticks.texts) {
        out.sizes.push_back(measure(wxString(text), font));
        out.across = std::max(out.across, g.acrossOf(out.sizes.back()));
    }
    if (out.across == 0) out.across = g.acrossOf(measure("0", font));
    out.name = name.empty() ? wxSize() : measure(name, font);
    out.band = kLabelGap + out.across + (name.empty() ? 0 : kNameGap + out.name.y);
    return out;
}

struct AxisParts {
    bool horizontal;
    int align;
    bool ticks;
    const wxString& name;
    const wxFont& font;
    const wxPen& pen;
    double least;  // the finest tick step, 0: any
};

// The pixels the other axis's line covers, if that axis shows.
wxRect otherAxisLine(bool horizontal, mpWindow& w) {
    for (unsigned int i = 0; i < w.CountAllLayers(); ++i) {
        mpLayer* layer = w.GetLayer(static_cast<int>(i));
        if (!layer->IsVisible()) continue;
        int align = 0;
        if (auto* y = dynamic_cast<SpmcAxisY*>(layer); y && horizontal)
            align = y->GetAlign();
        else if (auto* x = dynamic_cast<SpmcAxisX*>(layer); x && !horizontal)
            align = x->GetAlign();
        else
            continue;
        const AxisGeometry other(!horizontal, w);
        return other.lineOverPlotArea(linePosition(alignRow(!horizontal, align).line, other));
    }
    return wxRect();
}

plotview::Ticks axisTicks(const AxisParts& a, wxDC& dc, mpWindow& w) {
    const AxisGeometry g(a.horizontal, w);
    return measureLabels(measureOn(dc), a.font, a.name, g, g.view(), g.pixels(), a.least).ticks;
}

void plotAxis(const AxisParts& a, wxDC& dc, mpWindow& w) {
    const AxisGeometry g(a.horizontal, w);
    dc.SetFont(a.font);
    const TextMeasure measure = measureOn(dc);
    const AxisLabels labels = measureLabels(measure, a.font, a.name, g, g.view(), g.pixels(), a.least);
    const AlignRow& row = alignRow(a.horizontal, a.align);
    const int line = linePosition(row.line, g);
    // No text on the other axis's line.
    const wxRect otherLine = otherAxisLine(a.horizontal, w);
    auto clear = [&](wxPoint topLeft, wxSize size) {
        return g.inside(topLeft, size) && !otherLine.Intersects(wxRect(topLeft, size));
    };
    bool high = row.high;
    // An axis at the other axis's 0 may stand at the plot area's edge: its
    // labels go to the side where they stay in the window.
    if (row.line == Line::ZERO) {
        if (high && line + labels.band > g.acrossEnd() && line - labels.band >= 0) high = false;
        if (!high && line - labels.band < 0 && line + labels.band <= g.acrossEnd()) high = true;
    }
    const int side = high ? 1 : -1;

    // Only ticks whose labels show whole are marked: no tick goes without its
    // number. Along the axis they keep to the plot area, whose corners the
    // other axis's labels may take.
    const plotview::Ticks& t = labels.ticks;
    std::vector<wxPoint> at(t.values.size());
    std::vector<bool> whole(t.values.size());
    for (size_t i = 0; i < t.values.size(); ++i) {
        const wxSize size = labels.sizes[i];
        const int along = g.along(t.values[i]) - g.alongOf(size) / 2;
        const int across = high ? line + kLabelGap : line - kLabelGap - g.acrossOf(size);
        at[i] = g.at(along, across);
        whole[i] = clear(at[i], size) && g.alongPlotArea(at[i], size);
    }
    dc.SetPen(a.pen);
    dc.DrawLine(g.at(g.alongLow(), line), g.at(g.alongHighEdge(), line));
    if (a.ticks) {
        if (t.minorStep > 0) {
            const Range view = g.view();
            for (double k = std::ceil(view.min / t.minorStep); k * t.minorStep <= view.max; ++k) {
                const int p = g.along(k * t.minorStep);
                dc.DrawLine(g.at(p, line), g.at(p, line + side * kMinorTick));
            }
        }
        for (size_t i = 0; i < t.values.size(); ++i) {
            const int p = g.along(t.values[i]);
            if (whole[i]) dc.DrawLine(g.at(p, line), g.at(p, line + side * kTick));
        }
    } else {
        dc.SetPen(wxPen(a.pen.GetColour(), 1, wxPENSTYLE_DOT));
        for (size_t i = 0; i < t.values.size(); ++i)
            if (whole[i])
                dc.DrawLine(g.at(g.along(t.values[i]), g.acrossLow()),
                            g.at(g.along(t.values[i]), g.acrossEnd() - g.acrossHigh()));
    }
    // Labels: centred on their ticks, beside the line.
    for (size_t i = 0; i < t.values.size(); ++i)
        if (whole[i]) dc.DrawText(wxString(t.texts[i]), at[i]);
    // The name: beyond the labels, centred on the plot area (turned along a
    // vertical axis).
    if (a.name.empty()) return;
    const int nameAlong = (g.alongLow() + g.alongHighEdge() - g.alongOf(labels.name, true)) / 2;
    const int nameAcross = high ? line + kLabelGap + labels.across + kNameGap
                                  : line - kLabelGap - labels.across - kNameGap - labels.name.y;
    if (a.horizontal) {
        if (clear(wxPoint(nameAlong, nameAcross), labels.name)) dc.DrawText(a.name, nameAlong, nameAcross);
    } else if (clear(wxPoint(nameAcross, nameAlong), wxSize(labels.name.y, labels.name.x))) {
        // Turned a quarter left about its top-left corner, the text runs up from there.
        dc.DrawRotatedText(a.name, nameAcross, nameAlong + labels.name.x, 90);
    }
}

PlotRoom axisRoom(const AxisParts& a, const TextMeasure& measure, mpWindow& w, Range view, int dotRadius) {
    const AxisGeometry g(a.horizontal, w);
    const AxisLabels labels = measureLabels(measure, a.font, a.name, g, view, g.pixels(), a.least);
    // Along: half a label beyond the data's first and last values, inside
    // the plot area (a margin may hold the other axis), and a pixel more,
    // off the other axis's line at the plot area's edge.
    int half = 0;
    for (wxSize size : labels.sizes) half = std::max(half, g.alongOf(size) / 2 + 2);
    // Across: labels inside the plot area keep off the dots; an axis at the
    // other axis's 0 stands at the data's edge, one at a border a dot away.
    const AlignRow& row = alignRow(a.horizontal, a.align);
    // Two pixels more than they take, for the truncation of coordinates.
    const int need = labels.band + 2 + (row.line == Line::ZERO ? 0 : dotRadius + kNameGap);
    const int acrossLow = row.room < 0 ? need - g.acrossLow() : 0;
    const int acrossHigh = row.room > 0 ? need - g.acrossHigh() : 0;
    const int alongLow = half, alongHigh = half;
    if (a.horizontal) return {alongLow, alongHigh, acrossLow, acrossHigh};
    return {acrossLow, acrossHigh, alongLow, alongHigh};
}

}  // namespace

// ---------------------------------------------------------------------------
// Axes

SpmcAxisX::SpmcAxisX(const wxString& name, int flags, bool ticks, unsigned int type)
    : mpScaleX(name, flags, ticks, type) {}

void SpmcAxisX::Plot(wxDC& dc, mpWindow& w) {
    if (m_visible) plotAxis({true, m_flags, m_ticks, m_name, m_font, m_pen, 0}, dc, w);
}

PlotRoom SpmcAxisX::room(const TextMeasure& measure, mpWindow& w, Range x, int dotRadius) const {
    return axisRoom({true, m_flags, m_ticks, m_name, m_font, m_pen, 0}, measure, w, x, dotRadius);
}

plotview::Ticks SpmcAxisX::ticks(wxDC& dc, mpWindow& w) const {
    return axisTicks({true, m_flags, m_ticks, m_name, m_font, m_pen, 0}, dc, w);
}

SpmcAxisY::SpmcAxisY(const wxString& name, int flags, bool ticks) : mpScaleY(name, flags, ticks) {}

void SpmcAxisY::Plot(wxDC& dc, mpWindow& w) {
    if (m_visible) plotAxis({false, m_flags, m_ticks, m_name, m_font, m_pen, m_leastStep}, dc, w);
}

PlotRoom SpmcAxisY::room(const TextMeasure& measure, mpWindow& w, Range y, int dotRadius) const {
    return axisRoom({false, m_flags, m_ticks, m_name, m_font, m_pen, m_leastStep}, measure, w, y, dotRadius);
}

plotview::Ticks SpmcAxisY::ticks(wxDC& dc, mpWindow& w) const {
    return axisTicks({false, m_flags, m_ticks, m_name, m_font, m_pen, m_leastStep}, dc, w);
}

// ---------------------------------------------------------------------------
// Plot window

wxBEGIN_EVENT_TABLE(SpmcPlotWindow, mpWindow)
    EVT_SIZE(SpmcPlotWindow::onSize)
    EVT_MOUSEWHEEL(SpmcPlotWindow::onWheel)
    EVT_MOTION(SpmcPlotWindow::onMotion)
    EVT_LEFT_UP(SpmcPlotWindow::onLeftUp)
    EVT_SCROLLWIN(SpmcPlotWindow::onScroll)
    EVT_MENU_RANGE(mpID_FIT, mpID_LOCKASPECT, SpmcPlotWindow::onMenu)
wxEND_EVENT_TABLE()

SpmcPlotWindow::SpmcPlotWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long flags)
    : mpWindow(parent, id, pos, size, flags) {}

namespace {

// The union of the boxes of the layers that have one, along x or y; 0 to 1
// when none has.
Range layerBoxes(const wxLayerList& layers, bool x) {
    bool any = false;
    Range r{0, 1};
    for (mpLayer* layer : layers) {
        if (!layer->HasBBox()) continue;
        const Range box = x ? Range{layer->GetMinX(), layer->GetMaxX()} : Range{layer->GetMinY(), layer->GetMaxY()};
        r = any ? Range{std::min(r.min, box.min), std::max(r.max, box.max)} : box;
        any = true;
    }
    return r;
}

}  // namespace

Range SpmcPlotWindow::dataX() const { return layerBoxes(m_layers, true); }

Range SpmcPlotWindow::dataY() const { return layerBoxes(m_layers, false); }

int SpmcPlotWindow::dotRadius() const {
    int radius = 1;
    for (mpLayer* layer : m_layers)
        if (layer->HasBBox()) radius = std::max(radius, layer->GetPen().GetWidth() / 2 + 1);
    return radius;
}

Range SpmcPlotWindow::VisibleX() const {
    return {m_posX + m_marginLeft / m_scaleX, m_posX + (m_scrX - m_marginRight) / m_scaleX};
}

Range SpmcPlotWindow::VisibleY() const {
    return {m_posY - (m_scrY - m_marginBottom) / m_scaleY, m_posY - m_marginTop / m_scaleY};
}

void SpmcPlotWindow::setView(Range x, Range y, int width, int height) {
    m_scrX = width;
    m_scrY = height;
    const double across = std::max(1, width - m_marginLeft - m_marginRight);
    const double down = std::max(1, height - m_marginTop - m_marginBottom);
    double scaleX = across / 2 / x.half(), scaleY = down / 2 / y.half();
    if (!(scaleX > 0) || !std::isfinite(scaleX)) scaleX = 1;
    if (!(scaleY > 0) || !std::isfinite(scaleY)) scaleY = 1;
    if (m_lockaspect) scaleX = scaleY = std::min(scaleX, scaleY);
    // Every pixel of the window, margins included, holds a finite value:
    // ranges near the largest doubles show a little less.
    auto finiteAt = [](double centre, int pixels) {
        return std::max(pixels, 1) / (0.99 * (DBL_MAX - std::fabs(centre)));
    };
    scaleX = std::max(scaleX, finiteAt(x.centre(), width));
    scaleY = std::max(scaleY, finiteAt(y.centre(), height));
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    // The ranges' centres at the plot area's centre.
    m_posX = x.centre() - (m_marginLeft + across / 2) / scaleX;
    m_posY = y.centre() + (m_marginTop + down / 2) / scaleY;
    m_desiredXmin = x.min;
    m_desiredXmax = x.max;
    m_desiredYmin = y.min;
    m_desiredYmax = y.max;
}

void SpmcPlotWindow::fittedRanges(const TextMeasure& measure, int width, int height, Range& x, Range& y) {
    m_scrX = width;
    m_scrY = height;
    const Range dx = dataX(), dy = dataY();
    const int across = width - m_marginLeft - m_marginRight, down = height - m_marginTop - m_marginBottom;
    const int dot = dotRadius();
    x = dx;
    y = dy;
    // The labels' room depends on the ticks, and they on the ranges: a few
    // rounds settle both.
    for (int round = 0; round < 3; ++round) {
        PlotRoom need{dot, dot, dot, dot};
        auto take = [&need](const PlotRoom& r) {
            need.left = std::max(need.left, r.left);
            need.right = std::max(need.right, r.right);
            need.top = std::max(need.top, r.top);
            need.bottom = std::max(need.bottom, r.bottom);
        };
        for (mpLayer* layer : m_layers) {
            if (!layer->IsVisible()) continue;
            if (auto* axis = dynamic_cast<SpmcAxisX*>(layer)) take(axis->room(measure, *this, x, dot));
            if (auto* axis = dynamic_cast<SpmcAxisY*>(layer)) take(axis->room(measure, *this, y, dot));
        }
        x = plotview::padded(dx, across, need.left, need.right);
        y = plotview::padded(dy, down, need.bottom, need.top);
    }
}

void SpmcPlotWindow::Fit() {
    const TextMeasure measure = measuredOnce([this](const wxString& text, const wxFont& font) {
        int w = 0, h = 0;
        GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
        return wxSize(w, h);
    });
    int width = 0, height = 0;
    GetClientSize(&width, &height);
    Range x, y;
    fittedRanges(measure, width, height, x, y);
    setView(x, y, width, height);
    m_fitted = true;
    UpdateAll();
}

void SpmcPlotWindow::ShowRanges(Range x, Range y) {
    int width = 0, height = 0;
    GetClientSize(&width, &height);
    x = plotview::limited(x, dataX(), width - m_marginLeft - m_marginRight, FINEST_TEMPERATURE_SPAN);
    y = plotview::limited(y, dataY(), height - m_marginTop - m_marginBottom, FINEST_SIZE_SPAN);
    setView(x, y, width, height);
    m_fitted = false;
    UpdateAll();
}

void SpmcPlotWindow::Refit() {
    if (m_fitted) {
        Fit();
        return;
    }
    int width = 0, height = 0;
    GetClientSize(&width, &height);
    setView({m_desiredXmin, m_desiredXmax}, {m_desiredYmin, m_desiredYmax}, width, height);
    UpdateAll();
}

void SpmcPlotWindow::zoomBy(double factor, const wxPoint& centre) {
    int width = 0, height = 0;
    GetClientSize(&width, &height);
    m_scrX = width;
    m_scrY = height;
    wxPoint c = centre;
    if (c == wxDefaultPosition)
        c = wxPoint(m_marginLeft + (width - m_marginLeft - m_marginRight) / 2,
                    m_marginTop + (height - m_marginTop - m_marginBottom) / 2);
    const Range x = VisibleX(), y = VisibleY();
    ShowRanges(plotview::zoomed(x, p2x(c.x), factor), plotview::zoomed(y, p2y(c.y), factor));
}

void SpmcPlotWindow::ZoomIn(const wxPoint& centre) { zoomBy(zoomIncrementalFactor, centre); }

void SpmcPlotWindow::ZoomOut(const wxPoint& centre) { zoomBy(1 / zoomIncrementalFactor, centre); }

void SpmcPlotWindow::ZoomRect(wxPoint p0, wxPoint p1) {
    ShowRanges({p2x(std::min(p0.x, p1.x)), p2x(std::max(p0.x, p1.x))},
               {p2y(std::max(p0.y, p1.y)), p2y(std::min(p0.y, p1.y))});
}

void SpmcPlotWindow::adoptView() {
    ShowRanges(VisibleX(), VisibleY());
}

namespace {

// An info box's place. The library moves a box in proportion to each new
// size the plot is drawn at, so a drawing at another size gives it back.
struct InfoPlace : mpInfoLayer {
    struct Saved {
        mpInfoLayer* layer;
        wxRect dim;
        wxPoint reference;
        int winX, winY;
    };
    static Saved of(mpInfoLayer* l) {
        return {l, l->*(&InfoPlace::m_dim), l->*(&InfoPlace::m_reference), l->*(&InfoPlace::m_winX),
                l->*(&InfoPlace::m_winY)};
    }
    static void restore(const Saved& s) {
        s.layer->*(&InfoPlace::m_dim) = s.dim;
        s.layer->*(&InfoPlace::m_reference) = s.reference;
        s.layer->*(&InfoPlace::m_winX) = s.winX;
        s.layer->*(&InfoPlace::m_winY) = s.winY;
    }
};

}  // namespace

void SpmcPlotWindow::WithViewFor(wxDC& dc, int width, int height, const std::function<void()>& step) {
    std::vector<InfoPlace::Saved> places;
    for (mpLayer* layer : m_layers)
        if (layer->IsInfo()) places.push_back(InfoPlace::of(static_cast<mpInfoLayer*>(layer)));
    const double posX = m_posX, posY = m_posY, scaleX = m_scaleX, scaleY = m_scaleY;
    const int scrX = m_scrX, scrY = m_scrY;
    const Range desiredX{m_desiredXmin, m_desiredXmax}, desiredY{m_desiredYmin, m_desiredYmax};
    const TextMeasure measure = measureOn(dc);
    Range x = desiredX, y = desiredY;
    if (m_fitted) fittedRanges(measure, width, height, x, y);
    setView(x, y, width, height);
    step();
    m_posX = posX;
    m_posY = posY;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_scrX = scrX;
    m_scrY = scrY;
    m_desiredXmin = desiredX.min;
    m_desiredXmax = desiredX.max;
    m_desiredYmin = desiredY.min;
    m_desiredYmax = desiredY.max;
    for (const InfoPlace::Saved& place : places) InfoPlace::restore(place);
}

void SpmcPlotWindow::DrawInto(wxDC& dc, int width, int height) {
    WithViewFor(dc, width, height, [&] {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        dc.DrawRectangle(0, 0, width, height);
        dc.SetTextForeground(m_fgColour);
        for (mpLayer* layer : m_layers) layer->Plot(dc, *this);
    });
}

void SpmcPlotWindow::onSize(wxSizeEvent&) { Refit(); }

void SpmcPlotWindow::onWheel(wxMouseEvent& event) {
    if (!m_enableMouseNavigation) {
        event.Skip();
        return;
    }
    const int rotation = event.GetWheelRotation();
    if (event.ControlDown()) {
        if (rotation > 0)
            ZoomIn(event.GetPosition());
        else
            ZoomOut(event.GetPosition());
        return;
    }
    // Without Ctrl the wheel scrolls as the library's does: up and down, with
    // Shift sideways, a pixel per unit of turn.
    Range x = VisibleX(), y = VisibleY();
    if (event.ShiftDown()) {
        const double change = -rotation / m_scaleX;
        x = {x.min + change, x.max + change};
    } else {
        const double change = rotation / m_scaleY;
        y = {y.min + change, y.max + change};
    }
    ShowRanges(x, y);
}

void SpmcPlotWindow::dropHiddenInfoLayer() {
    // The library takes any info box under the pressed pointer, also a hidden one.
    if (m_movingInfoLayer && !m_movingInfoLayer->IsVisible()) m_movingInfoLayer = nullptr;
}

void SpmcPlotWindow::onMotion(wxMouseEvent& event) {
    dropHiddenInfoLayer();
    mpWindow::OnMouseMove(event);
    // Dragging with the right button pans.
    if (m_enableMouseNavigation && event.m_rightDown) adoptView();
    // The library's handler skips the event, which would run it once more
    // from its own table.
    event.Skip(false);
}

void SpmcPlotWindow::onLeftUp(wxMouseEvent& event) {
    // The library's handler is not called: it would zoom to the rectangle
    // again, also after a drag that moved an info box.
    dropHiddenInfoLayer();
    const wxPoint release = event.GetPosition(), press(m_mouseLClick_X, m_mouseLClick_Y);
    if (m_movingInfoLayer) {
        // The box stays where it was dropped, the view as it is.
        m_movingInfoLayer->UpdateReference();
        m_movingInfoLayer = nullptr;
        UpdateAll();
    } else if (m_enableMouseNavigation && release != press) {
        ZoomRect(press, release);
    }
}

void SpmcPlotWindow::onScroll(wxScrollWinEvent& event) {
    using Handler = void (mpWindow::*)(wxScrollWinEvent&);
    static const std::pair<wxEventType, Handler> handlers[] = {
        {wxEVT_SCROLLWIN_THUMBTRACK, &SpmcPlotWindow::OnScrollThumbTrack},
        {wxEVT_SCROLLWIN_PAGEUP, &SpmcPlotWindow::OnScrollPageUp},
        {wxEVT_SCROLLWIN_PAGEDOWN, &SpmcPlotWindow::OnScrollPageDown},
        {wxEVT_SCROLLWIN_LINEUP, &SpmcPlotWindow::OnScrollLineUp},
        {wxEVT_SCROLLWIN_LINEDOWN, &SpmcPlotWindow::OnScrollLineDown},
        {wxEVT_SCROLLWIN_TOP, &SpmcPlotWindow::OnScrollTop},
        {wxEVT_SCROLLWIN_BOTTOM, &SpmcPlotWindow::OnScrollBottom}};
    for (const auto& [type, handler] : handlers)
        if (event.GetEventType() == type) {
            (this->*handler)(event);
            adoptView();
            return;
        }
    event.Skip();
}

void SpmcPlotWindow::onMenu(wxCommandEvent& event) {
    const wxPoint clicked(m_mouseRClick_X, m_mouseRClick_Y);
    switch (event.GetId()) {
        case mpID_FIT: Fit(); break;
        case mpID_ZOOM_IN: ZoomIn(clicked); break;
        case mpID_ZOOM_OUT: ZoomOut(clicked); break;
        case mpID_CENTER:
            mpWindow::OnCenter(event);
            adoptView();
            break;
        case mpID_LOCKASPECT:
            mpWindow::OnLockAspect(event);
            Refit();
            break;
        default: event.Skip();
    }
}
