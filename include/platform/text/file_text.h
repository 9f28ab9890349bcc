// The text of a line read from an 8-bit text file, as the toolkit's
// automatic conversion reads a file: UTF-8 where the bytes are UTF-8, else
// Latin-1 byte for byte. Decided once per line, so that the parts of a line
// cut at ASCII bytes convert as the whole line would.
#pragma once

#include <wx/strconv.h>
#include <wx/string.h>

#include <string_view>

class LineText {
public:
    explicit LineText(std::string_view line)
        : m_utf8(wxConvUTF8.ToWChar(nullptr, 0, line.data(), line.size()) != wxCONV_FAILED) {}

    wxString operator()(std::string_view part) const {
        if (part.empty()) return wxString();
        if (m_utf8) return wxString::FromUTF8(part.data(), part.size());
        return wxString(part.data(), wxConvISO8859_1, part.size());
    }

private:
    bool m_utf8;
};

// A whole line's text.
inline wxString lineText(std::string_view line) { return LineText(line)(line); }
