// Where the SPMC result window's results panel puts its controls: at the
// design's places when the panel is large enough, closer together and
// narrower when it is not, so that a small screen clips none of them. Plain
// pixels; the window measures its controls and places them.
#pragma once

#include <array>

namespace spmc {

// The panel's controls, top to bottom.
enum PanelControl { PANEL_TITLE, PANEL_TMAX, PANEL_PROMPT, PANEL_COMBO, PANEL_LIST, PANEL_BUTTON, PANEL_CONTROLS };

struct PanelSize {
    int width = 0;
    int height = 0;
};
struct PanelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
using PanelSizes = std::array<PanelSize, PANEL_CONTROLS>;
using PanelRects = std::array<PanelRect, PANEL_CONTROLS>;

// The design: every control at x 30, at these heights; the list box 230 by
// 250. Where the panel is wider the list box takes the room up to its right
// margin, so that long summary lines show whole.
constexpr std::array<int, PANEL_CONTROLS> PANEL_DESIGN_Y = {10, 50, 160, 180, 250, 550};
constexpr int PANEL_DESIGN_X = 30;
constexpr PanelSize PANEL_LIST_DESIGN = {230, 250};
// The narrowest panel: four times it (the plot takes three quarters of the
// window) leaves a window of 800 pixels room for its frame.
constexpr int PANEL_MIN_WIDTH = 190;

// The width a control may take in a panel this wide; texts wider than it wrap.
int panelTextWidth(int panelWidth);

// The controls' places in a panel of this size, given each control's own
// size: texts as wrapped to panelTextWidth; for the list box the least it
// can be, its frame and scroll bars (it is never made shorter than 60).
PanelRects panelLayout(PanelSize panel, const PanelSizes& own);

// The smallest panel in which panelLayout clips nothing, and the one that
// holds the design's places (for controls of these sizes).
PanelSize panelMinimum(const PanelSizes& own);
PanelSize panelNatural(const PanelSizes& own);

}  // namespace spmc
