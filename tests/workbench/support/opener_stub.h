// A recording stand-in for the desktop's opener: while it lives, an
// executable "xdg-open" first on PATH writes each argument it gets, one per
// line, to a record file, and exits.
#pragma once

#include <wx/string.h>

#include <vector>

namespace workbench_test {

class OpenerStub {
public:
    OpenerStub();
    ~OpenerStub();
    OpenerStub(const OpenerStub&) = delete;
    OpenerStub& operator=(const OpenerStub&) = delete;

    // The arguments of every call so far, one call after another; waits up
    // to five seconds for the expected number of calls to arrive.
    std::vector<std::vector<wxString>> calls(size_t expected = 1) const;

private:
    wxString m_dir;
    wxString m_oldPath;
};

}  // namespace workbench_test
