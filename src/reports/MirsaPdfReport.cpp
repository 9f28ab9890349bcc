#include "MirsaPdfReport.h"

#include <wx/crt.h>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "experiment_header.h"
#include "file_text.h"
#include "parameter_checks.h"
#include "sc_lines.h"

const double MyPdf::CELL_BREITE = 80;
const double MyPdf::CELL_HOEHE = 6;
const double MyPdf::CELL_BREITE4 = 40;
const double MyPdf::CELL_HOEHE4 = 6;
const double MyPdf::CELL_BREITE6 = 20;
const double MyPdf::CELL_HOEHE6 = 6;
const int MyPdf::CELL_BORDER = 15;
const int MyPdf::CELL_ALIGN = 0;

namespace {

const double TITLE_BREITE = 160;
const double MEMBERS_BREITE_SC = 60;
const int SPMC_MEMBERS_MEASURE = 48;
const int SC_MEMBERS_MEASURE = 40;
const size_t SPMC_MAX_LINES = 21;
const size_t SC_MAX_LINES = 40;

// The text before the first `mark`, all of it without one; the text after
// it, none without one.
std::string_view before(std::string_view text, char mark) { return text.substr(0, text.find(mark)); }
std::string_view after(std::string_view text, char mark) {
    const size_t at = text.find(mark);
    return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

// The member wrapping. A list is cut at its commas into tokens, each without
// the blanks around it, and display lines are filled token by token while the
// running sum of the tokens' measures stays within the measure. It reads a
// list from a position, so a list costs one pass, and it converts only the
// display lines it hands out, so a list may be the bytes of a huge line.

// The blanks that the toolkit's trimming drops: ASCII white space only, so
// that bytes and their text agree.
bool isBlank(wxUniChar::value_type c) { return c < 127 && wxIsspace(static_cast<wxChar>(c)); }

struct Token {
    size_t begin = 0, end = 0;     // its text, the blanks around it dropped
    bool last = false;             // the list's last token, which no comma follows
    unsigned long long units = 0;  // the measure of its text
    // An empty last token shows nothing, not even the blank before it.
    bool shows() const { return begin < end || !last; }
};

// A list held as a wxString.
class StringList {
public:
    StringList(const PdfDocument& doc, const wxString& text)
        : m_doc(doc), m_text(text), m_size(text.length()) {}
    size_t size() const { return m_size; }
    void resize(size_t size) { m_size = size; }
    size_t comma(size_t from) const { return std::min(m_text.find(',', from), m_size); }
    wxUniChar::value_type at(size_t i) const { return m_text[i].GetValue(); }
    unsigned long long units(size_t begin, size_t end) const {
        return m_doc.GetStringUnits(text(begin, end));
    }
    wxString text(size_t begin, size_t end) const { return m_text.substr(begin, end - begin); }

private:
    const PdfDocument& m_doc;
    const wxString& m_text;
    size_t m_size;
};

// A list that is the bytes of a line of a file. ASCII bytes are measured as
// they are; other tokens and the display lines are converted as the line's
// text would be.
class LineList {
public:
    LineList(const PdfDocument& doc, std::string_view line) : m_doc(doc), m_line(line), m_text(line) {}
    size_t size() const { return m_line.size(); }
    void resize(size_t size) { m_line = m_line.substr(0, size); }
    size_t comma(size_t from) const { return std::min(m_line.find(',', from), m_line.size()); }
    wxUniChar::value_type at(size_t i) const { return static_cast<unsigned char>(m_line[i]); }
    unsigned long long units(size_t begin, size_t end) const {
        const std::string_view part = m_line.substr(begin, end - begin);
        const bool ascii = std::all_of(part.begin(), part.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        return ascii ? m_doc.GetWinAnsiUnits(part) : m_doc.GetStringUnits(m_text(part));
    }
    wxString text(size_t begin, size_t end) const { return m_text(m_line.substr(begin, end - begin)); }

private:
    const PdfDocument& m_doc;
    std::string_view m_line;
    LineText m_text;
};

// The list without the blanks at its end.
template <class List>
List trimEnd(List list) {
    size_t size = list.size();
    while (size > 0 && isBlank(list.at(size - 1))) --size;
    list.resize(size);
    return list;
}

// The tokens of a list, one after the other; a list has at least one.
template <class List>
class Tokens {
public:
    explicit Tokens(const List& list) : m_list(list) {}
    Token operator()() {
        const size_t comma = m_list.comma(m_rest);
        Token token;
        token.begin = m_rest;
        token.end = comma;
        while (token.begin < token.end && isBlank(m_list.at(token.begin))) ++token.begin;
        while (token.end > token.begin && isBlank(m_list.at(token.end - 1))) --token.end;
        m_rest = comma < m_list.size() ? comma + 1 : comma;
        // A comma at the very end adds no empty token.
        token.last = m_rest >= m_list.size();
        token.units = m_list.units(token.begin, token.end);
        return token;
    }

private:
    const List& m_list;
    size_t m_rest = 0;
};

// The display lines, token by token: each line's tokens are joined by a
// blank, each followed by a comma but the list's last. A line gets its tokens
// by add(), ends by end() (false: no further line wanted), and a line in
// progress is dropped when no further line is wanted.
template <class NextToken, class Lines>
void wrap(const PdfDocument& doc, NextToken next, int cellWidth, unsigned long long comma,
          Lines& lines) {
    unsigned long long measure = 0;  // the tokens' measures, without commas and blanks
    for (bool more = true; more;) {
        const Token token = next();
        more = !token.last;
        measure += token.units;
        if (doc.UnitsToWidth(measure) > cellWidth) {
            // The new line begins with the token that did not fit, its comma counted.
            if (!lines.end()) return;
            measure = token.units + (token.last ? 0 : comma);
        }
        if (!lines.add(token)) return;
    }
    lines.end();
}

// Display lines as texts, appended to an array until `limit` are there.
template <class List>
class TextLines {
public:
    TextLines(const List& list, wxArrayString& arr, size_t limit)
        : m_list(list), m_arr(arr), m_limit(limit) {}
    bool add(const Token& token) {
        if (!m_line.empty() && token.shows()) m_line += ' ';
        m_line += m_list.text(token.begin, token.end);
        if (!token.last) m_line += ',';
        return true;
    }
    bool end() {
        m_arr.Add(m_line);
        m_line.clear();
        return ++m_added < m_limit;
    }

private:
    const List& m_list;
    wxArrayString& m_arr;
    size_t m_limit;
    size_t m_added = 0;
    wxString m_line;
};

// Whether the first `limit` display lines, as printed with their commas and
// blanks, stay within `room` units; gives up at the first one that does not.
class FittingLines {
public:
    FittingLines(unsigned long long comma, unsigned long long blank, double room,
                 const PdfDocument& doc, size_t limit)
        : m_comma(comma), m_blank(blank), m_room(room), m_doc(doc), m_limit(limit) {}
    bool fits() const { return m_fits; }
    bool add(const Token& token) {
        m_printed += (m_empty || !token.shows() ? 0 : m_blank) + token.units +
                     (token.last ? 0 : m_comma);
        m_empty = false;
        // A line only grows until it ends.
        m_fits = m_doc.UnitsToWidth(m_printed) <= m_room;
        return m_fits;
    }
    bool end() {
        m_printed = 0;
        m_empty = true;
        return ++m_ended < m_limit;
    }

private:
    unsigned long long m_comma, m_blank;
    double m_room;
    const PdfDocument& m_doc;
    size_t m_limit;
    size_t m_ended = 0;
    unsigned long long m_printed = 0;
    bool m_empty = true;
    bool m_fits = true;
};

// The measure for a member list: the given one, lowered until each of the
// first maxLines display lines, printed with its commas and blanks, stays
// inside the column's room. The measure counts the numbers only, so short
// numbers would otherwise print well past it. Every measure sees the same
// tokens, so they are read once; no more are read than the lines that fit
// hold, a bounded number.
template <class List>
int fittingMeasure(const PdfDocument& doc, const List& list, int measure, double room,
                   size_t maxLines) {
    const unsigned long long comma = doc.GetWinAnsiUnits(","), blank = doc.GetWinAnsiUnits(" ");
    Tokens<List> read(list);
    std::vector<Token> tokens;
    for (int m = measure; m > 0; --m) {
        size_t next = 0;
        const auto token = [&] {
            if (next == tokens.size()) tokens.push_back(read());
            return tokens[next++];
        };
        FittingLines lines(comma, blank, room, doc, maxLines);
        wrap(doc, token, m, comma, lines);
        if (lines.fits()) return m;
    }
    // A number wider than the column by itself fits at no measure.
    return measure;
}

// At most `limit` display lines of the list appended to arr.
template <class List>
void wrapInto(const PdfDocument& doc, const List& list, int cellWidth, size_t limit,
              wxArrayString& arr) {
    TextLines<List> lines(list, arr, limit);
    wrap(doc, Tokens<List>(list), cellWidth, doc.GetWinAnsiUnits(","), lines);
}

// A member list wrapped at cellWidth; beyond maxLines the last kept line
// becomes cutMark. Returns whether it was cut.
template <class List>
bool wrapMembers(const PdfDocument& doc, const List& list, int cellWidth, size_t maxLines,
                 const wxString& cutMark, wxArrayString& lines) {
    // One line more than is shown tells whether the list is cut.
    wrapInto(doc, list, cellWidth, maxLines + 1, lines);
    if (lines.GetCount() <= maxLines) return false;
    lines.RemoveAt(maxLines, lines.GetCount() - maxLines);
    lines[maxLines - 1] = cutMark;
    return true;
}

}  // namespace

MyPdf::MyPdf() : PdfDocument(PdfOrientation::Portrait) {
    SetMargins(25, 20, 20);
    AddPage();
}

void MyPdf::SetFontForPartCaptions() {
    SetTextColor(10, 10, 10);
    SetFont("Arial", "BU", 11);
}

void MyPdf::SetFontForTableCaptions() {
    SetTextColor(255);
    SetFont("Arial", "B", 11);
    SetFillColor(78, 123, 190);
}

void MyPdf::SetFontForTableValues() {
    SetTextColor(0);
    SetFont("Arial", "", 10);
}

void MyPdf::WriteMyTitle(const wxString& title) {
    SetFillColor(78, 123, 190);
    SetTextColor(255, 255, 255);
    SetFont("Arial", "B", 16);
    Cell(TITLE_BREITE, CELL_HOEHE, title, 0, 1, 1, true);
}

void MyPdf::NoteReading(const krv::Failure& failure) {
    if (!m_reading) m_reading = failure;
}

void MyPdf::WriteParameterTable(const krv::FilePath& pathExperiment) {
    WriteParameterTable(krv::readExperimentHeader(pathExperiment.bytes()), pathExperiment);
}

void MyPdf::WriteParameterTable(const krv::ExperimentHeaderLines& header,
                                const krv::FilePath& pathExperiment) {
    // A file that cannot be read leaves the table out; the caller says why.
    if (header.failure) {
        NoteReading(header.failure);
        return;
    }
    if (header.count < krv::HEADER_LINES)
        NoteReading({krv::FailureKind::Malformed, 0,
                     "its header has only " + std::to_string(header.count) + " of its " +
                         std::to_string(krv::HEADER_LINES) + " lines"});
    // A line that the file does not have shows as an empty value.
    const auto line = [&header](size_t n) { return lineText(header.lines[n]); };
    // "label = value" of a parameter, by its place in the fixed order.
    const auto parameter = [&line](size_t p) {
        return wxString(krv::parameterLabels[p]) + " = " + line(krv::parameterLine(p));
    };

    Ln(-1);
    SetFontForPartCaptions();
    Cell(CELL_BREITE, CELL_HOEHE, "Parameters:", 0, 1, CELL_ALIGN, false);
    SetFontForTableValues();

    // k, the minimal size, q, MC steps and the threshold beside T_min, T_max,
    // NT_Steps, Delta T_min and min_steps.
    static const size_t rows[5][2] = {{0, 6}, {1, 7}, {3, 8}, {4, 9}, {5, 2}};
    for (const auto& row : rows) {
        Cell(CELL_BREITE, CELL_HOEHE, parameter(row[0]), CELL_BORDER, 0, CELL_ALIGN, false);
        Cell(CELL_BREITE, CELL_HOEHE, parameter(row[1]), CELL_BORDER, 1, CELL_ALIGN, false);
    }
    if (krv::methodNamed(header.lines[krv::METHOD_LINE]) == krv::Method::Sc) {
        Cell(CELL_BREITE, CELL_HOEHE, "Tolerance = " + line(krv::TOLERANCE_LINE) + "%", CELL_BORDER, 0,
             CELL_ALIGN, false);
        Cell(CELL_BREITE, CELL_HOEHE, wxEmptyString, CELL_BORDER, 1, CELL_ALIGN, false);
    }

    Cell(CELL_BREITE, CELL_HOEHE, wxEmptyString, 0, 1, CELL_ALIGN, false);
    WriteLongLine("Matrix file: " + line(krv::MATRIX_PATH_LINE), 1);
    WriteLongLine("Experiment file: " + pathExperiment.text(), 0);
    Cell(CELL_BREITE, CELL_HOEHE, wxEmptyString, 0, 1, CELL_ALIGN, false);
    Cell(CELL_BREITE, CELL_HOEHE, wxEmptyString, 0, 1, CELL_ALIGN, false);
}

void MyPdf::WriteHeaderRow(const wxString* captions, const double* widths, int count) {
    SetFontForTableCaptions();
    for (int i = 0; i < count; ++i) {
        Cell(widths[i], CELL_HOEHE, captions[i], CELL_BORDER, i + 1 == count ? 1 : 0, 1, true);
    }
    SetFontForTableValues();
}

void MyPdf::WriteLongLine(const wxString& text, int ln) {
    const double right = GetPageWidth() - GetRightMargin();
    for (size_t from = 0;;) {
        const size_t fit = FittingLength(text, from, right - GetX() - GetCellMargin());
        size_t to = from + fit;
        if (to < text.length()) {
            // Backwards over this line only, so that a long text costs linear time.
            for (size_t i = to; i > from; --i) {
                if (text[i - 1] == '/') {
                    to = i;
                    break;
                }
            }
        }
        const bool last = to >= text.length();
        Cell(CELL_BREITE, CELL_HOEHE, text.Mid(from, to - from), 0, last ? ln : 1, CELL_ALIGN,
             false);
        if (last) return;
        from = to;
    }
}

void MyPdf::WriteTableRow(int rowIndex, const wxString* values, int count, double valueWidth,
                          const wxArrayString& lines, double membersWidth) {
    if (rowIndex % 2 == 0) {
        SetFillColor(255, 255, 255);
    } else {
        SetFillColor(188, 207, 230);
    }
    const size_t n = lines.GetCount();
    const double h = n * CELL_HOEHE;
    for (int i = 0; i < count; ++i) Cell(valueWidth, h, values[i], CELL_BORDER, 0, 1, true);
    if (n == 1) {
        Cell(membersWidth, CELL_HOEHE, lines[0], CELL_BORDER, 1, CELL_ALIGN, true);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        const bool first = i == 0, last = i + 1 == n;
        const int border = first ? 7 : (last ? 11 : 3);
        Cell(membersWidth, CELL_HOEHE, lines[i], border, last ? 1 : 2, CELL_ALIGN, true);
    }
}

void MyPdf::WriteResultTable(int anzZeilen, const wxString (*array)[3], wxString T_current,
                             wxString path_evaluate) {
    SetFontForPartCaptions();
    Cell(CELL_BREITE, CELL_HOEHE, "Results:", 0, 1, CELL_ALIGN, false);
    SetTextColor(0, 0, 0);
    SetFont("Arial", "", 10);
    Cell(CELL_BREITE, CELL_HOEHE, "T = " + T_current, 0, 1, CELL_ALIGN, false);

    const wxString captions[] = {"Cluster number", "Cluster size", "Members (Points Nr)"};
    const double widths[] = {CELL_BREITE4, CELL_BREITE4, CELL_BREITE};
    WriteHeaderRow(captions, widths, 3);

    bool cut = false;
    for (int i = 0; i < anzZeilen; ++i) {
        wxArrayString lines;
        cut = wrapMembers(*this, trimEnd(StringList(*this, array[i][2])), SPMC_MEMBERS_MEASURE,
                          SPMC_MAX_LINES, "... *", lines) ||
              cut;
        WriteTableRow(i, array[i], 2, CELL_BREITE4, lines, CELL_BREITE);
    }
    if (cut) {
        Cell(CELL_BREITE, CELL_HOEHE, wxEmptyString, 0, 1, CELL_ALIGN, false);
        WriteLongLine("* See " + path_evaluate + " for more detail.", 0);
    }
}

int MyPdf::WriteResultTableFromFile(const krv::FilePath& pathExperiment) {
    SetFontForPartCaptions();
    Cell(CELL_BREITE, CELL_HOEHE, "Results:", 0, 1, CELL_ALIGN, false);
    const wxString captions[] = {"Cluster", "Size", "T ferro", "T cl", "ST", "Members"};
    const double widths[] = {CELL_BREITE6, CELL_BREITE6, CELL_BREITE6,
                             CELL_BREITE6, CELL_BREITE6, MEMBERS_BREITE_SC};
    WriteHeaderRow(captions, widths, 6);

    // Read line by line: only the row being written is held. What the tree
    // window refuses gives no rows either; the window says why.
    krv::NodeLineReader nodes(pathExperiment.bytes());
    int rows = 0;
    while (rows < krv::maxTreeNodes && nodes.next()) {
        const std::string_view line = nodes.line();
        // index: Size=n, T_ferro=x[, T_cl=y | , s_T=z], cut on the bytes, so
        // that only the texts shown are converted.
        const std::string_view afterFirst = after(line, '=');
        const std::string_view afterSecond = after(afterFirst, '=');
        const std::string_view afterThird = after(afterSecond, '=');
        const bool split = afterSecond.find('c') != std::string_view::npos;
        const bool withST = !split && afterSecond.find('s') != std::string_view::npos;
        const LineText text(line);
        const wxString values[] = {text(before(line, ':')), text(before(afterFirst, ',')),
                                   text(before(afterSecond, ',')),
                                   split ? text(afterThird) : wxString(),
                                   withST ? text(afterThird) : wxString()};
        // The leaf's member line is taken here and not visited on its own;
        // the node line's texts are made before it replaces the line.
        const std::string_view members = split ? std::string_view("-  ") : nodes.takeMemberLine();

        const LineList list = trimEnd(LineList(*this, members));
        const int measure = fittingMeasure(*this, list, SC_MEMBERS_MEASURE,
                                           MEMBERS_BREITE_SC - 2 * GetCellMargin(), SC_MAX_LINES);
        wxArrayString lines;
        wrapMembers(*this, list, measure, SC_MAX_LINES, "...", lines);
        WriteTableRow(rows++, values, 5, CELL_BREITE6, lines, MEMBERS_BREITE_SC);
    }
    if (nodes.failure().kind == krv::FailureKind::TooLarge)
        NoteReading({krv::FailureKind::TooLarge, 0,
                     "larger than " + std::to_string(krv::maxTreeFileBytes >> 20) + " MB"});
    else if (nodes.failure())
        NoteReading(nodes.failure());
    else if (nodes.resultsLine() == 0)
        NoteReading({krv::FailureKind::Malformed, 0,
                     std::string("no \"").append(krv::resultsHeader(krv::Method::Sc)).append("\" line")});
    return static_cast<int>(nodes.resultsLine());
}

wxString ReportNotSavedText(const wxString& pathReport, const krv::Failure& saving) {
    if (!saving) return wxString();
    return wxString::Format("The report could not be saved as \"%s\" (%s).", pathReport,
                            wxString::FromUTF8(saving.reason()));
}

wxString ReportNotWrittenText(const wxString& pathReport, const wxString& pathExperiment,
                              const krv::Failure& reading) {
    if (!reading) return wxString();
    // Each path on a line of its own: a box does not wrap them.
    return wxString::Format("The report was not written: the experiment file could not be read (%s).\n"
                            "Experiment file: %s\nReport: %s",
                            wxString::FromUTF8(reading.reason()), pathExperiment, pathReport);
}

ReportSaving MyPdf::SaveReport(const krv::FilePath& pathReport) {
    ReportSaving result;
    result.saving = SaveAsFile(pathReport.bytes());
    // Taken after the save: the library may refuse the writing itself.
    result.writing = TakeFailure();
    return result;
}

int MyPdf::getArrayString(wxArrayString* arr, const wxString& strValue, int cellWidth) {
    wrapInto(*this, StringList(*this, strValue), cellWidth, std::numeric_limits<size_t>::max(), *arr);
    return static_cast<int>(arr->GetCount());
}

int MyPdf::getArrayStringOfLine(wxArrayString* arr, std::string_view line, int cellWidth) {
    wrapInto(*this, LineList(*this, line), cellWidth, std::numeric_limits<size_t>::max(), *arr);
    return static_cast<int>(arr->GetCount());
}
