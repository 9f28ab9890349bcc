// The ways the tests reach into the clustering-tree window: its panel, and
// the panel's tree table and path.
#pragma once

#include "MirsaDiagram2.h"

class TreeWindowProbe {
public:
    explicit TreeWindowProbe(MirsaDia2Frame* frame) : m_frame(frame) {}

    MirsaDia2Panel* panel() const { return m_frame->m_treeWindow; }

private:
    MirsaDia2Frame* m_frame;
};

class TreePanelProbe {
public:
    explicit TreePanelProbe(const MirsaDia2Panel* panel) : m_panel(panel) {}

    // As read, with the links found and the layout's positions and size.
    const TreeTable& table() const { return m_panel->m_table; }
    const krv::FilePath& path() const { return m_panel->m_path; }

private:
    const MirsaDia2Panel* m_panel;
};
