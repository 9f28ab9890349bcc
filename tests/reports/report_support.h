// Shared helpers of the report tests.
#pragma once

#include <string>
#include <vector>

#include <wx/log.h>
#include <wx/string.h>

#include "MirsaPdfReport.h"
#include "support/files.h"
#include "support/wx_path.h"

// The report with its wrapping opened up and every placed cell recorded.
class RecordingReport : public MyPdf {
public:
    RecordingReport() {
        SetCellObserver([this](const PdfCellRecord& cell) { cells.push_back(cell); });
    }
    using MyPdf::getArrayString;
    using MyPdf::getArrayStringOfLine;
    std::vector<PdfCellRecord> cells;
};

// Collects what is logged while it lives, instead of printing it.
class LogCapture : public wxLog {
public:
    LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> errors;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override {
        if (level <= wxLOG_Error) errors.push_back(msg);
    }

private:
    wxLog* m_previous;
};

// The scratch folder, and a copy of tests/fixtures/reports/<name> in it.
wxString Folder(const krvtest::ScratchDir& dir);
wxString FixtureCopy(const krvtest::ScratchDir& dir, const char* name);
std::string ReadBytes(const wxString& path);
wxString WriteTextFile(const wxString& dir, const wxString& name, const std::string& content);

// The sixteen header lines with the given method; line 14 as given.
std::string ExperimentHeader(const std::string& method, const std::string& resultsHeader);

// "a, a+1, ..., b" with a final "," when comma is set.
wxString NumberList(int a, int b, bool comma);

// True when every needle occurs in the text, each after the previous one.
bool ContainsInOrder(const std::string& text, const std::vector<std::string>& needles,
                     std::string* missing);
