#include "line_file.h"

#include "replace_file.h"

namespace krv {

AppendFile::AppendFile(const std::string& path)
    : file_(path, OutputMode::AppendExisting), failure_(file_.failure()) {
    if (file_.isOpen()) size_ = file_.size();
}

AppendFile::~AppendFile() { close(); }

bool AppendFile::writeLine(const std::string& text) {
    if (failed()) return false;
    std::string line = text;
    line += '\n';
    // One write() per line is the flush: stdio would keep a rest that failed
    // in its buffer and try it again on closing. A line cut short is taken
    // back; if that fails too, the failure is reported all the same.
    bool restored = false;
    failure_ = appendWhole(file_.fd(), line, size_, restored);
    if (failed()) {
        if (!restored) size_ = -1;
        return false;
    }
    if (size_ >= 0) size_ += static_cast<long long>(line.size());
    return true;
}

bool AppendFile::close() {
    const Failure closed = file_.close();
    if (closed && !failed()) failure_ = closed;
    return !failed();
}

Failure appendRefusal(const std::string& path) { return AppendFile(path).failure(); }

}  // namespace krv
