#include "spmc_panel_layout.h"

#include <algorithm>

namespace spmc {

namespace {

constexpr int kRight = 10, kBottom = 10, kNarrowestX = 8;
constexpr int kShortestList = 60;
// The least room above each control, the title's being the design's.
constexpr std::array<int, PANEL_CONTROLS> kLeastGap = {PANEL_DESIGN_Y[0], 6, 10, 4, 8, 10};

// The controls' left edge: the design's, moved left as far as the widest of
// them (the list box's design width at least) needs.
int leftOf(int panelWidth, int widest = PANEL_LIST_DESIGN.width) {
    return std::clamp(panelWidth - kRight - std::max(widest, PANEL_LIST_DESIGN.width), kNarrowestX, PANEL_DESIGN_X);
}

int heightOf(const PanelSizes& own, int i) { return i == PANEL_LIST ? PANEL_LIST_DESIGN.height : own[i].height; }

// The shortest the list box may become: three lines, or what its frame and
// scroll bars need where that is more (never more than the design's height).
int shortestList(const PanelSizes& own) {
    return std::min(PANEL_LIST_DESIGN.height, std::max(kShortestList, own[PANEL_LIST].height));
}

// Top of each control at the design's places, each pushed down where the one
// above it is taller than the design allows for.
std::array<int, PANEL_CONTROLS> designTops(const PanelSizes& own) {
    std::array<int, PANEL_CONTROLS> top{};
    top[0] = PANEL_DESIGN_Y[0];
    for (int i = 1; i < PANEL_CONTROLS; ++i)
        top[i] = std::max(PANEL_DESIGN_Y[i], top[i - 1] + heightOf(own, i - 1) + kLeastGap[i]);
    return top;
}

// The widest of the controls that keep their own width, with the least
// width of the list box.
int widestOwn(const PanelSizes& own) {
    int widest = 0;
    for (int i : {PANEL_TITLE, PANEL_TMAX, PANEL_PROMPT, PANEL_LIST, PANEL_BUTTON})
        widest = std::max(widest, own[i].width);
    return widest;
}

}  // namespace

int panelTextWidth(int panelWidth) { return std::max(1, panelWidth - leftOf(panelWidth) - kRight); }

PanelRects panelLayout(PanelSize panel, const PanelSizes& own) {
    const std::array<int, PANEL_CONTROLS> top = designTops(own);
    // What may give way, from the top: the room above each control but the
    // first, and the list box's height.
    std::array<int, PANEL_CONTROLS> room{}, least{};
    for (int i = 1; i < PANEL_CONTROLS; ++i) {
        room[i] = top[i] - top[i - 1] - heightOf(own, i - 1);
        least[i] = kLeastGap[i];
    }
    int listHeight = PANEL_LIST_DESIGN.height;
    const int shortest = shortestList(own);
    const int bottom = top[PANEL_BUTTON] + own[PANEL_BUTTON].height + kBottom;
    int deficit = bottom - panel.height;
    if (deficit > 0) {
        long slack = listHeight - shortest;
        for (int i = 1; i < PANEL_CONTROLS; ++i) slack += room[i] - least[i];
        const long take = std::min<long>(deficit, slack);
        // Each piece gives in proportion to what it can spare; the sums of
        // the shares are rounded, so that together they give exactly `take`.
        long spared = 0, given = 0;
        auto share = [&](int spare) {
            spared += spare;
            const long now = slack > 0 ? take * spared / slack : 0;
            const int part = static_cast<int>(now - given);
            given = now;
            return part;
        };
        for (int i = 1; i < PANEL_CONTROLS; ++i) room[i] -= share(room[i] - least[i]);
        listHeight -= share(listHeight - shortest);
    }

    PanelRects out{};
    // A panel not yet sized (0 wide while the frame first shows) gives its
    // controls no room, never less than none.
    const int x = leftOf(panel.width, widestOwn(own)), width = std::max(0, panel.width - x - kRight);
    for (int i = 0, y = top[0]; i < PANEL_CONTROLS; ++i) {
        const int height = i == PANEL_LIST ? listHeight : own[i].height;
        const int across = i == PANEL_LIST ? width : i == PANEL_COMBO ? std::min(own[i].width, width) : own[i].width;
        if (i > 0) y += out[i - 1].height + room[i];
        out[i] = {x, y, across, height};
    }
    return out;
}

PanelSize panelMinimum(const PanelSizes& own) {
    int height = kLeastGap[0] + shortestList(own) + kBottom;
    for (int i = 0; i < PANEL_CONTROLS; ++i)
        if (i != PANEL_LIST) height += own[i].height;
    for (int i = 1; i < PANEL_CONTROLS; ++i) height += kLeastGap[i];
    return {std::max(PANEL_MIN_WIDTH, kNarrowestX + widestOwn(own) + kRight), height};
}

PanelSize panelNatural(const PanelSizes& own) {
    const std::array<int, PANEL_CONTROLS> top = designTops(own);
    const int widest = std::max({widestOwn(own), own[PANEL_COMBO].width, PANEL_LIST_DESIGN.width});
    return {PANEL_DESIGN_X + widest + kRight, top[PANEL_BUTTON] + own[PANEL_BUTTON].height + kBottom};
}

}  // namespace spmc
