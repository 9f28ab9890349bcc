#include "views/oracle/tree_literal.h"

namespace tree_literal {

void findChildren(TreeTable& t) {
    auto& s = t.m_TreeStructureArray;
    for (int j = 0; j <= t.m_NrInTreeArray; ++j) {
        int found = 0;
        for (int k = j + 1; k <= t.m_NrInTreeArray; ++k) {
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
