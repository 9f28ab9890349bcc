/*
 * Redirects descriptor 2 to an anonymous temporary file from construction until text() or
 * destruction, then restores the saved descriptor and reads the file from its start.
 */
#include "stderr_capture.h"

#include <unistd.h>

namespace workbench_test {

StderrCapture::StderrCapture() : m_file(std::tmpfile()) {
    std::fflush(stderr);
    m_saved = dup(2);
    if (m_file) dup2(fileno(m_file), 2);
}

StderrCapture::~StderrCapture() {
    restore();
    if (m_file) std::fclose(m_file);
}

std::string StderrCapture::text() {
    restore();
    std::string out;
    if (!m_file) return out;
    std::rewind(m_file);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;) out.append(buffer, n);
    return out;
}

void StderrCapture::restore() {
    // m_saved is -1 after the first restore, so text() and the destructor may both call it.
    if (m_saved < 0) return;
    std::fflush(stderr);
    dup2(m_saved, 2);
    close(m_saved);
    m_saved = -1;
}

}  // namespace workbench_test
