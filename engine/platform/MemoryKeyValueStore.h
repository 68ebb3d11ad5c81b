#pragma once
#include <map>
#include <string>

#include "engine/platform/KeyValueStore.h"

namespace eng {

// A store that lives in memory only: for tests, and for the game when its
// progress file cannot be used. flush() keeps nothing beyond the process.
class MemoryKeyValueStore : public KeyValueStore {
public:
    void setInt(const std::string& key, std::int32_t value) override;
    void setText(const std::string& key, const std::string& value) override;
    void setBool(const std::string& key, bool value) override;
    void setDouble(const std::string& key, double value) override;

    std::int32_t getInt(const std::string& key) override;
    std::string getText(const std::string& key) override;
    bool getBool(const std::string& key) override;
    double getDouble(const std::string& key) override;

    void flush() override {}

    // Number of keys that hold a value.
    size_t size() const { return m_values.size(); }

private:
    enum class Kind { Int, Text, Bool, Double };
    struct Value {
        Kind kind;
        std::int32_t i = 0;
        double d = 0.0;
        std::string text = {};
    };
    const Value* find(const std::string& key, Kind kind) const;

    std::map<std::string, Value> m_values;
};

}  // namespace eng
