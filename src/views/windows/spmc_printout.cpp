/*
 * Prints the plot as one fixed page: the page's drawing context is scaled to screen size and
 * shifted by a margin, then handed to the plot with the remaining area.
 */
#include "spmc_printout.h"

#include "spmc_plot.h"

#include <wx/dc.h>

SpmcPlotPrintout::SpmcPlotPrintout(SpmcPlotWindow* plot, const wxString& title) : wxPrintout(title), m_plot(plot) {}

void SpmcPlotPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool SpmcPlotPrintout::OnPrintPage(int page) {
    wxDC* dc = GetDC();
    if (!dc || page != 1 || !m_plot) return false;

    MapScreenSizeToPage();
    OffsetLogicalOrigin(PAGE_MARGIN, PAGE_MARGIN);
    const wxRect pageRect = GetLogicalPageRect();
    // The origin already sits one margin in, so two margins are subtracted to leave the same gap
    // on the right and bottom.
    wxCoord width = pageRect.width - 2 * PAGE_MARGIN;
    wxCoord height = pageRect.height - 2 * PAGE_MARGIN;
    if (width < 1 || height < 1) return false;

    m_plot->DrawInto(*dc, width, height);
    return true;
}
