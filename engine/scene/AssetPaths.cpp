#include "engine/scene/AssetPaths.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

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
    std::ifstream in(fullPath(name), std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool AssetPaths::readText(const std::string& name, std::string& out) {
    std::ifstream in(fullPath(name), std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace eng
