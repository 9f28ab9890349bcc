// The clustering-tree window's reading and layout on arbitrary bytes as an
// experiment file: never a fault, never more rows than the table holds; the
// levels and child links as the literal reading with whole texts and its
// character-wise search set them, the texts theirs as far as they are kept;
// a layout that ends with the leftmost box at 0, the boxes of one level at
// least a box and a gap apart, and an extent that holds every box.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "views/oracle/tree_literal.h"
#include "tree_layout.h"
#include "tree_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initWxBase();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string shown = fuzz::printable(bytes);
    const std::string path = fuzz::scratchPath("experiment.txt");
    fuzz::writeFile(path, bytes);

    TreeTable table;
    // Read: at most more nodes than the table holds.
    const krv::FailureKind reading = readTreeFile(table, path).kind;
    FUZZ_CHECK(reading == krv::FailureKind::None || reading == krv::FailureKind::TooMany, shown);
    const int rows = table.rowCount();
    FUZZ_CHECK(rows >= 0 && rows <= TREE_MAX_ROWS, shown);
    FUZZ_CHECK(table.m_TreeArray.size() >= size_t(rows) &&
                   table.m_TreeStructureArray.size() >= size_t(rows),
               shown);

    findTreeChildren(table);
    TreeTable literal;
    tree_literal::readFile(literal, path);
    tree_literal::findChildren(literal);
    FUZZ_CHECK(literal.m_TreeStructureArray == table.m_TreeStructureArray, shown);
    for (int r = 0; r < rows; ++r)
        for (int col = Label_Col; col <= TclST_Col; ++col)
            FUZZ_CHECK(table.m_TreeArray[r][col] == literal.m_TreeArray[r][col].Left(TREE_TEXT_MAX),
                       shown);

    defineTreePositions(table);
    defineTreeSize(table);
    const TreeExtent extent = treeExtent(table);
    std::map<int, int> lastOnLevel;  // level -> position of the box placed last
    int least = rows > 0 ? TREE_COORD_LIMIT : 0;
    for (int r = 0; r < rows; ++r) {
        const auto& s = table.m_TreeStructureArray[size_t(r)];
        const int x = s[SPALTE_X];
        least = std::min(least, x);
        FUZZ_CHECK(x >= 0 && x <= TREE_COORD_LIMIT, shown);
        // Coordinates are held at the limit; only absurd files reach it.
        const bool inRange = x < TREE_COORD_LIMIT / 2 && extent.width < TREE_COORD_LIMIT / 2 &&
                             int64_t(s[SPALTE_EBENE]) * LEVEL_HEIGHT < TREE_COORD_LIMIT / 2;
        if (!inRange) continue;
        FUZZ_CHECK(boxLeft(table, r) + NODE_WIDTH <= extent.width, shown);
        FUZZ_CHECK(boxTop(s[SPALTE_EBENE]) + NODE_HEIGHT <= extent.height, shown);
        const auto before = lastOnLevel.find(s[SPALTE_EBENE]);
        if (before != lastOnLevel.end()) FUZZ_CHECK(x - before->second >= NODE_STEP, shown);
        lastOnLevel[s[SPALTE_EBENE]] = x;
    }
    FUZZ_CHECK(least == 0, shown);
    return 0;
}
