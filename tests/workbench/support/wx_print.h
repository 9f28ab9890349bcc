// Lets GoogleTest print wxString values as text in failure messages.
#pragma once

#include <wx/string.h>

#include <ostream>

inline void PrintTo(const wxString& s, std::ostream* os) {
    *os << '"' << s.utf8_string() << '"';
}
