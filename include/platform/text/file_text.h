// The text of a line read from an 8-bit text file, as the toolkit's
// automatic conversion reads a file: UTF-8 where the bytes are UTF-8, else
// Latin-1 byte for byte. Decided once per line, so that the parts of a line
// cut at ASCII bytes convert as the whole line would.
#pragma once

#include <wx/strconv.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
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

    // Of a part, without converting it: how many characters it holds, and
    // the bytes of its first n characters.
    size_t length(std::string_view part) const {
        if (!m_utf8) return part.size();
        size_t n = 0;
        for (const char c : part) n += !continues(c);
        return n;
    }
    std::string_view first(std::string_view part, size_t n) const {
        if (!m_utf8) return part.substr(0, n);
        size_t end = 0;
        for (size_t seen = 0; end < part.size(); ++end)
            if (!continues(part[end]) && seen++ == n) break;
        return part.substr(0, end);
    }

    // A part's characters written anew as UTF-8 in its shortest form: equal
    // texts give equal bytes, whichever way each line reads. (The toolkit
    // also takes the longer forms of a character, which give the same text.)
    std::string utf8(std::string_view part) const {
        std::string out;
        size_t bytes = part.size();
        if (!m_utf8)
            for (const char c : part) bytes += static_cast<unsigned char>(c) >= 0x80;
        out.reserve(bytes);
        for (size_t i = 0; i < part.size();) {
            size_t ascii = i;  // a run of ASCII bytes, which stay as they are
            while (ascii < part.size() && static_cast<unsigned char>(part[ascii]) < 0x80) ++ascii;
            out.append(part.data() + i, ascii - i);
            if ((i = ascii) == part.size()) break;
            const auto lead = static_cast<unsigned char>(part[i++]);
            if (!m_utf8) {
                append(out, lead);
                continue;
            }
            const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
            uint32_t c = lead & (0x3Fu >> more);
            for (int k = 0; k < more && i < part.size(); ++k)
                c = c << 6 | (static_cast<unsigned char>(part[i++]) & 0x3Fu);
            append(out, c);
        }
        return out;
    }

private:
    static bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
    static void append(std::string& out, uint32_t c) {
        if (c < 0x80) {
            out += char(c);
            return;
        }
        const int more = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        out += static_cast<char>(((0xFFu << (7 - more)) & 0xFFu) | c >> (6 * more));
        for (int k = more - 1; k >= 0; --k) out += char(0x80 | ((c >> (6 * k)) & 0x3F));
    }

    bool m_utf8;
};

// A whole line's text.
inline wxString lineText(std::string_view line) { return LineText(line)(line); }
