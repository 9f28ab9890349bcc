// The report document in fuzz targets: saved to a scratch file, which must
// then be a PDF file; the input's bytes as a report's text.
#pragma once

#include <string>

#include <wx/string.h>

class MyPdf;

namespace fuzz {

void saveReport(MyPdf& pdf, const std::string& shown);

// UTF-8 when the bytes are, else one character per byte.
wxString textOf(const std::string& bytes);

}  // namespace fuzz
