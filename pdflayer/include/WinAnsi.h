// Text conversion for the core fonts, which are written in WinAnsi (Windows
// code page 1252).
#pragma once

#include <string>

#include <wx/string.h>

// Latin-1 characters keep their code; the typographic characters that WinAnsi
// places in 0x80-0x9F (euro sign, quotes, dashes, ...) get theirs; every other
// character becomes '?'.
std::string ToWinAnsi(const wxString& text);
char ToWinAnsi(wxUniChar c);
