/*
 * Gives a test its own director, view and temporary asset folder, and removes them at the end. The
 * director is a process-wide singleton, so the harness holds no pointer to it and fetches it on
 * each call; two harnesses alive at once would share it. Touches and keys are only queued, and a
 * later step() delivers them. The tree helpers are static and work on any node.
 */
#include "tests/support/EngineHarness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/AssetPaths.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Image.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace harness {

namespace fs = std::filesystem;

EngineHarness::EngineHarness(eng::Size windowPixels) {
    // Drops a director left by earlier code, so the test starts with no scene or input carried
    // over.
    eng::Director::destroyInstance();
    std::string pattern = (fs::temp_directory_path() / "squad-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (char* made = ::mkdtemp(buffer.data())) m_root = made;
    eng::AssetPaths::setRoot(m_root);
    eng::Director* d = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::createWithRect("test", eng::Rect(0, 0, windowPixels.width, windowPixels.height));
    view->setDesignResolutionSize(568, 320, eng::ResolutionPolicy::FixedWidth);
    d->setOpenGLView(view);
    d->setAnimationInterval(1.0 / 60.0);
}

EngineHarness::~EngineHarness() {
    // The director goes first, then the pool is drained of autoreleased objects, and only then is
    // the folder deleted. The root goes back to "." so that it does not name a removed folder.
    eng::Director::destroyInstance();
    eng::AutoreleasePool::drain();
    eng::AssetPaths::setRoot(".");
    std::error_code ec;
    if (!m_root.empty()) fs::remove_all(m_root, ec);
}

std::string EngineHarness::writeFile(const std::string& name, const std::string& bytes) const {
    const fs::path path = fs::path(m_root) / name;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // The stream is flushed and closed as the function returns, so the caller can read the file at
    // once.
    return path.string();
}

std::string EngineHarness::writePng(const std::string& name, int width, int height, uint32_t rgba) const {
    const fs::path path = fs::path(m_root) / name;
    fs::create_directories(path.parent_path());
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // Splits the colour from the top byte down: 0x11223344 is stored as 11, 22, 33, 44, which
        // is red, green, blue, alpha.
        pixels[i] = rgba >> 24;
        pixels[i + 1] = (rgba >> 16) & 0xFF;
        pixels[i + 2] = (rgba >> 8) & 0xFF;
        pixels[i + 3] = rgba & 0xFF;
    }
    eng::Image image;
    image.initWithRgba(width, height, std::move(pixels));
    image.saveToPng(path.string());
    return path.string();
}

void EngineHarness::runScene(eng::Scene* scene) const { director()->runWithScene(scene); }

void EngineHarness::step(int frames) const {
    for (int i = 0; i < frames; ++i) director()->stepFrame();
}

// Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s (0.6) is 1, and 0.008 s (0.48) is none.
void EngineHarness::stepSeconds(double seconds) const { step(static_cast<int>(std::lround(seconds * 60.0))); }

// The id tells fingers apart, so a touch's move and release have to pass the same id as its start.
void EngineHarness::touchDown(const eng::Point& p, int id) const {
    director()->getEventDispatcher()->queueTouch(eng::EventDispatcher::TouchPhase::Began, p, id);
}

void EngineHarness::touchMove(const eng::Point& p, int id) const {
    director()->getEventDispatcher()->queueTouch(eng::EventDispatcher::TouchPhase::Moved, p, id);
}

void EngineHarness::touchUp(const eng::Point& p, int id) const {
    director()->getEventDispatcher()->queueTouch(eng::EventDispatcher::TouchPhase::Ended, p, id);
}

void EngineHarness::keyRelease(eng::KeyCode key) const {
    director()->getEventDispatcher()->queueKey(eng::EventDispatcher::KeyPhase::Released, key);
}

// The root itself is tested first, then each child's whole subtree in turn, so with duplicate tags
// the first in that order wins.
eng::Node* EngineHarness::findByTag(eng::Node* root, int tag) {
    if (!root) return nullptr;
    if (root->getTag() == tag) return root;
    for (eng::Node* c : root->getChildren())
        if (eng::Node* found = findByTag(c, tag)) return found;
    return nullptr;
}

eng::Node* EngineHarness::findByName(eng::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (eng::Node* c : root->getChildren())
        if (eng::Node* found = findByName(c, name)) return found;
    return nullptr;
}

// Lists a parent before its children, in the order the two searches visit them; a null root gives
// an empty list.
std::vector<eng::Node*> EngineHarness::allNodes(eng::Node* root) {
    std::vector<eng::Node*> out;
    if (!root) return out;
    out.push_back(root);
    for (eng::Node* c : root->getChildren()) {
        std::vector<eng::Node*> sub = allNodes(c);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

namespace {
// Indents two spaces per level and prints "node" for an unnamed one, so a grandchild of the root
// starts after four spaces.
void dumpInto(std::ostringstream& out, eng::Node* n, int depth) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << (n->getName().empty() ? "node" : n->getName())
        << " tag=" << n->getTag() << " z=" << n->getLocalZOrder() << " pos=(" << n->getPositionX() << ","
        << n->getPositionY() << ")\n";
    for (eng::Node* c : n->getChildren()) dumpInto(out, c, depth + 1);
}
}  // namespace

std::string EngineHarness::dump(eng::Node* root) {
    std::ostringstream out;
    // A null root gives an empty string.
    if (root) dumpInto(out, root, 0);
    return out.str();
}

}  // namespace harness
