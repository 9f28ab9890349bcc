#include "views/tree_table.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include <limits>
#include <map>

namespace {

const wxString RESULTS_MARK = "[Results]";

int32_t labelLevel(const wxString& label) {
    if (label == "0") return 0;
    const size_t n = label.length();
    return n > size_t(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                           : int32_t(n);
}

void clear(TreeTable& table) {
    table.m_TreeArray.clear();
    table.m_TreeStructureArray.clear();
    table.m_NrInTreeArray = -1;
}

// A node line cut as the run wrote it: the label before the first colon,
// then each value from the blank before it up to its comma, key included.
void addNode(TreeTable& table, const wxString& line) {
    std::array<wxString, 4> texts;
    texts[Label_Col] = line.BeforeFirst(':');
    wxString rest = line.AfterFirst(' ');
    texts[Size_Col] = rest.BeforeFirst(',');
    rest = rest.AfterFirst(' ');
    texts[Tferro_Col] = rest.BeforeFirst(',');
    rest = rest.AfterFirst(' ');
    texts[TclST_Col] = rest.BeforeFirst(',');
    const int32_t level = labelLevel(texts[Label_Col]);
    table.m_TreeArray.push_back(std::move(texts));
    table.m_TreeStructureArray.push_back({level, 0, 0, 0});
}

// Node lines are the lines after the last "[Results]" mark seen so far that
// hold a colon; member lines hold none.
template <class LineAt>
bool readLines(TreeTable& table, size_t count, LineAt lineAt) {
    clear(table);
    size_t resultsLine = 0;  // 0: no mark met yet
    bool complete = true;
    for (size_t i = 0; i < count; ++i) {
        const wxString& line = lineAt(i);
        const size_t number = i + 1;
        if (line == RESULTS_MARK) resultsLine = number;
        if (resultsLine == 0 || number <= resultsLine || line.Find(':') == wxNOT_FOUND) continue;
        if (table.m_TreeArray.size() >= size_t(TREE_MAX_ROWS)) {
            complete = false;
            break;
        }
        addNode(table, line);
    }
    table.m_NrInTreeArray = int(table.m_TreeArray.size()) - 1;
    return complete;
}

}  // namespace

bool readTreeLines(TreeTable& table, const std::vector<wxString>& lines) {
    return readLines(table, lines.size(), [&lines](size_t i) -> const wxString& { return lines[i]; });
}

TreeReading readTreeFile(TreeTable& table, const wxString& path) {
    clear(table);
    // Only a regular file: a FIFO would block the open, a device never end.
    if (path.empty() || !wxFileExists(path)) return TreeReading::NotOpened;
    wxTextFile file;
    {
        wxLogNull quiet;  // the caller's message is the only one
        if (!file.Open(path)) return TreeReading::NotOpened;
    }
    const bool complete = readLines(table, file.GetLineCount(),
                                    [&file](size_t i) -> const wxString& { return file.GetLine(i); });
    file.Close();
    return complete ? TreeReading::Read : TreeReading::TooManyNodes;
}

void findTreeChildren(TreeTable& table) {
    const int rows = table.rowCount();
    auto& s = table.m_TreeStructureArray;
    // Row j's own prefix is its first level(j) characters; the prefix that a
    // candidate child k shows to a parent of level(k) - 1 is its first
    // level(k) - 1 characters. Equal texts get equal numbers.
    std::map<wxString, int> ids;
    auto idOf = [&ids](const wxString& text) {
        return ids.emplace(text, int(ids.size())).first->second;
    };
    std::vector<int> ownPrefix(rows), parentPrefix(rows, -1);
    for (int r = 0; r < rows; ++r) {
        const wxString& label = table.m_TreeArray[r][Label_Col];
        const int32_t level = s[r][SPALTE_EBENE];
        ownPrefix[r] = idOf(label.Left(size_t(level)));
        if (level > 0) parentPrefix[r] = idOf(label.Left(size_t(level) - 1));
    }
    for (int j = 0; j < rows; ++j) {
        const int64_t childLevel = int64_t(s[j][SPALTE_EBENE]) + 1;
        int found = 0;
        for (int k = j + 1; k < rows && found < 2; ++k) {
            if (s[k][SPALTE_EBENE] != childLevel) continue;
            if (parentPrefix[k] != ownPrefix[j]) {
                s[j][SPALTE_LEFT] = 0;
                s[j][SPALTE_RIGHT] = 0;
                continue;
            }
            const wxString& label = table.m_TreeArray[k][Label_Col];
            const wxUniChar last = label[size_t(s[k][SPALTE_EBENE]) - 1];
            if (last == '1') {
                s[j][SPALTE_LEFT] = k;
                ++found;
            } else if (last == '2') {
                s[j][SPALTE_RIGHT] = k;
                ++found;
            }
        }
    }
}
