// Scratch files for engine tests.
#pragma once

#include <string>
#include <vector>

namespace krvtest {

// A fresh directory below the build tree, removed with its contents.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

// A matrix text, one row per line, values (exact, shortest form) separated by blanks.
std::string matrixText(const std::vector<std::vector<double>>& rows);

}  // namespace krvtest
