/*
 * Turns asset names into paths under one root folder and reads files from there. The lookups and
 * reads go through fullPath, so a new root takes effect from the next call on, and an absolute
 * name bypasses it.
 */
#include "engine/scene/AssetPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace eng {

namespace {
std::string& rootPath() {
    static std::string root = ".";
    return root;
}
}  // namespace

void AssetPaths::setRoot(const std::string& root) { rootPath() = root.empty() ? "." : root; }

const std::string& AssetPaths::getRoot() { return rootPath(); }

std::string AssetPaths::fullPath(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    const std::string& root = rootPath();
    if (!root.empty() && root.back() == '/') return root + name;
    return root + "/" + name;
}

bool AssetPaths::exists(const std::string& name) {
    struct stat st;
    return ::stat(fullPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool AssetPaths::readFile(const std::string& name, std::vector<unsigned char>& out) {
    const int fd = ::open(fullPath(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // In one read where the size is known; a file that grows or a pipe is
    // read on to its end.
    struct stat st;
    // The spare byte lets the end of the file show without growing the buffer: 100 bytes get a
    // buffer of 101, the first read fills 100 and the next returns 0. It also keeps the size above
    // 0 for an empty file, so doubling works.
    out.resize(::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) + 1 : 4096);
    size_t have = 0;
    bool ok = true;
    for (;;) {
        if (have == out.size()) out.resize(out.size() * 2);
        const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
        if (n < 0 && errno == EINTR) continue;
        // After a read error, out still holds the bytes read before it; when open fails, out is
        // left untouched.
        if (n < 0) ok = false;
        if (n <= 0) break;
        have += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(have);
    return ok;
}

bool AssetPaths::readText(const std::string& name, std::string& out) {
    std::ifstream in(fullPath(name), std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace eng
