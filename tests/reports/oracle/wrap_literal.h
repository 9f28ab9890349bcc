// The member-list wrapping in its literal, quadratic form: every pass
// re-measures the whole line built so far and copies the rest of the list.
// The oracle that the report's linear wrapping must agree with, line for line.
#pragma once

#include <vector>

#include <wx/string.h>

#include "PdfDocument.h"

namespace wrap_literal {

// The display lines of a comma-separated list at a measure of cellWidth mm,
// in the document's current font.
std::vector<wxString> lines(const PdfDocument& doc, const wxString& list, int cellWidth);

// The lines of a members cell of the SPMC table: the trimmed text wrapped at
// 48, cut at 21 lines with "... *" as the last.
std::vector<wxString> spmcMembers(const PdfDocument& doc, const wxString& members);

// The lines of a members cell of the SC table: the measure lowered from 40
// until the first 40 lines print inside the 60 mm column, then cut at 40
// lines with "..." as the last.
std::vector<wxString> scMembers(const PdfDocument& doc, const wxString& members);

}  // namespace wrap_literal
