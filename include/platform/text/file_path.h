// A path as one value: its bytes, as the file system has them and as every
// reader and writer takes them, and the text that shows it. Made once where a
// path enters (a file dialog, a name made from another path), then handed on
// whole, so that no window or report converts it back and forth.
#pragma once

#include <wx/string.h>

#include <string>
#include <utility>

#include "file_text.h"

namespace krv {

class FilePath {
public:
    FilePath() = default;

    // Bytes of the file system; shown in the file-name encoding, or, where
    // they are not in it, as a line of a file is read.
    static FilePath fromBytes(std::string bytes) {
        wxString text(bytes.c_str(), *wxConvFileName);
        if (text.empty()) text = lineText(bytes);
        return FilePath(std::move(bytes), std::move(text));
    }
    // A text the toolkit gave for a path, such as a file dialog's choice.
    static FilePath fromText(const wxString& text) {
        return FilePath(std::string(text.fn_str()), text);
    }

    const std::string& bytes() const { return m_bytes; }
    const wxString& text() const { return m_text; }
    // No path: no file.
    bool empty() const { return m_bytes.empty(); }

private:
    FilePath(std::string bytes, wxString text) : m_bytes(std::move(bytes)), m_text(std::move(text)) {}

    std::string m_bytes;
    wxString m_text;
};

}  // namespace krv
