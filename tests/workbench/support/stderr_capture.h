// What a window writes to standard error while it opens: GTK's warnings and
// criticals go there, as lines holding "Gtk-".
#pragma once

#include <cstdio>
#include <string>

namespace workbench_test {

// Everything written to standard error while it lives.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    // What was written; standard error is its own again from here on.
    std::string text();

private:
    void restore();
    std::FILE* m_file;
    int m_saved = -1;
};

}  // namespace workbench_test
