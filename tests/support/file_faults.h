// Test support for writes that fail: limits that make them fail as a full
// disk or a read-only folder would, and a record of what a path names.
#pragma once

#include <csignal>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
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

// Whether this process may make a new file in the folder (as its effective
// user: root may whatever the folder's mode says).
inline bool mayCreateIn(const std::string& folder) {
    std::string probe = folder + "/.probe-XXXXXX";
    const int fd = mkstemp(&probe[0]);
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

// What no writer may open or write, made in a folder for a table of cases: a
// FIFO without a reader (a blocking open would wait for ever), a FIFO with
// a reader (a write would reach it), a link to /dev/null (a device that takes
// everything) and a folder. Each with the errno and the reason a refusal
// gives.
class NotRegularFiles {
public:
    struct Entry {
        std::string name;
        std::string path;
        int error;
        std::string reason;
    };

    explicit NotRegularFiles(const std::string& folder) {
        const auto at = [&folder](const char* name) { return folder + "/" + name; };
        m_entries = {{"FIFO without a reader", at("lonely fifo"), EINVAL, "not a regular file"},
                     {"FIFO with a reader", at("read fifo"), EINVAL, "not a regular file"},
                     {"link to /dev/null", at("null"), EINVAL, "not a regular file"},
                     {"folder", at("folder"), EISDIR, "Is a directory"}};
        m_made = mkfifo(m_entries[0].path.c_str(), 0600) == 0 && mkfifo(m_entries[1].path.c_str(), 0600) == 0 &&
                 symlink("/dev/null", m_entries[2].path.c_str()) == 0 && mkdir(m_entries[3].path.c_str(), 0700) == 0;
        m_reader = open(m_entries[1].path.c_str(), O_RDONLY | O_NONBLOCK);
    }
    ~NotRegularFiles() {
        if (m_reader >= 0) close(m_reader);
    }
    NotRegularFiles(const NotRegularFiles&) = delete;
    NotRegularFiles& operator=(const NotRegularFiles&) = delete;

    // All of them made, and the FIFO's reader open.
    bool made() const { return m_made && m_reader >= 0; }
    const std::vector<Entry>& entries() const { return m_entries; }
    // Nothing reached the FIFO's reader and the folder is empty.
    bool untouched() const {
        char byte;
        return read(m_reader, &byte, 1) <= 0 && std::filesystem::is_empty(m_entries[3].path);
    }

private:
    std::vector<Entry> m_entries;
    bool m_made = false;
    int m_reader = -1;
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
