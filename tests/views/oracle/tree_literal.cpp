/*
 * Builds a clustering result file's tree table the long way. readFile keeps every node line after
 * "[Results]" with its texts whole and takes each node's level from its label's length.
 * findChildren then links each node to its children by comparing label prefixes. readFile must run
 * first, as findChildren uses the levels and the last-row index that readFile sets.
 */
#include "views/oracle/tree_literal.h"

#include "file_text.h"
#include "read_file.h"

#include <string_view>

namespace tree_literal {

void readFile(TreeTable& t, const std::string& path) {
    t = TreeTable();
    krv::InputFile file(path);
    krv::LineReader reader(file);
    size_t number = 0, results = 0;
    while (reader.next()) {
        const std::string_view line = reader.line();
        ++number;
        if (line == "[Results]") results = number;
        // Only lines after the header that hold a ':' are nodes; the label is the text before the
        // first ':'.
        if (results == 0 || number <= results || line.find(':') == std::string_view::npos) continue;
        if (t.m_TreeArray.size() == size_t(TREE_MAX_ROWS)) break;
        const LineText text(line);
        std::array<wxString, 4> texts{text(line.substr(0, line.find(':')))};
        std::string_view rest = line;
        // Each further column runs from after the next blank to the next comma, or to the end of
        // the line.
        for (int col = Size_Col; col <= TclST_Col; ++col) {
            const size_t blank = rest.find(' ');
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
            texts[col] = text(rest.substr(0, rest.find(',')));
        }
        // Label "0" is level 0; any other label's level is its length, so "12" is level 2.
        const int32_t level = texts[Label_Col] == "0" ? 0 : int32_t(texts[Label_Col].length());
        t.m_TreeArray.push_back(texts);
        t.m_TreeStructureArray.push_back({level, 0, 0, 0});
    }
    // A read error discards every row.
    if (reader.failed()) t = TreeTable();
    // This is the last row's index, -1 for an empty table.
    t.m_NrInTreeArray = int(t.m_TreeArray.size()) - 1;
}

void findChildren(TreeTable& t) {
    auto& s = t.m_TreeStructureArray;
    for (int j = 0; j <= t.m_NrInTreeArray; ++j) {
        int found = 0;
        for (int k = j + 1; k <= t.m_NrInTreeArray; ++k) {
            // Candidates are later rows exactly one level deeper. For the root n is 0, so every
            // level-1 row matches. A match ending in '1' becomes the left link and one ending in
            // '2' the right link. A mismatching candidate clears both links found so far, and the
            // search stops at two links.
            if (s[k][SPALTE_EBENE] != s[j][SPALTE_EBENE] + 1) continue;
            const size_t n = size_t(s[j][SPALTE_EBENE]);
            const wxString& label = t.m_TreeArray[k][Label_Col];
            if (label.Left(n) == t.m_TreeArray[j][Label_Col].Left(n)) {
                const wxUniChar last = label[size_t(s[k][SPALTE_EBENE]) - 1];
                if (last == '1') {
                    s[j][SPALTE_LEFT] = k;
                    ++found;
                } else if (last == '2') {
                    s[j][SPALTE_RIGHT] = k;
                    ++found;
                }
                if (found == 2) break;
            } else {
                s[j][SPALTE_LEFT] = 0;
                s[j][SPALTE_RIGHT] = 0;
            }
        }
    }
}

}  // namespace tree_literal
