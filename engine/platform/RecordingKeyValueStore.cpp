/*
 * Writes each call down as a line of text before passing it to the inner store, so the record
 * shows what the caller asked for, whatever the inner store makes of it. Setters go through
 * recordWrite, which also raises the unflushed count; getters add only their line, and flush sets
 * the count back to zero.
 */
#include "engine/platform/RecordingKeyValueStore.h"

#include <cstdio>

#include "engine/platform/MemoryKeyValueStore.h"

namespace eng {

namespace {

// 17 significant digits are enough to tell any two doubles apart, so 0.1 reads
// "0.10000000000000001" while 144000 stays "144000".
std::string doubleText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Relies on the line formats used below: setter lines start with "set", getter lines with "get".
// The key comes after the method name, so it cannot affect the result.
bool isWrite(const std::string& line) {
    return line.compare(0, 3, "set") == 0 || line == "flush";
}

}  // namespace

RecordingKeyValueStore::RecordingKeyValueStore(std::unique_ptr<KeyValueStore> inner)
    : m_inner(inner ? std::move(inner) : std::make_unique<MemoryKeyValueStore>()) {}

void RecordingKeyValueStore::recordWrite(std::string line) {
    m_calls.push_back(std::move(line));
    // Counts calls, not keys: setting the same key twice before a flush gives 2.
    ++m_unflushed;
}

void RecordingKeyValueStore::setInt(const std::string& key, std::int32_t value) {
    recordWrite("setInt " + key + "=" + std::to_string(value));
    m_inner->setInt(key, value);
}

void RecordingKeyValueStore::setText(const std::string& key, const std::string& value) {
    recordWrite("setText " + key + "=" + value);
    m_inner->setText(key, value);
}

void RecordingKeyValueStore::setBool(const std::string& key, bool value) {
    recordWrite("setBool " + key + "=" + (value ? "true" : "false"));
    m_inner->setBool(key, value);
}

void RecordingKeyValueStore::setDouble(const std::string& key, double value) {
    recordWrite("setDouble " + key + "=" + doubleText(value));
    m_inner->setDouble(key, value);
}

std::int32_t RecordingKeyValueStore::getInt(const std::string& key) {
    m_calls.push_back("getInt " + key);
    return m_inner->getInt(key);
}

std::string RecordingKeyValueStore::getText(const std::string& key) {
    m_calls.push_back("getText " + key);
    return m_inner->getText(key);
}

bool RecordingKeyValueStore::getBool(const std::string& key) {
    m_calls.push_back("getBool " + key);
    return m_inner->getBool(key);
}

double RecordingKeyValueStore::getDouble(const std::string& key) {
    m_calls.push_back("getDouble " + key);
    return m_inner->getDouble(key);
}

void RecordingKeyValueStore::flush() {
    m_calls.push_back("flush");
    m_unflushed = 0;
    m_inner->flush();
}

std::vector<std::string> RecordingKeyValueStore::writes() const {
    std::vector<std::string> out;
    for (const std::string& line : m_calls)
        if (isWrite(line)) out.push_back(line);
    return out;
}

void RecordingKeyValueStore::clearCalls() { m_calls.clear(); }

}  // namespace eng
