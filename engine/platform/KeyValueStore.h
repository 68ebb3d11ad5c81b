#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

// The player's stored progress: typed values under text keys.
//
// A key holds one value of one type. A key that was never written, or that
// holds a value of another type than the one asked for, reads as the type's
// default: 0, "", false, 0.0. Texts are UTF-8 (any bytes but NUL: a key or
// text is cut at its first NUL byte, as a C string would be).
//
// Writes take effect at once for every later read; flush() makes every write
// before it durable. Writes after the last flush may be lost in a crash.
// A store is used from the engine's thread only.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void setText(const std::string& key, const std::string& value) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    // A NaN is stored as 0.0.
    virtual void setDouble(const std::string& key, double value) = 0;

    virtual std::int32_t getInt(const std::string& key) = 0;
    virtual std::string getText(const std::string& key) = 0;
    virtual bool getBool(const std::string& key) = 0;
    virtual double getDouble(const std::string& key) = 0;

    // Makes every earlier write durable.
    virtual void flush() = 0;

    // The one store the game uses: an empty in-memory store until the
    // program (or a test) hands over another one with setShared.
    static KeyValueStore& shared();
    // Takes ownership of `store` and frees the previous one, so no reference
    // to the old store may be held across this call. Null puts a fresh
    // in-memory store in place.
    static void setShared(std::unique_ptr<KeyValueStore> store);
};

// The part of `text` before its first NUL byte.
std::string cutAtNul(const std::string& text);

}  // namespace eng
