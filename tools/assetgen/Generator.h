#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Pattern.h"
#include "tools/assetgen/Rng.h"
#include "tools/assetgen/Text.h"

namespace assetgen {

// What every drawing routine may use. The caption painter and the paths are
// owned by main() and outlive every routine call.
struct Context {
    TextPainter* text = nullptr;  // captions drawn into images
    std::string outDir;
    std::string tempDir;          // scratch files (music before encoding)
    std::string fontKorean;       // system fonts copied into the pack
    std::string fontEnglish;
    std::string fontJapanese;
    std::string lame;             // the MP3 encoder
};

// One job: the manifest line, the pattern's captures and a random source
// seeded from the file name.
struct Job {
    const ManifestEntry& entry;
    const std::vector<std::string>& groups;  // the pattern's captures, whole name at 0
    Context& context;
    Rng rng;
    std::string outPath() const { return context.outDir + "/" + entry.name; }
    int num(size_t group) const { return std::stoi(groups.at(group)); }
    std::string str(size_t group) const { return groups.at(group); }
};

using Routine = std::function<bool(Job&)>;

struct Rule {
    Pattern pattern;
    Routine run;
};

// Every image routine paints into a canvas of the manifest's size; this
// runs one and saves the PNG.
using Painter = std::function<void(Canvas&, Job&)>;
Routine image(Painter painter);

// The rule tables of the art modules, tried in order.
void addUnitRules(std::vector<Rule>& rules);
void addInterfaceRules(std::vector<Rule>& rules);
void addWorldRules(std::vector<Rule>& rules);
void addSoundRules(std::vector<Rule>& rules);
void addFontRules(std::vector<Rule>& rules);

}  // namespace assetgen
