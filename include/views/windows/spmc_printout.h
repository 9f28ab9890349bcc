// A printout of a wxMathPlot plot that looks on paper as the plot looks on
// screen: one screen pixel becomes one screen pixel's size on the page, so
// labels, dots and margins keep their sizes while the plot fills the page.
// (wxMathPlot's own printout draws in printer pixels: at 600 dpi its labels
// and dots shrink to a sixth of their size.)
#pragma once

#include <wx/print.h>

class SpmcPlotWindow;

class SpmcPlotPrintout : public wxPrintout {
public:
    SpmcPlotPrintout(SpmcPlotWindow* plot, const wxString& title);

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // Blank space around the plot on the page, in screen pixels.
    static const int PAGE_MARGIN = 40;

private:
    SpmcPlotWindow* m_plot;
};
