#include "game/app/WebviewManager.h"

#include <cstdint>

#include "engine/platform/Clock.h"
#include "engine/platform/KeyValueStore.h"
#include "game/app/GameSharing.h"

namespace {
const char* const kIsWebView = "isWebView";
const char* const kWebviewTime = "webviewTime";
const std::int64_t kWebviewDelaySec = 144000;  // 40 hours
}  // namespace

WebviewManager* WebviewManager::instance = nullptr;

WebviewManager* WebviewManager::get_instance() {
    if (!instance) instance = new WebviewManager();
    return instance;
}

WebviewManager::~WebviewManager() {
    if (instance == this) instance = nullptr;
}

// Neither value is flushed here: the next flushed write of the progress
// takes them along. The flag and its time go to the store together.
void WebviewManager::LoadWebview(void*) {
    eng::KeyValueStore& store = eng::KeyValueStore::shared();
    const std::int64_t now = eng::Clock::shared().now();
    if (!store.getBool(kIsWebView)) {
        eng::StoreStep step;
        store.setBool(kIsWebView, true);
        store.setDouble(kWebviewTime, static_cast<double>(now + kWebviewDelaySec));
        return;
    }
    store.setBool(kIsWebView, false);
    const double webviewTime = store.getDouble(kWebviewTime);
    if (webviewTime - static_cast<double>(now) <= 0.0) GameSharing::LoadWebview();
}
