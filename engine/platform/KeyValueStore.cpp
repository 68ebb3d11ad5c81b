#include "engine/platform/KeyValueStore.h"

#include "engine/platform/MemoryKeyValueStore.h"

namespace eng {

namespace {

std::unique_ptr<KeyValueStore>& sharedSlot() {
    static std::unique_ptr<KeyValueStore> slot;
    return slot;
}

}  // namespace

KeyValueStore& KeyValueStore::shared() {
    std::unique_ptr<KeyValueStore>& slot = sharedSlot();
    if (!slot) slot = std::make_unique<MemoryKeyValueStore>();
    return *slot;
}

void KeyValueStore::setShared(std::unique_ptr<KeyValueStore> store) {
    std::unique_ptr<KeyValueStore>& slot = sharedSlot();
    // The old store closes (and commits what it holds) before the new one
    // takes over, so two stores never hold the same file at once.
    slot.reset();
    slot = store ? std::move(store) : std::make_unique<MemoryKeyValueStore>();
}

std::string cutAtNul(const std::string& text) {
    const size_t nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

}  // namespace eng
