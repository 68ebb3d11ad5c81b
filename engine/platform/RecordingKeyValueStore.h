#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"

namespace eng {

// A store for tests that records every call, in order, and hands it on to
// an inner store (in memory unless another one is given), so a test can
// check both what the game stored and when it flushed.
class RecordingKeyValueStore : public KeyValueStore {
public:
    // Takes ownership of `inner`; null means a new in-memory store.
    explicit RecordingKeyValueStore(std::unique_ptr<KeyValueStore> inner = nullptr);

    void setInt(const std::string& key, std::int32_t value) override;
    void setText(const std::string& key, const std::string& value) override;
    void setBool(const std::string& key, bool value) override;
    void setDouble(const std::string& key, double value) override;

    std::int32_t getInt(const std::string& key) override;
    std::string getText(const std::string& key) override;
    bool getBool(const std::string& key) override;
    double getDouble(const std::string& key) override;

    void flush() override;

    // Every call so far, one line each: "setInt gold=5", "getText name",
    // "setBool isWebView=true", "setDouble t=144000", "flush".
    const std::vector<std::string>& calls() const { return m_calls; }
    // Only the writes and flushes, in order.
    std::vector<std::string> writes() const;
    // Writes made since the last flush (0 right after a flush).
    int unflushedWrites() const { return m_unflushed; }
    // Forgets the recorded calls (the unflushed count stays).
    void clearCalls();
    KeyValueStore& inner() { return *m_inner; }

private:
    void recordWrite(std::string line);

    std::unique_ptr<KeyValueStore> m_inner;
    std::vector<std::string> m_calls;
    int m_unflushed = 0;
};

}  // namespace eng
