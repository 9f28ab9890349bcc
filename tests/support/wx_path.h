// Paths between the bytes that files and programs take and the toolkit's
// strings, converted as the product converts them (the file-name encoding),
// never through the C locale, which knows no "ä".
#pragma once

#include <wx/string.h>

#include <string>

namespace krvtest {

inline wxString wxPath(const std::string& bytes) { return wxString(bytes.c_str(), *wxConvFileName); }
inline std::string bytesOf(const wxString& path) { return std::string(path.fn_str()); }

}  // namespace krvtest
