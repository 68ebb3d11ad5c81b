#pragma once
#include <string>
#include <vector>

namespace assetgen {

// One line of assets/manifest.txt: a file name, its size and what it shows.
struct ManifestEntry {
    std::string name;
    int width = 0;         // images: size in points (= pixels)
    int height = 0;
    double seconds = 0;    // sounds and music: length
    std::string description;
    int line = 0;
    bool isImage() const { return width > 0; }
    bool isAudio() const { return seconds > 0; }
};

// Reads the manifest: blank lines and lines starting with '#' are skipped;
// every other line is "<name> <size> <description>", the size "WxH", "N.NNs"
// or "-". False, with `error` set, on the first malformed or repeated line.
bool loadManifest(const std::string& path, std::vector<ManifestEntry>& entries, std::string& error);

}  // namespace assetgen
