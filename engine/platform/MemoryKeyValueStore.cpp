/*
 * Keeps typed values in a map where each key holds one value together with its kind. A setter
 * replaces the whole entry, kind included, and the getters go through find, which treats another
 * kind as absent. Keys pass through cutAtNul on both writing and reading, so the two sides agree.
 */
#include "engine/platform/MemoryKeyValueStore.h"

#include <cmath>

namespace eng {

void MemoryKeyValueStore::setInt(const std::string& key, std::int32_t value) {
    Value v{Kind::Int};
    v.i = value;
    m_values[cutAtNul(key)] = v;
}

void MemoryKeyValueStore::setText(const std::string& key, const std::string& value) {
    Value v{Kind::Text};
    v.text = cutAtNul(value);
    m_values[cutAtNul(key)] = v;
}

void MemoryKeyValueStore::setBool(const std::string& key, bool value) {
    Value v{Kind::Bool};
    v.i = value ? 1 : 0;
    m_values[cutAtNul(key)] = v;
}

void MemoryKeyValueStore::setDouble(const std::string& key, double value) {
    // NaN is stored as 0.0.
    Value v{Kind::Double};
    v.d = std::isnan(value) ? 0.0 : value;
    m_values[cutAtNul(key)] = v;
}

// After setInt("a", 5) and setText("a", "x"), getInt("a") finds a Text entry, gets null here and
// answers 0.
const MemoryKeyValueStore::Value* MemoryKeyValueStore::find(const std::string& key,
                                                            Kind kind) const {
    auto it = m_values.find(cutAtNul(key));
    if (it == m_values.end() || it->second.kind != kind) return nullptr;
    return &it->second;
}

std::int32_t MemoryKeyValueStore::getInt(const std::string& key) {
    const Value* v = find(key, Kind::Int);
    return v ? v->i : 0;
}

std::string MemoryKeyValueStore::getText(const std::string& key) {
    const Value* v = find(key, Kind::Text);
    return v ? v->text : std::string();
}

bool MemoryKeyValueStore::getBool(const std::string& key) {
    const Value* v = find(key, Kind::Bool);
    return v ? v->i != 0 : false;
}

double MemoryKeyValueStore::getDouble(const std::string& key) {
    const Value* v = find(key, Kind::Double);
    return v ? v->d : 0.0;
}

}  // namespace eng
