// Scratch folders, fixture copies and whole-file reads and writes for tests.
#pragma once

#include <string>
#include <vector>

namespace krvtest {

// A fresh folder for one test's files below the system's temporary folder,
// removed with its contents. Its path is long and holds blanks, an
// apostrophe and a non-ASCII letter, as a user's folder may: whatever holds
// only for short or plain paths fails in every run.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& folder() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    // A copy of the fixture tests/fixtures/<relative> in this folder, under
    // its own file name; returns the copy's path.
    std::string fixture(const std::string& relative) const;

private:
    std::string base_;  // the folder made for it, which holds dir_
    std::string dir_;
};

// The bytes of the fixture tests/fixtures/<relative>.
std::string readFixture(const std::string& relative);
// The bytes of a file of the project's own sources, such as doc/help.txt.
std::string readSourceFile(const std::string& relative);

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

// A matrix text, one row per line, values (exact, shortest form) separated by blanks.
std::string matrixText(const std::vector<std::vector<double>>& rows);

}  // namespace krvtest
