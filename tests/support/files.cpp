/*
 * Makes one scratch folder per test below the system's temporary folder, copies fixtures into it
 * and reads or writes whole files. Files below the fixture or source trees are found from the
 * KRV_FIXTURES and KRV_SOURCE_DIR macros. Failures are reported with ADD_FAILURE, so the test goes
 * on and fails at its end; the functions still return a path or whatever bytes they got.
 */
#include "support/files.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace krvtest {

namespace fs = std::filesystem;

namespace {

// Name of the folder the test works in, made inside the mkdtemp folder. It is long and holds
// blanks, an apostrophe and bytes beyond ASCII.
const char* const kLongName =
    "files of one test in a folder with a long name, as the clustering group's projects "
    "may have, with an \xC3\xA4 in it";

}  // namespace

ScratchDir::ScratchDir() {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "krv-test-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX in place, so pattern names the made folder afterwards.
    // On failure base_ and dir_ stay empty, and the destructor then removes nothing.
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a scratch folder from " << pattern;
        return;
    }
    base_ = pattern;
    // Open as an ordinary folder is: a test that gives up root rights still
    // reaches into it.
    fs::permissions(base_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec,
                    error);
    // Tests work in dir_, while base_ is what gets removed, taking dir_ with it.
    dir_ = base_ + "/" + kLongName;
    if (!fs::create_directory(dir_, error)) ADD_FAILURE() << "cannot make " << dir_;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // remove_all takes every file the test left; its errors are ignored.
    if (!base_.empty()) fs::remove_all(base_, ignored);
}

std::string ScratchDir::fixture(const std::string& relative) const {
    // The copy keeps only the fixture's file name, so "a/x.txt" lands at dir_/x.txt. Two fixtures
    // of one name from different subfolders share that copy; overwrite_existing lets a later copy
    // replace an earlier one.
    const std::string copy = path(fs::path(relative).filename().string());
    std::error_code error;
    if (!fs::copy_file(fs::path(KRV_FIXTURES) / relative, copy, fs::copy_options::overwrite_existing,
                       error))
        ADD_FAILURE() << "cannot copy the fixture " << relative << ": " << error.message();
    return copy;
}

namespace {

// Shared by readFixture and readSourceFile. A missing file is reported as a failure and gives an
// empty string.
std::string readBelow(const fs::path& folder, const std::string& relative) {
    std::ifstream in(folder / relative, std::ios::binary);
    if (!in) ADD_FAILURE() << "no file " << relative << " in the project";
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace

std::string readFixture(const std::string& relative) { return readBelow(KRV_FIXTURES, relative); }

std::string readSourceFile(const std::string& relative) { return readBelow(KRV_SOURCE_DIR, relative); }

// trunc empties an existing file first. close flushes the buffer, so a failed write, such as one
// past a size limit, shows in the stream state checked next.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

// Unlike readBelow, a missing or unreadable file gives an empty string without any failure.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// std::to_chars without a format writes the shortest text that parses back to the same double. For
// example, {{0.1, 2}, {3}} gives "0.1 2\n3\n".
std::string matrixText(const std::vector<std::vector<double>>& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t y = 0; y < row.size(); ++y) {
            if (y > 0) text += ' ';
            char buffer[32];
            auto written = std::to_chars(buffer, buffer + sizeof buffer, row[y]);  // round-trip
            text.append(buffer, written.ptr);
        }
        text += '\n';
    }
    return text;
}

}  // namespace krvtest
