// Test support for writes that fail: limits that make them fail as a full
// disk or a read-only folder would, and a record of what a path names.
#pragma once

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_faults {

// While it lives, no file of this process grows beyond `bytes`, as under
// `ulimit -f`; SIGXFSZ is ignored, so that the write fails with EFBIG instead
// of the signal ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*m_handler)(int);
    rlimit m_old;
};

// While it lives, a root process acts as "nobody", so that folder modes hold
// for it as for a user; other processes are not changed.
class WithoutRootRights {
public:
    WithoutRootRights() : m_root(geteuid() == 0) {
        if (m_root && (setegid(65534) != 0 || seteuid(65534) != 0)) m_root = false;
    }
    ~WithoutRootRights() {
        if (m_root && seteuid(0) == 0) (void)setegid(0);
    }
    WithoutRootRights(const WithoutRootRights&) = delete;
    WithoutRootRights& operator=(const WithoutRootRights&) = delete;

private:
    bool m_root;
};

// What a path names: its kind and mode, and a regular file's bytes.
struct Snapshot {
    mode_t mode = 0;  // 0: nothing there
    std::string bytes;
    bool operator==(const Snapshot& o) const { return mode == o.mode && bytes == o.bytes; }
};

inline void PrintTo(const Snapshot& s, std::ostream* os) {
    *os << "mode " << std::oct << s.mode << std::dec << ", " << s.bytes.size() << " bytes";
}

inline Snapshot snapshot(const std::string& path) {
    Snapshot s;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return s;
    s.mode = st.st_mode;
    if (S_ISREG(st.st_mode)) {
        std::ifstream in(path, std::ios::binary);
        s.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return s;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The names in a folder, temporary files included.
inline std::set<std::string> entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace file_faults
