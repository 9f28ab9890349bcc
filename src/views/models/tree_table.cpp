#include "tree_table.h"

#include "file_text.h"
#include "read_file.h"

#include <limits>
#include <map>
#include <string_view>

namespace {

constexpr std::string_view RESULTS_MARK = "[Results]";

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

std::string_view afterFirstBlank(std::string_view text) {
    const size_t blank = text.find(' ');
    return blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
}

std::string_view upToComma(std::string_view text) { return text.substr(0, text.find(',')); }

// A node line cut as the run wrote it: the label before the first colon,
// then each value from the blank before it up to its comma, key included.
void addNode(TreeTable& table, std::string_view line) {
    const LineText text(line);
    std::array<wxString, 4> texts;
    texts[Label_Col] = text(line.substr(0, line.find(':')));
    std::string_view rest = afterFirstBlank(line);
    texts[Size_Col] = text(upToComma(rest));
    rest = afterFirstBlank(rest);
    texts[Tferro_Col] = text(upToComma(rest));
    rest = afterFirstBlank(rest);
    texts[TclST_Col] = text(upToComma(rest));
    const int32_t level = labelLevel(texts[Label_Col]);
    table.m_TreeArray.push_back(std::move(texts));
    table.m_TreeStructureArray.push_back({level, 0, 0, 0});
}

// Node lines are the lines after the last "[Results]" mark seen so far that
// hold a colon; member lines hold none. Fed one line after the other.
class NodeLines {
public:
    explicit NodeLines(TreeTable& table) : m_table(table) { clear(table); }
    ~NodeLines() { m_table.m_NrInTreeArray = int(m_table.m_TreeArray.size()) - 1; }

    // Up to the first mark a line matters only if it is the mark.
    bool marked() const { return m_resultsLine != 0; }
    // False once a node line finds the table full: the rest is left out.
    bool add(std::string_view line) {
        ++m_number;
        if (line == RESULTS_MARK) m_resultsLine = m_number;
        if (m_resultsLine == 0 || m_number <= m_resultsLine || line.find(':') == std::string_view::npos)
            return true;
        if (m_table.m_TreeArray.size() >= size_t(TREE_MAX_ROWS)) return false;
        addNode(m_table, line);
        return true;
    }

private:
    TreeTable& m_table;
    size_t m_number = 0;
    size_t m_resultsLine = 0;  // 0: no mark met yet
};

}  // namespace

bool readTreeLines(TreeTable& table, const std::vector<wxString>& lines) {
    NodeLines nodes(table);
    for (const wxString& line : lines) {
        const wxScopedCharBuffer bytes = line.utf8_str();
        if (!nodes.add(std::string_view(bytes.data(), bytes.length()))) return false;
    }
    return true;
}

krv::Failure readTreeFile(TreeTable& table, const wxString& path) {
    clear(table);
    krv::InputFile file(std::string(path.fn_str()));
    if (!file.isOpen()) return file.failure();
    if (file.size() > TREE_MAX_BYTES) return {krv::FailureKind::TooLarge, 0, std::string()};
    krv::LineReader lines(file);
    bool complete = true;
    {
        NodeLines nodes(table);
        while (complete && lines.next(nodes.marked() ? std::string::npos : RESULTS_MARK.size() + 1))
            complete = nodes.add(lines.line());
    }
    if (lines.failed()) {
        clear(table);
        return file.failure();
    }
    if (!complete) return {krv::FailureKind::TooMany, 0, std::string()};
    return krv::Failure();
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
