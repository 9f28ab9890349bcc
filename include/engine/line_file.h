// Appending result lines to an experiment file: each line reaches the file
// whole and is flushed right after its LF, so an interrupted run leaves only
// complete lines behind.
#pragma once

#include <cstdio>
#include <string>

namespace krv {

class AppendFile {
public:
    // Opens for appending; a file that cannot be opened swallows every line.
    explicit AppendFile(const std::string& path);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // Writes text followed by LF and flushes.
    void writeLine(const std::string& text);

private:
    std::FILE* file_;
};

}  // namespace krv
