/*
 * Helpers shared by the report tests: scratch-folder paths as wxString, whole-file reads and
 * writes in binary mode, the fixed experiment header text, comma-separated number lists and an
 * ordered substring search.
 */
#include "report_support.h"

#include <fstream>
#include <iterator>

#include <wx/ffile.h>

wxString Folder(const krvtest::ScratchDir& dir) { return krvtest::wxPath(dir.folder()); }

wxString FixtureCopy(const krvtest::ScratchDir& dir, const char* name) {
    return krvtest::wxPath(dir.fixture(std::string("reports/") + name));
}

std::string ReadBytes(const wxString& path) {
    std::ifstream in(path.fn_str(), std::ios::binary);
    // A file that cannot be opened yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

wxString WriteTextFile(const wxString& dir, const wxString& name, const std::string& content) {
    const wxString path = dir + "/" + name;
    wxFFile file(path, "wb");
    file.Write(content.data(), content.size());
    file.Close();
    return path;
}

std::string ExperimentHeader(const std::string& method, const std::string& resultsHeader) {
    return "[Input]\n5\n15\n4\n10\n200\n0.7\n0\n1\n110\n0.001\n5\n[Matrix]\n/data/matrix.txt\n" +
           method + "\n" + resultsHeader + "\n";
}

// NumberList(3, 5, true) gives "3, 4, 5,"; with b below a only the optional comma remains.
wxString NumberList(int a, int b, bool comma) {
    wxString list;
    for (int i = a; i <= b; ++i) {
        if (i > a) list += ", ";
        list << i;
    }
    if (comma) list += ",";
    return list;
}

bool ContainsInOrder(const std::string& text, const std::vector<std::string>& needles,
                     std::string* missing) {
    size_t from = 0;
    for (const std::string& needle : needles) {
        const size_t at = text.find(needle, from);
        if (at == std::string::npos) {
            *missing = needle;
            return false;
        }
        // The next search starts after this match, so matches cannot overlap: needles "ab" then
        // "b" fail on "ab".
        from = at + needle.size();
    }
    return true;
}
