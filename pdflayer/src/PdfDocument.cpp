/*
 * Implements PdfDocument on a libharu document held in the private Library. The public side keeps
 * position, margins, font and colours in millimetres from the top-left corner. Only StartPage,
 * DrawCell and the measuring calls reach libharu, converting to points with y counted up from the
 * page bottom. Each libharu error goes to Library::OnError, which keeps the first one, worded from
 * the Doing label in force, and clears the library's error so later calls still work; TakeFailure
 * hands that failure over and empties it. SaveAsFile renders everything into libharu's memory
 * stream before any file is touched.
 */
#include "PdfDocument.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <utility>

#include <hpdf.h>

#include "WinAnsi.h"
#include "replace_file.h"

namespace {

// Millimetres times this give PDF points, e.g. 210 mm → 595.28 pt.
const double kPointsPerMm = 72.0 / 25.4;
const double kA4Width = 210, kA4Height = 297;  // mm
// The bottom band no cell may enter, in points; in portrait the break line comes to 297 − 56.7 /
// 2.8346 ≈ 277.0 mm.
const double kBreakMarginPt = 2 * 28.35;
// GetCellMargin turns this into about 1.0 mm.
const double kCellMarginPt = 2.835;
// Set on every new page; about 0.2 mm.
const double kLineWidthPt = 0.567;
// Underline of the Helvetica faces, in thousandths of the font size.
const double kUnderlinePosition = -100, kUnderlineThickness = 50;

const char* FaceName(const wxString& style) {
    if (style == "B") return "Helvetica-Bold";
    if (style == "I") return "Helvetica-Oblique";
    if (style == "BI") return "Helvetica-BoldOblique";
    return "Helvetica";
}

// libharu takes RGB channels from 0 to 1: 255 → 1.0, 128 → about 0.502; the stored colours were
// clamped when set.
HPDF_REAL Channel(int value) { return static_cast<HPDF_REAL>(value) / 255; }

// -5 → 0, 300 → 255.
int ClampChannel(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

// libharu takes at most this many bytes in one text operation; longer texts
// are measured and shown in pieces of this size.
const size_t kTextPiece = HPDF_LIMIT_MAX_STRING_LEN;

// The library's failures in words; its codes mean nothing to a user.
struct Refusal {
    krv::FailureKind kind;
    const char* reason;
};

// Looks the code up in the table; any code not listed becomes WriteFailed with the general reason,
// and only the allocation failure becomes OutOfMemory.
Refusal Refused(HPDF_STATUS error) {
    static const struct {
        HPDF_STATUS error;
        Refusal refusal;
    } refusals[] = {
        {HPDF_FAILD_TO_ALLOC_MEM, {krv::FailureKind::OutOfMemory, "there is not enough memory"}},
        {HPDF_STRING_OUT_OF_RANGE, {krv::FailureKind::WriteFailed, "a text is too long"}},
        {HPDF_PAGE_INVALID_FONT_SIZE, {krv::FailureKind::WriteFailed, "the font size is out of range"}},
        {HPDF_REAL_OUT_OF_RANGE, {krv::FailureKind::WriteFailed, "a number is out of range"}},
        {HPDF_PAGE_INVALID_SIZE, {krv::FailureKind::WriteFailed, "the page size is out of range"}},
        {HPDF_ZLIB_ERROR, {krv::FailureKind::WriteFailed, "the page content could not be compressed"}},
    };
    for (const auto& r : refusals) {
        if (r.error == error) return r.refusal;
    }
    return {krv::FailureKind::WriteFailed, "the PDF library refused the operation"};
}

}  // namespace

// doc stays null when HPDF_New fails; every method then draws nothing, measures zero or reports
// the document unwritten. page is null before the first AddPage and after a failed one.
struct PdfDocument::Library {
    HPDF_Doc doc = nullptr;
    HPDF_Page page = nullptr;
    std::map<std::string, HPDF_Font> fonts;
    wxString lastStyle;
    HPDF_Font lastFont = nullptr;

    // What the document is doing, for the words of a failure, and the first
    // failure not yet taken: the steps after a failed one mostly fail for the
    // same reason.
    const char* doing = "start the document";
    // None until the first error; TakeFailure empties it again.
    krv::Failure failure;

    // libharu refuses all further work on a document once an error is set;
    // note it and clear it, so that one failed operation costs only itself.
    static void HPDF_STDCALL OnError(HPDF_STATUS error, HPDF_STATUS, void* self) {
        // self is the Library given to HPDF_New in the constructor; m_lib owns both, so it lives
        // as long as the handler can be called.
        Library* lib = static_cast<Library*>(self);
        // Later errors are dropped until the first is taken. Example: "The PDF document could not
        // add a page: there is not enough memory."
        if (!lib->failure) {
            const Refusal refusal = Refused(error);
            lib->failure = {refusal.kind, 0,
                            std::string("The PDF document could not ") + lib->doing + ": " +
                                refusal.reason + "."};
        }
        // An error raised inside HPDF_New arrives before its result is stored in doc, so there is
        // nothing to reset yet.
        if (lib->doc) HPDF_ResetError(lib->doc);
    }

    // A face that HPDF_GetFont could not load is cached as null, so it is not retried and callers
    // skip the text or measure zero.
    HPDF_Font Face(const wxString& style) {
        // Texts are measured piece by piece: the last face asked for is kept at hand.
        if (lastFont && style == lastStyle) return lastFont;
        const std::string name = FaceName(style);
        auto it = fonts.find(name);
        HPDF_Font font = nullptr;
        if (it != fonts.end()) {
            font = it->second;
        } else {
            // A load failure is worded "load its font"; the outer label returns when loading goes
            // out of scope.
            Doing loading(*this, "load its font");
            font = HPDF_GetFont(doc, name.c_str(), "WinAnsiEncoding");
            fonts[name] = font;
        }
        lastStyle = style;
        lastFont = font;
        return font;
    }

    // Names the work in progress for as long as it lives.
    class Doing {
    public:
        // Keeps the label in force and restores it on destruction, so nested labels unwind: after
        // Face loads a font inside "draw a cell", later errors are again worded "draw a cell".
        Doing(Library& lib, const char* what) : m_lib(lib), m_before(lib.doing) { lib.doing = what; }
        ~Doing() { m_lib.doing = m_before; }
        Doing(const Doing&) = delete;
        Doing& operator=(const Doing&) = delete;

    private:
        Library& m_lib;
        const char* m_before;
    };
};

// Landscape swaps the sides to 297 × 210 mm. The break line is fixed here from the page height
// alone; margins set later do not move it.
PdfDocument::PdfDocument(PdfOrientation orientation) : m_lib(new Library) {
    const bool portrait = orientation == PdfOrientation::Portrait;
    m_pageWidth = portrait ? kA4Width : kA4Height;
    m_pageHeight = portrait ? kA4Height : kA4Width;
    m_breakLine = m_pageHeight - kBreakMarginPt / kPointsPerMm;
    m_lib->doc = HPDF_New(&Library::OnError, m_lib.get());
    // Compressing all content is why a zlib error has its own words in Refused.
    if (m_lib->doc) HPDF_SetCompressionMode(m_lib->doc, HPDF_COMP_ALL);
}

PdfDocument::~PdfDocument() {
    // Freeing the document releases its pages and fonts too, so the handles cached in Library end
    // with it.
    if (m_lib->doc) HPDF_Free(m_lib->doc);
}

void PdfDocument::SetMargins(double left, double top, double right) {
    m_left = left;
    m_top = top;
    // SetMargins(15, 20) gives a right margin of 15. The position is untouched; the margins apply
    // from the next AddPage, line feed or page break.
    m_right = right < 0 ? left : right;
}

void PdfDocument::AddPage() {
    StartPage();
    m_x = m_left;
    m_y = m_top;
}

void PdfDocument::StartPage() {
    // Counted even without a libharu document or page, so PageNo and the observer's records follow
    // the layout regardless.
    ++m_pageCount;
    if (!m_lib->doc) return;
    Library::Doing adding(*m_lib, "add a page");
    m_lib->page = HPDF_AddPage(m_lib->doc);
    // The page stays null, so cells until the next page draw nothing while the layout goes on.
    if (!m_lib->page) return;
    // A4 portrait comes to 595.28 × 841.89 pt.
    HPDF_Page_SetWidth(m_lib->page, static_cast<HPDF_REAL>(m_pageWidth * kPointsPerMm));
    HPDF_Page_SetHeight(m_lib->page, static_cast<HPDF_REAL>(m_pageHeight * kPointsPerMm));
    HPDF_Page_SetLineWidth(m_lib->page, static_cast<HPDF_REAL>(kLineWidthPt));
}

bool PdfDocument::SetFont(const wxString& family, const wxString& style, double sizePt) {
    const wxString lower = family.Lower();
    if (lower != "arial" && lower != "helvetica") return false;
    const wxString upper = style.Upper();
    m_fontStyle.clear();
    if (upper.Contains("B")) m_fontStyle += "B";
    if (upper.Contains("I")) m_fontStyle += "I";
    m_underline = upper.Contains("U");
    m_fontSize = sizePt;
    return true;
}

void PdfDocument::SetTextColor(int grey) { SetTextColor(grey, grey, grey); }

void PdfDocument::SetTextColor(int r, int g, int b) {
    m_textColour = {ClampChannel(r), ClampChannel(g), ClampChannel(b)};
}

void PdfDocument::SetFillColor(int r, int g, int b) {
    m_fillColour = {ClampChannel(r), ClampChannel(g), ClampChannel(b)};
}

void PdfDocument::Cell(double w, double h, const wxString& text, int border, int ln, int align,
                       bool fill) {
    // With the break line at 277.0 mm, m_y 270 and h 8, the bottom 278 passes it and the cell
    // moves to m_top of a new page at the same x. A cell taller than the usable height still goes
    // on the new page.
    if (m_y + h > m_breakLine) {
        const double x = m_x;
        StartPage();
        m_x = x;
        m_y = m_top;
    }
    // Drawn and reported after any break, so the record holds the page and y where the cell really
    // is.
    DrawCell(m_x, m_y, w, h, text, border, align, fill);
    if (m_observer) {
        const PdfCellRecord record{m_pageCount,  m_x,          m_y,          w,
                                   h,            text,         border,       ln,
                                   align,        fill,         m_fillColour, m_textColour,
                                   m_fontStyle + (m_underline ? "U" : ""), m_fontSize};
        m_observer(record);
    }
    // Kept for Ln with a negative height.
    m_lastHeight = h;
    // Any ln value other than NEXT_LINE or NEXT_BELOW advances to the right.
    if (ln == PDF_NEXT_LINE) {
        m_x = m_left;
        m_y += h;
    } else if (ln == PDF_NEXT_BELOW) {
        m_y += h;
    } else {
        m_x += w;
    }
}

void PdfDocument::DrawCell(double x, double y, double w, double h, const wxString& text,
                           int border, int align, bool fill) {
    // No page means nothing is drawn, but Cell still advances the position.
    HPDF_Page page = m_lib->page;
    if (!page) return;
    Library::Doing drawing(*m_lib, "draw a cell");
    const double k = kPointsPerMm;
    const auto px = [&](double mm) { return static_cast<HPDF_REAL>(mm * k); };
    // PDF counts y up from the bottom: portrait y = 10 mm becomes (297 − 10) × 2.8346 ≈ 813.5 pt.
    const auto py = [&](double mm) { return static_cast<HPDF_REAL>((m_pageHeight - mm) * k); };

    // Only all four bits make a frame; then one rectangle gives both fill and border.
    const bool frame = (border & PDF_BORDER_FRAME) == PDF_BORDER_FRAME;
    if (fill) {
        HPDF_Page_SetRGBFill(page, Channel(m_fillColour.r), Channel(m_fillColour.g),
                             Channel(m_fillColour.b));
    }
    if (fill || frame) {
        // A PDF rectangle starts at its lower-left corner, which is the cell's bottom edge, y + h.
        HPDF_Page_Rectangle(page, px(x), py(y + h), px(w), px(h));
        // The one path is stroked, filled and stroked, or only filled, as fill and frame call for.
        if (!fill) {
            HPDF_Page_Stroke(page);
        } else if (frame) {
            HPDF_Page_FillStroke(page);
        } else {
            HPDF_Page_Fill(page);
        }
    }
    // Partial borders become separate segments stroked together: border 9 draws left and bottom
    // lines.
    if (!frame && (border & PDF_BORDER_FRAME) != 0) {
        if (border & PDF_BORDER_LEFT) {
            HPDF_Page_MoveTo(page, px(x), py(y));
            HPDF_Page_LineTo(page, px(x), py(y + h));
        }
        if (border & PDF_BORDER_TOP) {
            HPDF_Page_MoveTo(page, px(x), py(y));
            HPDF_Page_LineTo(page, px(x + w), py(y));
        }
        if (border & PDF_BORDER_RIGHT) {
            HPDF_Page_MoveTo(page, px(x + w), py(y));
            HPDF_Page_LineTo(page, px(x + w), py(y + h));
        }
        if (border & PDF_BORDER_BOTTOM) {
            HPDF_Page_MoveTo(page, px(x), py(y + h));
            HPDF_Page_LineTo(page, px(x + w), py(y + h));
        }
        HPDF_Page_Stroke(page);
    }

    // A text that converts to nothing leaves only the box and never looks up a font.
    const std::string bytes = ToWinAnsi(text);
    if (bytes.empty()) return;
    HPDF_Font font = m_lib->Face(m_fontStyle);
    // A face that could not be loaded leaves the cell without text; the failure waits in Library.
    if (!font) return;
    const double width = UnitsToWidth(GetWinAnsiUnits(bytes));
    // Centred text starts at x + (w − width) / 2, left of the cell if the text is wider;
    // left-aligned text starts about 1.0 mm in.
    const double textX = align == PDF_ALIGN_CENTER ? x + (w - width) / 2 : x + GetCellMargin();
    const double sizeMm = m_fontSize / k;
    // At 12 pt the size is 4.233 mm; with y = 50 and h = 8 the baseline is 54 + 1.27 = 55.27 mm.
    const double baseline = y + h / 2 + 0.3 * sizeMm;
    // Set after the box is filled, so box and text each get their own colour; the underline also
    // takes this one.
    HPDF_Page_SetRGBFill(page, Channel(m_textColour.r), Channel(m_textColour.g),
                         Channel(m_textColour.b));
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, static_cast<HPDF_REAL>(m_fontSize));
    // Each further piece goes on where the one before ended.
    HPDF_Page_TextOut(page, px(textX), py(baseline), bytes.substr(0, kTextPiece).c_str());
    // ShowText carries on from where the last piece ended, so a long text stays on one line.
    for (size_t at = kTextPiece; at < bytes.size(); at += kTextPiece)
        HPDF_Page_ShowText(page, bytes.substr(at, kTextPiece).c_str());
    HPDF_Page_EndText(page);
    if (m_underline) {
        // The underline lies 0.075 font sizes below the baseline: at 12 pt its top is 55.27 +
        // 0.3175 ≈ 55.59 mm and it is about 0.21 mm thick.
        const double top = baseline - (kUnderlinePosition + kUnderlineThickness / 2) / 1000 * sizeMm;
        const double thickness = kUnderlineThickness / 1000 * sizeMm;
        HPDF_Page_Rectangle(page, px(textX), py(top + thickness), px(width), px(thickness));
        HPDF_Page_Fill(page);
    }
}

void PdfDocument::Ln(double h) {
    m_x = m_left;
    // Ln(0) returns to the left margin on the same line.
    m_y += h < 0 ? m_lastHeight : h;
}

double PdfDocument::GetStringWidth(const wxString& text) const {
    return UnitsToWidth(GetStringUnits(text));
}

unsigned long long PdfDocument::GetStringUnits(const wxString& text) const {
    // An empty text is 0 without calling libharu.
    return text.empty() ? 0 : GetWinAnsiUnits(ToWinAnsi(text));
}

unsigned long long PdfDocument::GetWinAnsiUnits(std::string_view winAnsi) const {
    // The face is fetched before the label below, so a load failure is worded "load its font".
    HPDF_Font font = m_lib->doc && !winAnsi.empty() ? m_lib->Face(m_fontStyle) : nullptr;
    if (!font) return 0;
    Library::Doing measuring(*m_lib, "measure a text");
    const HPDF_BYTE* data = reinterpret_cast<const HPDF_BYTE*>(winAnsi.data());
    unsigned long long units = 0;
    // Widths add up character by character, so summing the pieces gives the same total as
    // measuring the whole text.
    for (size_t at = 0; at < winAnsi.size(); at += kTextPiece) {
        const size_t n = std::min(kTextPiece, winAnsi.size() - at);
        // libharu reports the width in thousandths of the font size.
        units += HPDF_Font_TextWidth(font, data + at, static_cast<HPDF_UINT>(n)).width;
    }
    return units;
}

double PdfDocument::UnitsToWidth(unsigned long long units) const {
    // Units times the size over 1000 give points: 2780 units at 10 pt → 27.8 pt → about 9.81 mm.
    return units * m_fontSize / 1000 / kPointsPerMm;
}

// Adds characters one by one and stops at the first whose width would pass the limit, without
// counting it; the first one is always counted, so any caller stepping through a text moves on.
// With widths of 2 mm each and a width of 5 mm the result is 2. No font or from past the end gives
// 0.
size_t PdfDocument::FittingLength(const wxString& text, size_t from, double width) const {
    HPDF_Font font = m_lib->doc ? m_lib->Face(m_fontStyle) : nullptr;
    const size_t end = text.length();
    if (!font || from >= end) return 0;
    Library::Doing measuring(*m_lib, "measure a text");
    unsigned long long units = 0;
    size_t n = 0;
    for (wxString::const_iterator it = text.begin() + from; it != text.end(); ++it, ++n) {
        const HPDF_BYTE byte = static_cast<HPDF_BYTE>(ToWinAnsi(*it));
        units += HPDF_Font_TextWidth(font, &byte, 1).width;
        if (n > 0 && UnitsToWidth(units) > width) break;
    }
    return n;
}

double PdfDocument::GetCellMargin() const { return kCellMarginPt / kPointsPerMm; }

// The empty path is reported as the system's "no such file" with no detail of its own.
krv::Failure PdfDocument::SaveAsFile(const std::string& path) {
    const krv::Failure unwritten{krv::FailureKind::WriteFailed, 0,
                                 "the PDF library could not write the document"};
    if (!m_lib->doc) return unwritten;
    if (path.empty()) return {krv::FailureKind::WriteFailed, ENOENT, std::string()};
    Library::Doing writing(*m_lib, "write the document");
    // libharu renders the whole document into its memory stream; its size tells how many bytes to
    // read back.
    if (HPDF_SaveToStream(m_lib->doc) != HPDF_OK) return unwritten;
    HPDF_UINT32 size = HPDF_GetStreamSize(m_lib->doc);
    std::string bytes(size, '\0');
    // Back to the start of the stream before reading it out.
    HPDF_ResetStream(m_lib->doc);
    const HPDF_STATUS read =
        HPDF_ReadFromStream(m_lib->doc, reinterpret_cast<HPDF_BYTE*>(&bytes[0]), &size);
    // End of stream counts as success; any other status or a short read leaves the file untouched.
    if ((read != HPDF_OK && read != HPDF_STREAM_EOF) || size != bytes.size()) return unwritten;

    // Replaced only once the whole document is written: an earlier report
    // survives a failed save, and a cut-off PDF never reaches a viewer.
    return krv::replaceFile(path, bytes);
}

krv::Failure PdfDocument::TakeFailure() {
    krv::Failure first;
    // The swap leaves None behind, so the next error is recorded again.
    std::swap(first, m_lib->failure);
    return first;
}
