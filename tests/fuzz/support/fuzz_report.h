// The report document in fuzz targets: saved to a scratch file, which must
// then be a PDF file.
#pragma once

#include <string>

class MyPdf;

namespace fuzz {

void saveReport(MyPdf& pdf, const std::string& shown);

}  // namespace fuzz
