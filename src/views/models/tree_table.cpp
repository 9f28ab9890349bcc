#include "tree_table.h"

#include "experiment_file.h"
#include "file_text.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

int32_t labelLevel(std::string_view label, size_t length) {
    if (label == "0") return 0;
    return int32_t(std::min<size_t>(length, size_t(std::numeric_limits<int32_t>::max())));
}

void clear(TreeTable& table) {
    table.m_TreeArray.clear();
    table.m_TreeStructureArray.clear();
    table.m_LabelKeys.clear();
    table.m_NrInTreeArray = -1;
}

std::string_view afterFirstBlank(std::string_view text) {
    const size_t blank = text.find(' ');
    return blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
}

std::string_view upToComma(std::string_view text) { return text.substr(0, text.find(',')); }

// A UTF-8 text without its last character.
std::string_view withoutLast(std::string_view utf8) {
    size_t end = utf8.size();
    while (end > 0 && (static_cast<unsigned char>(utf8[--end]) & 0xC0) == 0x80) {}
    return utf8.substr(0, end);
}

// Equal numbers for equal texts. Each text is kept once, where it stays, so
// that the map's keys can point into it.
class TextNumbers {
public:
    int32_t numberOf(std::string text) {
        m_texts.push_back(std::move(text));
        const auto [at, added] = m_numbers.emplace(m_texts.back(), int32_t(m_numbers.size()));
        if (!added) m_texts.pop_back();
        return at->second;
    }
    // -1 for a text not numbered yet.
    int32_t find(std::string_view text) const {
        const auto found = m_numbers.find(text);
        return found == m_numbers.end() ? -1 : found->second;
    }

private:
    std::deque<std::string> m_texts;
    std::unordered_map<std::string_view, int32_t> m_numbers;
};

// A node line cut as the run wrote it: the label before the first colon,
// then each value from the blank before it up to its comma, key included.
// The texts are kept as far as they are drawn; the label's key is taken
// from the whole label, compared as the toolkit's texts compare.
void addNode(TreeTable& table, TextNumbers& labels, std::string_view line) {
    const LineText text(line);
    const auto kept = [&text](std::string_view part) { return text(text.first(part, TREE_TEXT_MAX)); };
    const std::string_view label = line.substr(0, line.find(':'));
    std::array<wxString, 4> texts;
    texts[Label_Col] = kept(label);
    std::string_view rest = afterFirstBlank(line);
    texts[Size_Col] = kept(upToComma(rest));
    rest = afterFirstBlank(rest);
    texts[Tferro_Col] = kept(upToComma(rest));
    rest = afterFirstBlank(rest);
    texts[TclST_Col] = kept(upToComma(rest));

    std::string whole = text.utf8(label);
    const int32_t level = labelLevel(whole, text.length(label));
    TreeLabelKey key;
    if (level > 0) {
        // Rows before this one are the only ones that compare with it.
        key.parent = labels.find(withoutLast(whole));
        if (whole.back() == '1' || whole.back() == '2') key.last = whole.back();
    } else {
        whole.clear();  // the first 0 characters
    }
    key.own = labels.numberOf(std::move(whole));
    table.m_TreeArray.push_back(std::move(texts));
    table.m_TreeStructureArray.push_back({level, 0, 0, 0});
    table.m_LabelKeys.push_back(key);
}

// Fills a table from its node lines; stops once the table is full.
class NodeRows {
public:
    explicit NodeRows(TreeTable& table) : m_table(table) { clear(table); }
    ~NodeRows() { m_table.m_NrInTreeArray = int(m_table.m_TreeArray.size()) - 1; }

    // False once a node line finds the table full: the rest is left out.
    bool add(std::string_view line) {
        if (m_table.m_TreeArray.size() >= size_t(TREE_MAX_ROWS)) {
            m_full = true;
            return false;
        }
        addNode(m_table, m_labels, line);
        return true;
    }
    // TooMany once lines were left out, else none.
    krv::Failure failure() const {
        return m_full ? krv::Failure{krv::FailureKind::TooMany, 0, std::string()} : krv::Failure();
    }

private:
    TreeTable& m_table;
    TextNumbers m_labels;
    bool m_full = false;
};

}  // namespace

krv::Failure readTreeLines(TreeTable& table, const std::vector<wxString>& lines) {
    NodeRows rows(table);
    krv::NodeLineTest test;
    for (const wxString& line : lines) {
        const wxScopedCharBuffer bytes = line.utf8_str();
        const std::string_view text(bytes.data(), bytes.length());
        if (test.isNodeLine(text) && !rows.add(text)) break;
    }
    return rows.failure();
}

krv::Failure readTreeFile(TreeTable& table, const std::string& path) {
    clear(table);
    krv::NodeLineReader nodes(path);
    if (nodes.failure()) return nodes.failure();
    krv::Failure failure;
    {
        NodeRows rows(table);
        while (nodes.next())
            if (!rows.add(nodes.line())) break;
        failure = rows.failure();
    }
    if (nodes.failure()) {
        clear(table);
        return nodes.failure();
    }
    return failure;
}

void findTreeChildren(TreeTable& table) {
    const auto& keys = table.m_LabelKeys;
    auto& s = table.m_TreeStructureArray;
    const int rows = std::min({table.rowCount(), int(keys.size()), int(s.size())});
    for (int j = 0; j < rows; ++j) {
        const int64_t childLevel = int64_t(s[j][SPALTE_EBENE]) + 1;
        int found = 0;
        for (int k = j + 1; k < rows && found < 2; ++k) {
            if (s[k][SPALTE_EBENE] != childLevel) continue;
            if (keys[k].parent != keys[j].own) {
                s[j][SPALTE_LEFT] = 0;
                s[j][SPALTE_RIGHT] = 0;
                continue;
            }
            if (keys[k].last == '1') {
                s[j][SPALTE_LEFT] = k;
                ++found;
            } else if (keys[k].last == '2') {
                s[j][SPALTE_RIGHT] = k;
                ++found;
            }
        }
    }
}

int64_t treeLabelLength(const TreeTable& table, int row) {
    const int32_t level = table.m_TreeStructureArray[size_t(row)][SPALTE_EBENE];
    return level > 0 ? level : int64_t(table.m_TreeArray[size_t(row)][Label_Col].length());
}
