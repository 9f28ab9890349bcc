/*
 * Builds Sequential Clustering experiment texts and small tree tables from labels for the
 * clustering-tree tests, answers print dialogs through a modal hook, runs the engine program on a
 * matrix of nested point groups, and tests pixels of rendered images for darkness.
 */
#include "views/support/tree_support.h"

#include <wx/printdlg.h>

#include "support/run_program.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace treetest {

std::string scHeader() {
    return "[Input]\n5\n15\n4\n10\n200\n0.7\n0\n1\n110\n0.001\n5\n[Matrix]\n/data/matrix.txt\n"
           "Sequential Clustering\n[Results]\n";
}

std::string experimentOf(const std::vector<std::string>& labels) {
    std::string text = scHeader();
    // Each label gets a node line claiming one member and a member line listing point 1.
    for (const std::string& label : labels) text += label + ": Size=1, T_ferro=0\n1, \n";
    return text;
}

TreeTable tableOf(const std::vector<std::string>& labels) {
    // Only node lines follow the "[Results]" marker, with no member lines; the children are then
    // linked once every row has been read.
    std::vector<wxString> lines = {"[Results]"};
    for (const std::string& label : labels) lines.push_back(label + ": Size=1, T_ferro=0");
    TreeTable table;
    readTreeLines(table, lines);
    findTreeChildren(table);
    return table;
}

std::vector<std::string> labelsOf(const TreeTable& table) {
    std::vector<std::string> labels;
    for (const auto& texts : table.m_TreeArray) labels.push_back(texts[Label_Col].utf8_string());
    return labels;
}

int PrintDialogAnswer::Enter(wxDialog* dialog) {
    // Returning wxID_NONE lets every other dialog show as usual; only print dialogs are answered
    // and counted.
    if (!dynamic_cast<wxPrintDialogBase*>(dialog)) return wxID_NONE;
    ++answered_;
    return answer_;
}

namespace {

// Groups of points one apart along a line, joined in pairs by gaps that
// triple at every level, with a little jitter across.
void nestedGroups(std::vector<std::pair<double, double>>& points, double& x, int depth,
                  std::mt19937& random) {
    // Maps the generator's raw output onto [low, high], both ends included.
    auto uniform = [&random](double low, double high) {
        return low + (high - low) * (double(random()) / double(std::mt19937::max()));
    };
    // A leaf group puts 20 points one apart in x, jittered by up to 0.3, with y spread over [0,
    // 2]; x ends one step past the last point.
    if (depth == 0) {
        for (int i = 0; i < 20; ++i) {
            points.emplace_back(x + uniform(-0.3, 0.3), uniform(0, 2));
            x += 1;
        }
        return;
    }
    nestedGroups(points, x, depth - 1, random);
    double gap = 1.5;
    // The gap is 1.5 times 3 to the power depth - 1, so 1.5 at depth 1 and 40.5 at depth 4; depth
    // 4 yields 16 leaf groups, 320 points.
    for (int d = 1; d < depth; ++d) gap *= 3;
    x += gap;
    nestedGroups(points, x, depth - 1, random);
}

}  // namespace

std::string runScOnNestedGroups(const krvtest::ScratchDir& dir) {
    // The fixed seed gives the same points, and so the same matrix, on every call.
    std::mt19937 random(5);
    std::vector<std::pair<double, double>> points;
    double x = 0;
    nestedGroups(points, x, 4, random);
    std::string matrix;
    char number[32];
    for (const auto& p : points) {
        for (size_t j = 0; j < points.size(); ++j) {
            const double d = std::hypot(p.first - points[j].first, p.second - points[j].second);
            // Distances are rounded to three decimals and separated by single spaces, with none
            // before a row's first number.
            std::snprintf(number, sizeof number, "%s%g", j ? " " : "", std::round(d * 1000) / 1000);
            matrix += number;
        }
        matrix += '\n';
    }
    krvtest::writeFile(dir.path("matrix.txt"), matrix);
    const std::string experiment = dir.path("experiment.txt");
    const krvtest::ProgramRun run =
        krvtest::runProgram({krvtest::builtFile("krv-engine"), "sc", dir.path("matrix.txt"),
                             experiment, "5", "15", "4", "10", "200", "0.7", "0", "1", "110",
                             "0.001", "5"});
    // An empty path signals a non-zero exit status to the caller.
    return run.status == 0 ? experiment : std::string();
}

wxColour pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A colour counts as dark when its channel average is below 128, so grey anti-aliased edges of a
// black line still count.
bool isDark(const wxColour& c) { return c.Red() + c.Green() + c.Blue() < 3 * 128; }

// Scans the (2 * radius + 1) squared pixels around (x, y), nine for radius 1, skipping those
// outside the image, and stops at the first dark one.
bool darkNear(const wxImage& image, int x, int y, int radius) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < image.GetWidth() && py < image.GetHeight() &&
                isDark(pixel(image, px, py)))
                return true;
        }
    return false;
}

}  // namespace treetest
