// The commands of the main window that leave the experiment as it is: the
// result windows with the SC report, the help document, the about box and
// closing.
#include "MirsaApp.h"

#include "MirsaDiagram1.h"
#include "MirsaDiagram2.h"
#include "MirsaMakros.h"
#include "MirsaPdfReport.h"
#include "desktop_open.h"
#include "experiment_file.h"
#include "message_box.h"
#include "parameter_form.h"

#include <wx/log.h>
#include <wx/stdpaths.h>

#include <iostream>
#include <string>

wxString krv::helpDocumentPath(const wxString& executablePath) {
    return executablePath.BeforeLast('/') + "/help.pdf";
}

namespace {

// Whether there is a current experiment; a box says so when not. A Results
// item can outlive the path (a Save cancelled after a run): the windows would
// then read nothing and the SC report would land as ".pdf" in the working folder.
bool experimentOrRefuse(const krv::FilePath& path) {
    if (path.empty())
        showMessage("There is no current experiment.\n"
                    "Please save the experiment and start the algorithm, "
                    "or open some stored experiment.");
    return !path.empty();
}

// The SC report beside the experiment, from what the file holds now. A
// report that could not read its tables holds less than the experiment: it
// replaces no earlier one, and the command's one box says why, unless the
// tree window's box has said it already (treeRead false).
void writeScReport(const krv::FilePath& experimentPath, bool treeRead) {
    const krv::FilePath reportPath = krv::FilePath::fromBytes(krv::scReportPath(experimentPath.bytes()));
    const auto trace = [&](const std::string& outcome) {
        std::cerr << "SC report: experiment " << experimentPath.text().utf8_string() << ", report "
                  << reportPath.text().utf8_string() << ", " << outcome << "\n";
    };
    if (!treeRead) {
        trace("not written: the tree window could not read the experiment");
        return;
    }
    MyPdf report;
    report.WriteMyTitle(krv::methodName(krv::Method::Sc));
    report.WriteParameterTable(experimentPath);
    const int resultsLine = report.WriteResultTableFromFile(experimentPath);
    if (const krv::Failure& unread = report.ReadingFailure()) {
        // The window read the file: it has changed since.
        showMessage(ReportNotWrittenText(reportPath.text(), experimentPath.text(), unread));
        trace("not written: the experiment could not be read (" + unread.reason() + ")");
        return;
    }
    // Logged, not boxed: the tree window the user asked for is open.
    const ReportSaving saved = report.SaveReport(reportPath);
    if (saved.writing) wxLogError("%s", wxString::FromUTF8(saved.writing.detail));
    if (saved.saving) wxLogError("%s", ReportNotSavedText(reportPath.text(), saved.saving));
    trace("results header at line " + std::to_string(resultsLine));
}

}  // namespace

void MyFrame::ShowDiagram1() {
    const krv::FilePath path = mPanel->experimentPath();
    if (!experimentOrRefuse(path)) return;
    // The window has no parent: it stays open when the main window closes.
    (new MirsaDia1Frame(this, path))->Show(true);
}

void MyFrame::ShowDiagram2() {
    const krv::FilePath path = mPanel->experimentPath();
    if (!experimentOrRefuse(path)) return;
    // The window first, so that a report which cannot be written keeps no
    // window closed.
    auto* tree = new MirsaDia2Frame(this, path);
    tree->Show(true);
    writeScReport(path, tree->fileRead());
}

void MyFrame::OnShowDiagr1(wxCommandEvent&) { ShowDiagram1(); }

void MyFrame::OnShowDiagr2(wxCommandEvent&) { ShowDiagram2(); }

void MyFrame::OnClickResults(wxCommandEvent&) {
    // The enabled Results item records which method's results exist.
    const bool spmc = m_resultsMenu->IsEnabled(Menu_Results_ShowDiagr1);
    const bool sc = m_resultsMenu->IsEnabled(Menu_Results_ShowDiagr2);
    if (!spmc && !sc)
        showMessage("There are no results to be displayed.\n"
                    "Please create a new experiment and start the algorithm or open some "
                    "stored experiment.");
    if (spmc) ShowDiagram1();
    if (sc) ShowDiagram2();
}

void MyFrame::OnInfo(wxCommandEvent&) {
    const wxString path = krv::helpDocumentPath(wxStandardPaths::Get().GetExecutablePath());
    std::cerr << "Help document: " << path.utf8_string() << "\n";
    showMessage("Further information and a tutorial can be found in the file 'help.pdf'");
    // The box has said where to look; a missing viewer or file adds nothing.
    openWithDesktop(path);
}

void MyFrame::OnAbout(wxCommandEvent&) {
    showMessage("This is a KRV-Clustering Application.\n"
                "Copyright (C) 2026 the KRV-Clustering Tool developers");
}

void MyFrame::OnQuit(wxCommandEvent&) {
    // Nothing is asked or saved; result windows have no parent and stay open.
    Close(true);
}
