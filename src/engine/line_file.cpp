#include "engine/line_file.h"

namespace krv {

AppendFile::AppendFile(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

AppendFile::~AppendFile() {
    if (file_) std::fclose(file_);
}

void AppendFile::writeLine(const std::string& text) {
    if (!file_) return;
    std::string line = text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

}  // namespace krv
