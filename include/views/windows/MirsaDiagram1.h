// The window on an SPMC experiment: a dot for every size line of the run,
// and a panel that summarises and evaluates the temperature the user picks.
#pragma once

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <wxMathPlot/mathplot.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "file_path.h"
#include "spmc_panel_layout.h"
#include "spmc_plot.h"
#include "spmc_results.h"
#include "temperature_box.h"

// The plot layer of the window: one dot per size line, read once from the
// experiment file together with the window's result tables.
class MirsaDataSet : public mpFXY {
public:
    explicit MirsaDataSet(const char* c_pathToFile);
    ~MirsaDataSet() override;

    void Rewind() override;
    bool GetNextXY(double& x, double& y) override;
    double GetMinX() override { return m_minX; }
    double GetMaxX() override { return m_maxX; }
    double GetMinY() override { return m_minY; }
    double GetMaxY() override { return m_maxY; }
    // Draws each pixel position once: tens of thousands of size lines often
    // share a few hundred positions, and drawing one again changes nothing.
    // Positions are computed clamped, so that no temperature or size, however
    // large, overflows an integer.
    void Plot(wxDC& dc, mpWindow& w) override;

    const spmc::ResultTables& tables() const { return *m_tables; }
    // The tables for what may outlive the layer: the plot destroys its
    // layers before the panel's controls.
    std::shared_ptr<const spmc::ResultTables> sharedTables() const { return m_tables; }
    // Why the file gave no results; None when it was read.
    const krv::Failure& failure() const { return m_failure; }
    spmc::ReadFault fault() const { return m_fault; }

private:
    double m_minX = 0;
    double m_maxX = 0;
    double m_minY = 0;
    double m_maxY = 0;
    size_t m_nr = 0;
    size_t m_anz_punkte = 0;
    size_t m_column = 0;  // the temperature of plot point m_nr
    std::shared_ptr<const spmc::ResultTables> m_tables;
    krv::Failure m_failure;
    spmc::ReadFault m_fault = spmc::ReadFault::None;
};

// Every command is a handler reached through the event table; what the
// window holds is its own.
class MirsaDia1Frame : public wxFrame {
public:
    MirsaDia1Frame();
    MirsaDia1Frame(wxFrame* parent, const krv::FilePath& resultpath);

private:
    // The views' tests reach the window through this one class.
    friend class SpmcWindowProbe;

    // The steps of building, in this order.
    void createMenus();
    // The plot with its axes, the data set read from the experiment file and
    // the coordinates box.
    void createPlot();
    void createPanel();
    // The sizer, the frame's minimum and its first size.
    void fitToLayout();
    // The view every window starts from.
    void startView();
    // Why the window shows no results, if it shows none: in its status bar,
    // and for a fault of the file in a box.
    void sayWhyEmpty();

    void OnAbout(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnFit(wxCommandEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnAlignXAxis(wxCommandEvent& event);
    void OnAlignYAxis(wxCommandEvent& event);
    void OnToggleGrid(wxCommandEvent& event);
    void OnToggleScrollbars(wxCommandEvent& event);
    void OnToggleInfoLayer(wxCommandEvent& event);
    void OnSaveScreenshot(wxCommandEvent& event);
    void OnComboResultsUpdate(wxCommandEvent& event);
    void OnButtonEvaluate(wxCommandEvent& event);

    // One step of the X (0) or Y (1) axis cycle.
    void switchAxis(int axis);
    // The panel's controls placed for its size, texts wrapped where it is narrow.
    void layoutPanel();
    spmc::PanelSizes panelSizes(int width);
    void onPanelSize(wxSizeEvent& event);
    // The frame's minimum: the sizer's, with bars and decorations, within the screen's work area.
    void keepMinimum();
    void onFrameSize(wxSizeEvent& event);
    // The temperature column the user chose, or -1 (a message has been shown).
    int chosenTemperature(wxString& text);

    // Widgets; the toolkit owns every one of them.
    SpmcPlotWindow* m_plot = nullptr;
    wxPanel* m_resultsPanel = nullptr;
    wxStaticText* m_Diagram_titel = nullptr;
    wxStaticText* m_Tmax_value = nullptr;
    wxStaticText* m_Combo_Results_label = nullptr;
    TemperatureBox* mCombo_Results = nullptr;
    wxListBox* mListBox_Results = nullptr;
    wxButton* mBut_Evaluate = nullptr;
    // The layers the window changes; the plot owns them, and with the data
    // set this window's tables.
    mpInfoCoords* nfo = nullptr;
    MirsaDataSet* m_dataSet = nullptr;

    // The files read and written are named by its bytes; its text is shown.
    krv::FilePath m_pathExperiment;
    wxString m_path_evaluate;
    bool m_flag_fileEvaluate_first_created = false;
    // The view: each axis's step in its cycle, tick marks (or a grid).
    int axesPos[2] = {0, 0};
    bool ticks = true;

    // The texts that wrap in a narrow panel, with their whole labels.
    std::array<std::pair<wxStaticText*, wxString>, 2> m_wrapping{};
    // The least size of the list box, its frame and scroll bars.
    spmc::PanelSize m_listLeast;

    wxDECLARE_DYNAMIC_CLASS(MirsaDia1Frame);
    wxDECLARE_EVENT_TABLE();
};

struct ReportSaving;

// The text of Evaluate's one box: the evaluation file's failure (empty when
// it was written), what the PDF library refused while the report was
// written, and why the report could not be saved as reportPath, one line
// after the other; empty when nothing failed.
wxString EvaluationFailuresText(const wxString& evaluationFailure, const wxString& reportPath,
                                const ReportSaving& saved);
