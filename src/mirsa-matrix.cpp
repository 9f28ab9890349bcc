// The distance-matrix file: choosing it ("Load matrix") and checking it.
#include "MirsaApp.h"

#include "MatrixCheck.h"
#include "form_numbers.h"
#include "message_box.h"

#include <wx/filedlg.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// Extension of the matrix file chosen last: the next selector's default.
wxString s_matrixPath;

namespace krv {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Reads the file chunk by chunk and splits it into lines: onBytes(begin, end)
// gets every run of bytes inside a line, onEnd() every line end, including
// the end of a last line that has no line end; onEnd returns false to stop.
// Returns false on a read error.
template <typename OnBytes, typename OnEnd>
bool splitLines(FILE* f, std::vector<char>& buffer, OnBytes onBytes, OnEnd onEnd) {
    bool pendingCR = false;  // the previous chunk ended in CR: skip a leading LF
    bool inLine = false;     // bytes seen since the last line end
    for (;;) {
        const size_t n = std::fread(buffer.data(), 1, buffer.size(), f);
        if (n == 0)
            break;
        const char* p = buffer.data();
        const char* const end = p + n;
        if (pendingCR && *p == '\n')
            ++p;
        pendingCR = false;
        while (p < end) {
            const char* q = p;
            while (q < end && *q != '\n' && *q != '\r')
                ++q;
            if (q != p) {
                onBytes(p, q);
                inLine = true;
            }
            if (q == end)
                break;
            inLine = false;
            if (!onEnd())
                return true;
            if (*q == '\r') {
                if (q + 1 == end)
                    pendingCR = true;
                else if (q[1] == '\n')
                    ++q;
            }
            p = q + 1;
        }
    }
    if (std::ferror(f))
        return false;
    if (inLine)
        onEnd();
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Plain decimals ([sign] digits [. digits], at least one digit, short enough
// that no range error can occur) always convert; everything else goes
// through the form's own conversion.
bool pieceConverts(const char* p, size_t len) {
    if (len > 0 && len <= 64) {
        size_t i = (p[0] == '-' || p[0] == '+') ? 1 : 0;
        size_t digits = 0;
        while (i < len && isDigit(p[i]))
            ++i, ++digits;
        if (i < len && p[i] == '.') {
            ++i;
            while (i < len && isDigit(p[i]))
                ++i, ++digits;
        }
        if (i == len && digits > 0)
            return true;
    }
    // An embedded NUL would end the conversion early: the piece would not be
    // converted whole.
    if (len == 0 || std::memchr(p, '\0', len))
        return false;
    return convertReal(std::string(p, len)).ok;
}

// One line: exactly n pieces between separators, each a real number.
bool lineIsRow(const std::string& line, char separator, long n) {
    long pieces = 0;
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        const char* q = static_cast<const char*>(std::memchr(p, separator, end - p));
        if (!q)
            q = end;
        if (++pieces > n || !pieceConverts(p, q - p))
            return false;
        if (q == end)
            break;
        p = q + 1;
    }
    return pieces == n;
}

}  // namespace

MatrixFileCheck checkMatrixFile(const std::string& path,
                                const std::function<void(long rows)>& afterCount,
                                size_t chunkBytes) {
    MatrixFileCheck result;
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        result.errorCode = errno;
        return result;
    }
    std::vector<char> buffer(chunkBytes > 0 ? chunkBytes : 1);
    long rows = 0;
    if (!splitLines(f.get(), buffer, [](const char*, const char*) {}, [&rows] {
            ++rows;
            return true;
        })) {
        result.errorCode = errno;
        return result;
    }
    result.opened = true;
    result.rows = rows;
    if (afterCount)
        afterCount(result.rows);
    if (result.rows == 0)
        return result;

    std::rewind(f.get());
    std::string line;
    char separator = 0;
    bool allRows = true;
    const bool read = splitLines(
        f.get(), buffer, [&line](const char* p, const char* q) { line.append(p, q); },
        [&] {
            if (separator == 0)
                separator = line.find('\t') != std::string::npos ? '\t' : ' ';
            allRows = lineIsRow(line, separator, rows);
            line.clear();
            return allRows;
        });
    result.valid = read && allRows;
    return result;
}

}  // namespace krv

void MyFrame::OnClickLoad(wxCommandEvent&) {
    m_MatrixChecked = false;
    const wxString wildcard =
        wxString::Format("Plain text (*.txt)|*.txt|All files (%s)|%s",
                         wxFileSelectorDefaultWildcardStr, wxFileSelectorDefaultWildcardStr);
    const wxString path =
        wxFileSelector("Select a file", "", "", s_matrixPath, wildcard,
                       wxFD_OPEN | wxFD_PREVIEW | wxFD_CHANGE_DIR, this);
    // Set by the program, so the field carries no edit mark.
    m_matrix_dialog->ChangeValue("");
    m_matrix_dialog->DiscardEdits();
    if (path.empty())
        return;
    s_matrixPath = path.AfterLast('.');
    m_matrix_dialog->ChangeValue(path);
    m_matrix_dialog->DiscardEdits();
    m_Flag_LoadMatrix = true;
}

bool MyFrame::CheckMatrix() {
    m_NumberOfRows = 0;
    const krv::MatrixFileCheck check = krv::checkMatrixFile(
        std::string(m_matrix_dialog->GetValue().fn_str()), [this](long rows) {
            m_NumberOfRows = rows > INT_MAX ? INT_MAX : static_cast<int>(rows);
            if (rows > 1000)
                showMessage("This is a large matrix. The check can take a while. Press 'OK'");
        });
    if (!check.opened) {
        wxLogSysError(check.errorCode, "can't open file '%s'", m_matrix_dialog->GetValue());
        showMessage("File is not opened");
        return false;
    }
    return check.valid;
}
