// Test support for the clustering-tree window: experiment files, small
// tables built from labels, answers for the print dialog, and a real SC run
// on a generated matrix.
#pragma once

#include "support/files.h"
#include "tree_table.h"

#include <wx/image.h>
#include <wx/colour.h>
#include <wx/modalhook.h>

#include <ostream>
#include <string>
#include <vector>

namespace treetest {

// The sixteen header lines of an SC experiment file, each ended by LF.
std::string scHeader();
// An SC experiment file whose node lines carry these labels, in this order.
std::string experimentOf(const std::vector<std::string>& labels);

// A table of node rows with these labels, children found.
TreeTable tableOf(const std::vector<std::string>& labels);
std::vector<std::string> labelsOf(const TreeTable& table);

// Answers the print dialog without showing it: with wxID_CANCEL (the user
// cancels) or wxID_NO (the printer fails). Counts the dialogs answered.
class PrintDialogAnswer : public wxModalDialogHook {
public:
    explicit PrintDialogAnswer(int answer) : answer_(answer) { Register(); }
    ~PrintDialogAnswer() override { Unregister(); }
    int answered() const { return answered_; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}

private:
    int answer_;
    int answered_ = 0;
};

// A matrix of points in nested groups along a line, and an SC run of the
// headless driver on it with the default parameters, in the folder; returns
// the experiment path (empty when the run failed).
std::string runScOnNestedGroups(const krvtest::ScratchDir& dir);

// A pixel of an image; dark is what a black line leaves, smoothed or not.
wxColour pixel(const wxImage& image, int x, int y);
bool isDark(const wxColour& c);
// Whether some pixel of the square of this radius around (x, y) is dark.
bool darkNear(const wxImage& image, int x, int y, int radius = 1);

}  // namespace treetest

// Colours print as their RGB values in failure messages.
inline void PrintTo(const wxColour& c, std::ostream* os) {
    *os << "RGB(" << int(c.Red()) << ", " << int(c.Green()) << ", " << int(c.Blue()) << ")";
}
