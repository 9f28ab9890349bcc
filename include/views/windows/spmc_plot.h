// The plot of the SPMC result window: wxMathPlot's window and axis layers
// with what they lack for this plot. The view keeps the ranges the screen
// shows (screenshots and printouts show the same), a fitted view leaves room
// for whole dots and labels, zoom and pan stay within sane bounds, a left
// drag that starts on the shown info box moves only the box, and no
// coordinate reaches an integer conversion unclamped. The axes label their
// ticks with as many decimals as the step needs and never let a label be cut
// or overlap its neighbour.
#pragma once

#include "plot_view.h"

#include <wxMathPlot/mathplot.h>

#include <functional>

// Text extents, from whatever draws them (the window, a bitmap, a page).
using TextMeasure = std::function<wxSize(const wxString& text, const wxFont& font)>;

// Room, in pixels inside the plot area, that the data needs on each side.
struct PlotRoom {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The axis lines, their labels and names stand where the library's own
// layers put them for each alignment; what an axis draws inside the plot
// area (a border or centre alignment) lies in room that fitting leaves free
// of dots. A line runs over the plot area only; a label shows where it lies
// whole in the window, along its axis within the plot area, and off the
// other axis's line.
class SpmcAxisX : public mpScaleX {
public:
    SpmcAxisX(const wxString& name, int flags, bool ticks, unsigned int type);
    void Plot(wxDC& dc, mpWindow& w) override;
    // Room the axis needs when the plot shows x over the plot area's width.
    PlotRoom room(const TextMeasure& measure, mpWindow& w, plotview::Range x, int dotRadius) const;
    // The ticks it labels in the view w shows now, texts measured on dc.
    plotview::Ticks ticks(wxDC& dc, mpWindow& w) const;
    int GetAlign() const { return m_flags; }
};

class SpmcAxisY : public mpScaleY {
public:
    SpmcAxisY(const wxString& name, int flags, bool ticks);
    void Plot(wxDC& dc, mpWindow& w) override;
    PlotRoom room(const TextMeasure& measure, mpWindow& w, plotview::Range y, int dotRadius) const;
    plotview::Ticks ticks(wxDC& dc, mpWindow& w) const;
    int GetAlign() const { return m_flags; }
    // Ticks no finer than this (plotview::ticks); 1 for counts.
    void SetLeastStep(double step) { m_leastStep = step; }

private:
    double m_leastStep = 0;
};

class SpmcPlotWindow : public mpWindow {
public:
    // The narrowest spans a view may have: the smallest temperature step a
    // run may take, and one point.
    static constexpr double FINEST_TEMPERATURE_SPAN = 0.00001;
    static constexpr double FINEST_SIZE_SPAN = 1;

    SpmcPlotWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long flags);

    // The view shows every layer's box with room for whole dots and labels;
    // it stays fitted, also as the window or the axes change, until the
    // user zooms or pans.
    void Fit();
    using mpWindow::Fit;
    bool IsFitted() const { return m_fitted; }
    // Zooms about a pixel (by default the plot area's centre) by the
    // library's factor, within the view's bounds.
    void ZoomIn(const wxPoint& centre = wxDefaultPosition);
    void ZoomOut(const wxPoint& centre = wxDefaultPosition);
    // Zooms to the rectangle between two pixels, at least to the finest spans.
    void ZoomRect(wxPoint p0, wxPoint p1);
    // Shows exactly these ranges over the plot area, held within the view's bounds.
    void ShowRanges(plotview::Range x, plotview::Range y);
    // After a change of the margins or axes: fitted anew, or the same ranges.
    void Refit();

    // The ranges the plot area shows now.
    plotview::Range VisibleX() const;
    plotview::Range VisibleY() const;

    // Draws every layer into dc as a window of width x height would show the
    // current view (a fitted view fitted to that size), then gives the
    // window its own view back.
    void DrawInto(wxDC& dc, int width, int height);
    // Runs `step` while the window holds that view (texts measured on dc);
    // the window's view and its info boxes' places come back afterwards.
    void WithViewFor(wxDC& dc, int width, int height, const std::function<void()>& step);

private:
    plotview::Range dataX() const;
    plotview::Range dataY() const;
    int dotRadius() const;
    // The fitted ranges for a window of width x height.
    void fittedRanges(const TextMeasure& measure, int width, int height, plotview::Range& x, plotview::Range& y);
    // Sets position and scales so that the plot area of a width x height
    // window shows x and y; nothing is redrawn.
    void setView(plotview::Range x, plotview::Range y, int width, int height);
    void zoomBy(double factor, const wxPoint& centre);
    // The user moved the view with the library's own handling: the view is
    // held within its bounds and becomes the one to keep.
    void adoptView();

    // No info box is dragged while it is hidden.
    void dropHiddenInfoLayer();

    void onSize(wxSizeEvent& event);
    void onWheel(wxMouseEvent& event);
    void onMotion(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onScroll(wxScrollWinEvent& event);
    void onMenu(wxCommandEvent& event);

    bool m_fitted = true;

    wxDECLARE_EVENT_TABLE();
};
