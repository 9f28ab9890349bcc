// A small PDF document on libharu: A4 pages measured in millimetres from the
// top-left corner, the Helvetica core fonts, and one-line text cells with
// borders and fills that advance a current position.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "failure.h"

enum class PdfOrientation { Portrait, Landscape };

// Border code of a cell: the sum of the sides to draw.
enum PdfBorder {
    PDF_BORDER_NONE = 0,
    PDF_BORDER_LEFT = 1,
    PDF_BORDER_RIGHT = 2,
    PDF_BORDER_TOP = 4,
    PDF_BORDER_BOTTOM = 8,
    PDF_BORDER_FRAME = 15
};

// Where the next cell starts.
enum PdfNextPosition {
    PDF_NEXT_RIGHT = 0,  // beside this cell, on the same line
    PDF_NEXT_LINE = 1,   // a new line, back at the left margin
    PDF_NEXT_BELOW = 2   // under this cell, lined up with it
};

enum PdfAlign { PDF_ALIGN_LEFT = 0, PDF_ALIGN_CENTER = 1 };

struct PdfColour {
    int r = 0, g = 0, b = 0;
    bool operator==(const PdfColour& o) const { return r == o.r && g == o.g && b == o.b; }
};

// One cell as it was placed (after any page break); handed to the cell observer.
struct PdfCellRecord {
    int page = 0;  // from 1
    double x = 0, y = 0, w = 0, h = 0;
    wxString text;
    int border = 0, ln = 0, align = 0;
    bool fill = false;
    PdfColour fillColour, textColour;
    wxString fontStyle;  // upper-case letters of "BIU" that apply
    double fontSize = 0;  // points
};

class PdfDocument {
public:
    // A4, unit millimetres, no page yet.
    explicit PdfDocument(PdfOrientation orientation = PdfOrientation::Portrait);
    virtual ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // A negative right margin means the same as the left one.
    void SetMargins(double left, double top, double right = -1);
    // Starts a page and puts the position at the top-left margin corner.
    void AddPage();

    // Family "Arial" or "Helvetica" (any case); style letters B, I and U in
    // any order and case; size in points. Returns false, and keeps the
    // current font, for any other family.
    bool SetFont(const wxString& family, const wxString& style, double sizePt);
    void SetTextColor(int grey);  // 0 black .. 255 white
    void SetTextColor(int r, int g, int b);
    void SetFillColor(int r, int g, int b);

    // A rectangle of w x h at the current position holding one line of text,
    // vertically centred, never wrapped or clipped. A cell whose bottom would
    // pass the page-break line goes to the top margin of a new page, same x.
    void Cell(double w, double h, const wxString& text = wxEmptyString,
              int border = PDF_BORDER_NONE, int ln = PDF_NEXT_RIGHT,
              int align = PDF_ALIGN_LEFT, bool fill = false);
    // To the left margin and down by h; a negative h means the last cell's height.
    void Ln(double h = -1);

    // Width of the text in the current font, in millimetres; texts of any length.
    double GetStringWidth(const wxString& text) const;
    // The same width in thousandths of the font size. The core fonts' widths
    // add up character by character, so the units of pieces sum to those of
    // the whole: GetStringWidth(t) == UnitsToWidth(GetStringUnits(t)).
    unsigned long long GetStringUnits(const wxString& text) const;
    // The same for bytes already in WinAnsi, as ASCII text is.
    unsigned long long GetWinAnsiUnits(std::string_view winAnsi) const;
    double UnitsToWidth(unsigned long long units) const;
    // How many characters of the text, from the one at `from`, fit into the
    // width in the current font: at least one while any are left.
    size_t FittingLength(const wxString& text, size_t from, double width) const;
    // The space between a cell's edge and its left-aligned text, in millimetres.
    double GetCellMargin() const;
    double GetPageWidth() const { return m_pageWidth; }
    double GetRightMargin() const { return m_right; }
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    int PageNo() const { return m_pageCount; }

    // Writes the whole document to the path (its bytes), creating the file or
    // replacing it once the whole document is written; a path naming anything
    // but a regular file is refused. The failure when nothing was saved: the
    // system's, or WriteFailed whose detail says that the library could not.
    krv::Failure SaveAsFile(const std::string& path);

    // The first operation that the PDF library refused since the last call,
    // None if there was none: its detail is a sentence for the user that
    // names what failed and why. The document goes on without it; it is
    // kept, not told, so that the caller decides how to say it.
    krv::Failure TakeFailure();

    // Called with every cell placed; for checks of the layout.
    using CellObserver = std::function<void(const PdfCellRecord&)>;
    void SetCellObserver(CellObserver observer) { m_observer = std::move(observer); }

private:
    struct Library;  // the libharu document and its fonts
    void StartPage();
    void DrawCell(double x, double y, double w, double h, const wxString& text, int border,
                  int align, bool fill);

    std::unique_ptr<Library> m_lib;
    int m_pageCount = 0;
    double m_pageWidth, m_pageHeight;  // mm
    double m_left = 10, m_top = 10, m_right = 10;
    double m_breakLine;  // y beyond which no cell may end
    double m_x = 0, m_y = 0;
    double m_lastHeight = 0;

    wxString m_fontStyle;  // "", "B", "I" or "BI"
    bool m_underline = false;
    double m_fontSize = 12;  // points
    PdfColour m_textColour, m_fillColour;

    CellObserver m_observer;
};
