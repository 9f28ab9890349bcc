/*
 * Converts text to WinAnsi one character at a time, one byte each: codes below 0x80 and from 0xA0
 * to 0xFF keep their value, others are searched for in the table, and a character not found
 * becomes '?'.
 */
#include "WinAnsi.h"

namespace {

// The characters of WinAnsi 0x80-0x9F; 0 where the code page leaves a gap.
const wxUniChar::value_type kHighCodes[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

char ToWinAnsi(wxUniChar ch) {
    const wxUniChar::value_type c = ch.GetValue();
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        // The entry at index i stands for byte 0x80 + i, so the third entry gives 0x82.
        if (kHighCodes[i] != 0 && kHighCodes[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

std::string ToWinAnsi(const wxString& text) {
    std::string bytes;
    // One byte per character, so the byte count equals the text's length.
    bytes.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        bytes += ToWinAnsi(*it);
    }
    return bytes;
}
