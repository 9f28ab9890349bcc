#include "MirsaPdfReport.h"

#include <string_view>

#include "MirsaMakros.h"
#include "experiment_header.h"
#include "file_text.h"
#include "read_file.h"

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

constexpr std::string_view RESULTS_MARK = "[Results]";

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

void MyPdf::WriteParameterTable(wxString& pathExperiment) {
    // A file that cannot be read leaves the table out; the caller says why.
    const krv::ExperimentHeaderLines header =
        krv::readExperimentHeader(std::string(pathExperiment.fn_str()));
    if (header.failure) return;
    // A line that the file does not have shows as an empty value.
    const auto line = [&header](size_t n) { return lineText(header.lines[n]); };

    Ln(-1);
    SetFontForPartCaptions();
    Cell(CELL_BREITE, CELL_HOEHE, "Parameters:", 0, 1, CELL_ALIGN, false);
    SetFontForTableValues();

    struct Entry {
        const char* label;
        size_t line;
    };
    static const Entry rows[5][2] = {
        {{KNEAR_LABEL, 1}, {TMIN_LABEL, 7}},
        {{MINS_LABEL, 2}, {TMAX_LABEL, 8}},
        {{Q_LABEL, 4}, {NTSTEPS_LABEL, 9}},
        {{MCS_LABEL, 5}, {DELTATMIN_LABEL, 10}},
        {{SCHWELLE_LABEL, 6}, {STABMIN_LABEL, 3}},
    };
    for (const auto& row : rows) {
        Cell(CELL_BREITE, CELL_HOEHE, wxString(row[0].label) + " = " + line(row[0].line),
             CELL_BORDER, 0, CELL_ALIGN, false);
        Cell(CELL_BREITE, CELL_HOEHE, wxString(row[1].label) + " = " + line(row[1].line),
             CELL_BORDER, 1, CELL_ALIGN, false);
    }
    if (header.lines[14] == krv::methodName(krv::Method::Sc)) {
        Cell(CELL_BREITE, CELL_HOEHE, "Tolerance = " + line(11) + "%", CELL_BORDER, 0,
             CELL_ALIGN, false);
        Cell(CELL_BREITE, CELL_HOEHE, wxEmptyString, CELL_BORDER, 1, CELL_ALIGN, false);
    }

    Cell(CELL_BREITE, CELL_HOEHE, wxEmptyString, 0, 1, CELL_ALIGN, false);
    WriteLongLine("Matrix file: " + line(13), 1);
    WriteLongLine("Experiment file: " + pathExperiment, 0);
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

bool MyPdf::WrapMembers(wxArrayString& lines, const wxString& members, int cellWidth,
                        size_t maxLines, const wxString& cutMark) {
    wxString text = members;
    text.Trim(true);
    // One line more than is shown tells whether the text is cut.
    WrapList(lines, text, cellWidth, maxLines + 1);
    if (lines.GetCount() <= maxLines) return false;
    lines.RemoveAt(maxLines, lines.GetCount() - maxLines);
    lines[maxLines - 1] = cutMark;
    return true;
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
        cut = WrapMembers(lines, array[i][2], SPMC_MEMBERS_MEASURE, SPMC_MAX_LINES, "... *") || cut;
        WriteTableRow(i, array[i], 2, CELL_BREITE4, lines, CELL_BREITE);
    }
    if (cut) {
        Cell(CELL_BREITE, CELL_HOEHE, wxEmptyString, 0, 1, CELL_ALIGN, false);
        WriteLongLine("* See " + path_evaluate + " for more detail.", 0);
    }
}

int MyPdf::WriteResultTableFromFile(wxString& pathExperiment) {
    SetFontForPartCaptions();
    Cell(CELL_BREITE, CELL_HOEHE, "Results:", 0, 1, CELL_ALIGN, false);
    const wxString captions[] = {"Cluster", "Size", "T ferro", "T cl", "ST", "Members"};
    const double widths[] = {CELL_BREITE6, CELL_BREITE6, CELL_BREITE6,
                             CELL_BREITE6, CELL_BREITE6, MEMBERS_BREITE_SC};
    WriteHeaderRow(captions, widths, 6);

    // Read line by line: only the row being written is held.
    krv::InputFile file(std::string(pathExperiment.fn_str()));
    if (!file.isOpen()) return 0;
    krv::LineReader reader(file);

    int resultsLine = 0;  // number among the visited lines, from 1
    int visited = 0;
    int rows = 0;
    // Up to the first mark a line matters only if it is the mark.
    while (reader.next(resultsLine == 0 ? RESULTS_MARK.size() + 1 : std::string::npos)) {
        const std::string_view bytes = reader.line();
        ++visited;
        if (bytes == RESULTS_MARK) resultsLine = visited;
        if (resultsLine == 0 || visited <= resultsLine || bytes.find(':') == std::string_view::npos)
            continue;
        const wxString line = lineText(bytes);

        // index: Size=n, T_ferro=x[, T_cl=y | , s_T=z]
        const wxString afterFirst = line.AfterFirst('=');
        const wxString afterSecond = afterFirst.AfterFirst('=');
        const wxString afterThird = afterSecond.AfterFirst('=');
        const bool split = afterSecond.Contains("c");
        const bool withST = !split && afterSecond.Contains("s");
        const wxString values[] = {line.BeforeFirst(':'), afterFirst.BeforeFirst(','),
                                   afterSecond.BeforeFirst(','), split ? afterThird : wxString(),
                                   withST ? afterThird : wxString()};
        wxString members = "-  ";
        // The leaf's member line is taken here and not visited on its own.
        if (!split) members = reader.next() ? lineText(reader.line()) : wxString();

        wxArrayString lines;
        const int measure =
            FittingMeasure(members, SC_MEMBERS_MEASURE, MEMBERS_BREITE_SC, SC_MAX_LINES);
        WrapMembers(lines, members, measure, SC_MAX_LINES, "...");
        WriteTableRow(rows++, values, 5, CELL_BREITE6, lines, MEMBERS_BREITE_SC);
    }
    return resultsLine;
}

wxString ReportNotSavedText(const wxString& pathReport, const krv::Failure& saving) {
    if (!saving) return wxString();
    return wxString::Format("The report could not be saved as \"%s\" (%s).", pathReport,
                            wxString::FromUTF8(saving.reason()));
}

ReportSaving MyPdf::SaveReport(wxString& pathReport) {
    ReportSaving result;
    result.saving = SaveAsFile(pathReport);
    // Taken after the save: the library may refuse the writing itself.
    result.writing = TakeFailure();
    return result;
}

int MyPdf::FittingMeasure(const wxString& members, int measure, double columnWidth,
                          size_t maxLines) {
    wxString text = members;
    text.Trim(true);
    const double room = columnWidth - 2 * GetCellMargin();
    for (int m = measure; m > 0; --m) {
        wxArrayString lines;
        bool fits = WrapList(lines, text, m, maxLines, room);
        for (size_t i = 0; i < lines.GetCount() && i < maxLines && fits; ++i)
            fits = GetStringWidth(lines[i]) <= room;
        if (fits) return m;
    }
    // A number wider than the column by itself fits at no measure.
    return measure;
}

int MyPdf::getArrayString(wxArrayString* arr, const wxString& strValue, int cellWidth) {
    WrapList(*arr, strValue, cellWidth, std::numeric_limits<size_t>::max());
    return static_cast<int>(arr->GetCount());
}

// strVorher, the measure of the line being built, is kept as the running sum
// of its pieces' font units, and the list is read from a position instead of
// being cut into ever new copies of its rest: one pass over the list.
bool MyPdf::WrapList(wxArrayString& arr, const wxString& list, int cellWidth, size_t limit,
                     double room) {
    const size_t start = arr.GetCount();
    const size_t length = list.length();
    const unsigned long long comma = GetStringUnits(","), blank = GetStringUnits(" ");
    size_t rest = 0;  // where strRest begins
    wxString strNext, strTemp;
    unsigned long long strVorher = 0;
    unsigned long long printed = 0;  // of strTemp
    bool ende = false;
    while (!ende && arr.GetCount() - start < limit) {
        const size_t at = list.find(',', rest);
        strNext = list.substr(rest, at == wxString::npos ? wxString::npos : at - rest);
        strNext.Trim(true).Trim(false);
        rest = at == wxString::npos ? length : at + 1;
        const unsigned long long token = GetStringUnits(strNext);
        strVorher += token;
        if (rest >= length) {
            ende = true;
        } else {
            strNext += ",";
        }
        const unsigned long long next = ende ? token : token + comma;
        if (UnitsToWidth(strVorher) > cellWidth) {
            wxString line = strTemp;
            arr.Add(line.Trim(true).Trim(false));
            strVorher = next;
            strTemp = strNext;
            printed = next;
        } else {
            if (!strTemp.empty()) {
                strTemp += " ";
                printed += blank;
            }
            strTemp += strNext;
            printed += next;
        }
        // Until the end strTemp ends with a comma and begins with a token, so
        // it prints as wide as counted, and its line can only grow wider.
        if (!ende && arr.GetCount() - start < limit && UnitsToWidth(printed) > room) return false;
    }
    if (!ende) return true;
    strTemp.Trim(true).Trim(false);
    arr.Add(strTemp);
    return true;
}
