// GUI helpers for the SPMC window tests: menu commands as the user gives
// them, the plot rendered into a bitmap, and where its points land there.
#pragma once

#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <string>
#include <vector>

class SpmcPlotWindow;
class MirsaDia1Frame;

namespace spmc_test {

// The user ticks or unticks a check item of the menu bar; its command follows.
void toggleMenuCheck(wxFrame* frame, int id);
// The user picks item `index` of the window's temperature combo box.
void chooseTemperature(MirsaDia1Frame* frame, int index);
// The user presses "Evaluate".
void pressEvaluate(MirsaDia1Frame* frame);

// The plot drawn as a width x height window shows it.
wxImage renderPlot(SpmcPlotWindow* plot, int width, int height, bool antialias = true);
// Pixel positions of points (x, y) in such a rendering.
std::vector<wxPoint> pixelsOf(SpmcPlotWindow* plot, int width, int height, const std::vector<double>& x,
                              const std::vector<double>& y);

bool isRed(const wxImage& image, wxPoint p);

// Deletes windows destroyed so far.
void deletePending();

// What ATK tells of a native widget and its children: role names and names
// (the children's names in order, those of role `childRole` only).
struct Accessible {
    std::string role;
    std::vector<std::string> children;
    int childCount = 0;
};
Accessible accessibleOf(void* gtkWidget, const std::string& childRole);

}  // namespace spmc_test
