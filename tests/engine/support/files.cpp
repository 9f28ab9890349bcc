/*
 * Gives engine tests a throwaway directory under the build tree, byte-exact file writing and
 * reading, and a text form of distance matrices for the engine to read.
 */
#include "engine/support/files.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>


namespace krvtest {

ScratchDir::ScratchDir() {
    std::string pattern = std::string(KRV_BINARY_DIR) + "/scratch-XXXXXX";
    // mkdtemp fills in the XXXXXX in place; if it returns null, dir_ keeps the unfilled pattern.
    char* made = mkdtemp(pattern.data());
    dir_ = made ? made : pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(dir_, ignored);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string matrixText(const std::vector<std::vector<double>>& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t y = 0; y < row.size(); ++y) {
            if (y > 0) text += ' ';
            char buffer[32];
            // Without a format argument, to_chars writes the shortest text that reads back as the
            // same double.
            auto written = std::to_chars(buffer, buffer + sizeof buffer, row[y]);  // round-trip
            text.append(buffer, written.ptr);
        }
        text += '\n';
    }
    return text;
}

}  // namespace krvtest
