/*
 * Wraps a comma-separated list into display lines, then cuts those lines for the two kinds of
 * members cell. After each item, lines measures the text gathered so far. spmcMembers wraps at a
 * fixed measure. scMembers tries lower measures until the first 40 lines fit its column. Both pass
 * the lines through cut, which puts a mark in place of the last line it keeps.
 */
#include "wrap_literal.h"

namespace wrap_literal {

std::vector<wxString> lines(const PdfDocument& doc, const wxString& list, int cellWidth) {
    std::vector<wxString> arr;
    wxString strRest = list;
    wxString strNext, strTemp, strVorher;
    bool ende = false;
    while (!ende) {
        strNext = strRest.BeforeFirst(',');
        strNext.Trim(true).Trim(false);
        strRest = strRest.AfterFirst(',');
        strVorher += strNext;
        if (strRest.empty()) {
            ende = true;
        } else {
            strNext += ",";
        }
        // Once the gathered text is wider than cellWidth, the line built so far is emitted and the
        // current item, with its comma, starts the next line. Otherwise the item is appended after
        // a blank.
        if (doc.GetStringWidth(strVorher) > cellWidth) {
            wxString line = strTemp;
            arr.push_back(line.Trim(true).Trim(false));
            strVorher = strNext;
            strTemp = strNext;
        } else {
            if (!strTemp.empty()) strTemp += " ";
            strTemp += strNext;
        }
    }
    strTemp.Trim(true).Trim(false);
    arr.push_back(strTemp);
    return arr;
}

namespace {

std::vector<wxString> cut(std::vector<wxString> all, size_t maxLines, const wxString& mark) {
    if (all.size() > maxLines) {
        all.resize(maxLines);
        all.back() = mark;
    }
    return all;
}

}  // namespace

std::vector<wxString> spmcMembers(const PdfDocument& doc, const wxString& members) {
    wxString text = members;
    text.Trim(true);
    return cut(lines(doc, text, 48), 21, "... *");
}

std::vector<wxString> scMembers(const PdfDocument& doc, const wxString& members) {
    wxString text = members;
    text.Trim(true);
    // Each printed line must stay inside the 60 mm column, less one cell margin on each side.
    const double room = 60 - 2 * doc.GetCellMargin();
    int measure = 40;
    // Tries measures 40, 39 and so on down to 1, and keeps the first whose first 40 lines all fit.
    // If none fits, the measure stays 40.
    for (int m = 40; m > 0; --m) {
        const std::vector<wxString> all = lines(doc, text, m);
        bool fits = true;
        for (size_t i = 0; i < all.size() && i < 40 && fits; ++i)
            fits = doc.GetStringWidth(all[i]) <= room;
        if (fits) {
            measure = m;
            break;
        }
    }
    return cut(lines(doc, text, measure), 40, "...");
}

}  // namespace wrap_literal
