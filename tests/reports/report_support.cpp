#include "report_support.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

wxString FixturePath(const char* name) {
    return wxString::FromUTF8(KRV_FIXTURES "/reports/") + name;
}

wxString ScratchDir(const wxString& name) {
    const wxString dir = wxString::FromUTF8(KRV_BINARY_DIR "/reports_scratch/") + name;
    if (wxDirExists(dir)) wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return dir;
}

std::string ReadBytes(const wxString& path) {
    std::ifstream in(path.fn_str(), std::ios::binary);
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

wxString NumberList(int a, int b, bool comma) {
    wxString list;
    for (int i = a; i <= b; ++i) {
        if (i > a) list += ", ";
        list << i;
    }
    if (comma) list += ",";
    return list;
}

bool RunCommand(const std::string& command, std::string* output) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output->append(buffer, n);
    return pclose(pipe) == 0;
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
        from = at + needle.size();
    }
    return true;
}
