/*
 * Draws the plot's current view into a device context of a given size, and wraps that drawing in a
 * one-page printout with a fixed margin.
 */
#include "views/spmc_printout.h"

#include <wx/dc.h>

#include <wxMathPlot/mathplot.h>

void drawPlotInto(mpWindow* plot, wxDC& dc, int width, int height) {
    const double xMin = plot->GetDesiredXmin(), xMax = plot->GetDesiredXmax();
    const double yMin = plot->GetDesiredYmin(), yMax = plot->GetDesiredYmax();
    wxCoord w = width, h = height;
    // Fitting to the desired ranges at the given width and height scales the layers for this
    // device context; the second Fit, without sizes, restores the window's own scale before the
    // redraw.
    plot->Fit(xMin, xMax, yMin, yMax, &w, &h);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, width, height);
    for (unsigned int i = 0; i < plot->CountAllLayers(); ++i) plot->GetLayer(static_cast<int>(i))->Plot(dc, *plot);
    plot->Fit(xMin, xMax, yMin, yMax, nullptr, nullptr);
    plot->UpdateAll();
}

SpmcPlotPrintout::SpmcPlotPrintout(mpWindow* plot, const wxString& title) : wxPrintout(title), m_plot(plot) {}

void SpmcPlotPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool SpmcPlotPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc || page != 1 || !m_plot) return false;

    MapScreenSizeToPage();
    OffsetLogicalOrigin(PAGE_MARGIN, PAGE_MARGIN);
    const wxRect pageRect = GetLogicalPageRect();
    // The origin has moved in by one margin, so a margin is taken off both sides and the plot
    // stops one margin short of each page edge.
    wxCoord width = pageRect.width - 2 * PAGE_MARGIN;
    wxCoord height = pageRect.height - 2 * PAGE_MARGIN;
    if (width < 1 || height < 1) return false;

    drawPlotInto(m_plot, *dc, width, height);
    return true;
}
