// assetgen: draws the game's asset pack from assets/manifest.txt.
//
//   assetgen --manifest FILE --out DIR --caption-font TTF --font-ko TTF
//            --font-en TTF --font-ja TTF --lame PROGRAM [--stamp FILE]
//            [--only NAME]... [--jobs N]
//   assetgen --sheet OUT.png [--columns N] [--zoom N] IMAGE...
//
// Every manifest line is matched against the art modules' name patterns; a
// line that no pattern knows is an error, so the pack always holds exactly
// what the list says. Output depends only on the manifest, the fonts and the
// encoder: each file draws from a random source seeded with its own name.
// Files are drawn on up to eight threads (--jobs). --sheet lays images out
// on one page for looking at them.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tools/assetgen/Generator.h"

using namespace assetgen;

namespace {

// Works like mkdir -p by growing the path one character at a time and testing it at each slash and
// at the end. For "out/ui/a" it checks "out", then "out/ui", then "out/ui/a". A leading slash
// leaves cur empty on the first step, so the root is skipped, and an empty path succeeds without
// doing anything.
bool makeDirs(const std::string& path) {
    std::string cur;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!cur.empty()) {
                struct stat st;
                // Something that already exists counts as success. Another thread could create the
                // directory between stat and mkdir and make mkdir fail, so concurrent callers must
                // hold a lock.
                if (::stat(cur.c_str(), &st) != 0 && ::mkdir(cur.c_str(), 0755) != 0) return false;
            }
        }
        if (i < path.size()) cur += path[i];
    }
    return true;
}

// "a/b.png" gives "a" and a bare "b.png" gives ".". For "/b.png" the result is empty, which
// makeDirs accepts.
std::string parentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Loads everything first, because the largest image sets the size of every cell. Unreadable files
// are reported and left out; the result is 1 only if no image is left or the page cannot be saved.
int makeSheet(const std::string& out, int columns, int zoom, const std::vector<std::string>& files) {
    std::vector<SDL_Surface*> images;
    int cellW = 1, cellH = 1;
    for (const auto& f : files) {
        SDL_Surface* s = IMG_Load(f.c_str());
        if (!s) {
            std::fprintf(stderr, "assetgen: cannot read %s\n", f.c_str());
            continue;
        }
        // RGBA32 fixes the byte order as R, G, B, A on any machine, which the pixel reads below
        // rely on.
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!c) continue;
        images.push_back(c);
        // The extra 4 leaves a 2 pixel margin on each side of the zoomed image; the + 2 in ox and
        // oy below is the same margin.
        cellW = std::max(cellW, c->w * zoom + 4);
        cellH = std::max(cellH, c->h * zoom + 4);
    }
    if (images.empty()) return 1;
    // Fewer images than columns narrows the page. The row count rounds up: 10 images in 8 columns
    // give (10 + 7) / 8 = 2 rows.
    const int cols = std::max(1, std::min(columns, static_cast<int>(images.size())));
    const int rows = (static_cast<int>(images.size()) + cols - 1) / cols;
    Canvas sheet(cols * cellW, rows * cellH);
    // A checker board shows transparency.
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.set(x, y, ((x / 8 + y / 8) % 2) ? rgb(150, 150, 150) : rgb(110, 110, 110));
    for (size_t i = 0; i < images.size(); ++i) {
        SDL_Surface* s = images[i];
        const int ox = static_cast<int>(i % cols) * cellW + 2, oy = static_cast<int>(i / cols) * cellH + 2;
        for (int y = 0; y < s->h * zoom; ++y)
            for (int x = 0; x < s->w * zoom; ++x) {
                // Dividing by zoom repeats each source pixel as a zoom by zoom block. Rows are
                // stepped by pitch, not by width, since SDL may pad them.
                const uint8_t* p = static_cast<uint8_t*>(s->pixels) + (y / zoom) * s->pitch + (x / zoom) * 4;
                sheet.blend(ox + x, oy + y, Color{p[0], p[1], p[2], p[3]});
            }
        SDL_FreeSurface(s);
    }
    return sheet.savePng(out) ? 0 : 1;
}

void usage() {
    std::fprintf(stderr,
                 "usage: assetgen --manifest FILE --out DIR --caption-font TTF --font-ko TTF --font-en TTF\n"
                 "                --font-ja TTF --lame PROGRAM [--stamp FILE] [--only NAME]... [--jobs N]\n"
                 "       assetgen --sheet OUT.png [--columns N] [--zoom N] IMAGE...\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifestPath, captionFont, stamp, sheet;
    Context context;
    std::set<std::string> only;
    std::vector<std::string> sheetFiles;
    int columns = 8, zoom = 1;
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1. The
    // cap of 8 applies to this default; a --jobs value replaces it.
    unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves the loop's own i past it, so the value is not parsed
        // as an option afterwards.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        bool ok = true;
        // In the arms that use &&, a missing value makes the test false, so control runs on to the
        // last else and ends in the usage text. Bare file names are accepted only after --sheet
        // has been given. atoi turns non-numeric text into 0, which max lifts to 1.
        if (a == "--manifest") ok = value(manifestPath);
        else if (a == "--out") ok = value(context.outDir);
        else if (a == "--caption-font") ok = value(captionFont);
        else if (a == "--font-ko") ok = value(context.fontKorean);
        else if (a == "--font-en") ok = value(context.fontEnglish);
        else if (a == "--font-ja") ok = value(context.fontJapanese);
        else if (a == "--lame") ok = value(context.lame);
        else if (a == "--stamp") ok = value(stamp);
        else if (a == "--only" && (ok = value(v))) only.insert(v);
        else if (a == "--jobs" && (ok = value(v))) jobs = static_cast<unsigned>(std::max(1, std::atoi(v.c_str())));
        else if (a == "--sheet") ok = value(sheet);
        else if (a == "--columns" && (ok = value(v))) columns = std::max(1, std::atoi(v.c_str()));
        else if (a == "--zoom" && (ok = value(v))) zoom = std::max(1, std::atoi(v.c_str()));
        else if (!sheet.empty() && a.rfind("--", 0) != 0) sheetFiles.push_back(a);
        else ok = false;
        if (!ok) {
            usage();
            return 2;
        }
    }
    if (!sheet.empty()) return makeSheet(sheet, columns, zoom, sheetFiles);
    if (manifestPath.empty() || context.outDir.empty() || captionFont.empty()) {
        usage();
        return 2;
    }

    std::vector<ManifestEntry> entries;
    std::string error;
    if (!loadManifest(manifestPath, entries, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "assetgen: TTF_Init failed: %s\n", TTF_GetError());
        return 1;
    }
    int failures = 0;
    {
        TextPainter text(captionFont);
        if (!text.ready()) {
            std::fprintf(stderr, "assetgen: cannot open the caption font %s\n", captionFont.c_str());
            TTF_Quit();
            return 1;
        }
        context.text = &text;
        context.tempDir = context.outDir + "/.work";
        if (!makeDirs(context.outDir) || !makeDirs(context.tempDir)) {
            std::fprintf(stderr, "assetgen: cannot create %s\n", context.outDir.c_str());
            TTF_Quit();
            return 1;
        }

        std::vector<Rule> rules;
        addUnitRules(rules);
        addInterfaceRules(rules);
        addWorldRules(rules);
        addSoundRules(rules);
        addFontRules(rules);
        // A bad pattern does not stop the run, but it makes the exit code 1.
        for (const Rule& r : rules)
            if (!r.pattern.valid()) {
                std::fprintf(stderr, "assetgen: bad name pattern %s\n", r.pattern.source().c_str());
                ++failures;
            }

        // Match every line first, then draw on worker threads: each file
        // depends on nothing but its own line, so the order does not matter.
        struct Work {
            // Both pointers refer to elements of entries and rules, so neither vector may change
            // once work is being filled.
            const ManifestEntry* entry;
            const Rule* rule;
        };
        std::vector<Work> work;
        for (const ManifestEntry& e : entries) {
            // Lines left out by --only are not matched at all, so an unknown name among them goes
            // unreported.
            if (!only.empty() && !only.count(e.name)) continue;
            const Rule* rule = nullptr;
            // The first matching rule wins, so where patterns overlap the order of the rules
            // decides.
            for (const Rule& r : rules)
                if (r.pattern.match(e.name)) {
                    rule = &r;
                    break;
                }
            if (!rule) {
                std::fprintf(stderr, "assetgen: %s:%d: no drawing routine knows \"%s\"\n", manifestPath.c_str(),
                             e.line, e.name.c_str());
                ++failures;
                continue;
            }
            work.push_back({&e, rule});
        }
        const auto start = std::chrono::steady_clock::now();
        std::atomic<size_t> next{0};
        std::atomic<int> made{0}, failed{0};
        std::mutex dirLock;
        auto worker = [&]() {
            // The atomic increment hands each index to exactly one thread. A thread stops when its
            // index reaches the end of work.
            for (size_t i = next++; i < work.size(); i = next++) {
                const ManifestEntry& e = *work[i].entry;
                std::vector<std::string> groups;
                // The first pass only asked whether the name matches; this second match collects
                // the groups for the job.
                work[i].rule->pattern.match(e.name, &groups);
                Job job{e, groups, context, Rng::fromName(e.name)};
                bool ok;
                {
                    // Files can share parent directories, so creation is done by one thread at a
                    // time. The lock is released before the slow drawing starts.
                    std::lock_guard<std::mutex> guard(dirLock);
                    ok = makeDirs(parentOf(job.outPath()));
                }
                if (!ok || !work[i].rule->run(job)) {
                    std::fprintf(stderr, "assetgen: could not make %s\n", e.name.c_str());
                    ++failed;
                    continue;
                }
                ++made;
            }
        };
        // The main thread counts as one worker: 3 files with 8 jobs give 3 threads, 2 of them
        // started here. With no work the count is still 1 and worker returns at once.
        const unsigned threads = std::max(1u, std::min(jobs, static_cast<unsigned>(work.size())));
        std::vector<std::thread> pool;
        for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
        worker();
        for (auto& t : pool) t.join();
        // Read only after every join, so the count is final.
        failures += failed;
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("assetgen: %d files in %s (%.1f s, %u threads)%s\n", made.load(), context.outDir.c_str(), secs, threads,
                    failures ? ", with failures" : "");
        for (const auto& n : only)
            if (std::none_of(entries.begin(), entries.end(), [&](const ManifestEntry& e) { return e.name == n; })) {
                std::fprintf(stderr, "assetgen: --only %s: not in the manifest\n", n.c_str());
                ++failures;
            }
    }
    // The block above has closed, so the text painter is destroyed before SDL_ttf shuts down. The
    // rmdir that follows removes the work directory only if it is empty.
    TTF_Quit();
    ::rmdir(context.tempDir.c_str());
    // Any failure leaves the stamp unwritten. The count in the stamp is the length of the whole
    // manifest, even when --only limited the drawing.
    if (failures) return 1;
    if (!stamp.empty()) {
        std::ofstream s(stamp);
        s << entries.size() << " files\n";
        if (!s) return 1;
    }
    return 0;
}

namespace assetgen {

// Wraps a painter, which returns nothing, as a routine that reports success. The lambda keeps its
// own copy of the painter, so it can outlive this call. False comes from a canvas without a
// surface or from a failed save, and the worker counts it as a failed file.
Routine image(Painter painter) {
    return [painter](Job& job) {
        Canvas canvas(job.entry.width, job.entry.height);
        if (!canvas.surface()) return false;
        painter(canvas, job);
        return canvas.savePng(job.outPath());
    };
}

}  // namespace assetgen
