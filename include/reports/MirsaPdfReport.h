// The PDF report of an experiment: title bar, parameter table from the
// experiment file and one result table (SPMC or SC). One object per report:
// construct, WriteMyTitle, WriteParameterTable, one result table, SaveReport.
#pragma once

#include <string_view>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "PdfDocument.h"
#include "failure.h"
#include "file_path.h"

namespace krv {
struct ExperimentHeaderLines;  // experiment_header.h
}

// How the writing and the saving of a report went: the first operation that
// the PDF library refused while the report was written (the report was saved
// without it; the failure's detail is the sentence for the user), and the
// failure of the save itself. The caller says both.
struct ReportSaving {
    krv::Failure writing;
    krv::Failure saving;
};

// The sentence for a report that was not saved: "The report could not be
// saved as "PATH" (REASON)."; empty when it was.
wxString ReportNotSavedText(const wxString& pathReport, const krv::Failure& saving);

// The text for a report that was not written because its tables could not
// be read: "The report was not written: the experiment file could not be
// read (REASON).", then the lines "Experiment file: EXPERIMENT" and
// "Report: PATH"; empty when they could.
wxString ReportNotWrittenText(const wxString& pathReport, const wxString& pathExperiment,
                              const krv::Failure& reading);

class MyPdf : public PdfDocument {
public:
    MyPdf();

    void WriteMyTitle(const wxString& title);
    void WriteParameterTable(const krv::FilePath& pathExperiment);
    // The same table from header lines read earlier (whole, as
    // readExperimentHeader reads them by default), as a window keeps them:
    // the file is not read again, and the cells are those that reading it
    // then gave.
    void WriteParameterTable(const krv::ExperimentHeaderLines& header,
                             const krv::FilePath& pathExperiment);
    // SPMC: anzZeilen rows of cluster number, cluster size and member text
    // (each point number followed by ", ").
    void WriteResultTable(int anzZeilen, const wxString (*array)[3], wxString T_current,
                          wxString path_evaluate);
    // SC: one row per node line of the experiment file's results section, as
    // many as the tree window reads at most, and none from a file larger than
    // it reads. Returns the number of the last "[Results]" line visited, 0 if
    // there is none.
    int WriteResultTableFromFile(const krv::FilePath& pathExperiment);
    ReportSaving SaveReport(const krv::FilePath& pathReport);

    // What a table could not read from the experiment file: the first one
    // left out or cut short, and why (the file's failure; Malformed for a
    // header of fewer than its lines or an SC section without its results
    // header; TooLarge for a file larger than the SC table reads). None when
    // every table had all it needed. Such a report holds less than the
    // experiment: it must not replace an earlier one.
    const krv::Failure& ReadingFailure() const { return m_reading; }

protected:
    // Breaks a comma-separated list into display lines whose measure stays
    // within cellWidth mm; appends them to arr and returns its size.
    int getArrayString(wxArrayString* arr, const wxString& strValue, int cellWidth);
    // The same for a list that is the bytes of a line read from a file: only
    // the display lines are converted, as the line's text would be.
    int getArrayStringOfLine(wxArrayString* arr, std::string_view line, int cellWidth);

private:
    void SetFontForPartCaptions();
    void SetFontForTableCaptions();
    void SetFontForTableValues();
    void WriteHeaderRow(const wxString* captions, const double* widths, int count);
    // A line of text in borderless cells of CELL_BREITE x CELL_HOEHE. Text
    // that would pass the right margin goes on in the next lines, each broken
    // after its last "/" or, without one, after the last character that fits;
    // the last cell gets the next position ln.
    void WriteLongLine(const wxString& text, int ln);
    // One table row: the value cells as high as the whole row, then the member
    // lines stacked into one framed block; rowIndex (from 0) picks the fill.
    void WriteTableRow(int rowIndex, const wxString* values, int count, double valueWidth,
                       const wxArrayString& lines, double membersWidth);
    // Keeps the first failure of the reading.
    void NoteReading(const krv::Failure& failure);

    krv::Failure m_reading;

    static const double CELL_BREITE;
    static const double CELL_HOEHE;
    static const double CELL_BREITE4;
    static const double CELL_HOEHE4;
    static const double CELL_BREITE6;
    static const double CELL_HOEHE6;
    static const int CELL_BORDER;
    static const int CELL_ALIGN;
};
