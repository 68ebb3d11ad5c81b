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
// A store of its own is used from one thread at a time; the shared store
// (below) may be used from any thread, and groups writes into steps
// (StoreStep).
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
    // program (or a test) hands over another one with setShared. It stands
    // in front of the store it was given: each of its operations is done
    // whole under a lock, so any thread may use it, and the writes of a
    // thread inside a StoreStep wait in the step until it ends.
    static KeyValueStore& shared();
    // Takes ownership of `store` and frees the previous one (which commits
    // what it holds) before the new one takes over. Null puts a fresh
    // in-memory store in place.
    static void setShared(std::unique_ptr<KeyValueStore> store);

    // Called after every flush of the shared store that committed at least
    // one write, under the store's lock, on the thread that flushed; null
    // calls nothing. For a tool that watches the commits (the desktop
    // program's kill hook); it must not use the store.
    using CommitObserver = void (*)();
    static void setCommitObserver(CommitObserver observer);

    // Whether the player has acted in this run: true unless a program says
    // otherwise. The desktop program says false as it starts, and the
    // engine true as the first touch or key reaches the game. Until then
    // whatever the game stored came from its defaults, the clock and its
    // random numbers: a store made in this run holds nothing a player could
    // lose, and it may be closed without the syncs that guard the player's
    // progress (SqliteKeyValueStore).
    static void setPlayerHasActed(bool acted);
    static bool playerHasActed();
};

// One step of the shared store: the writes that the thread which opened it
// makes to KeyValueStore::shared() while it is open commit together when the
// outermost step of that thread ends, so that a crash or a kill at any moment
// leaves the state before the step or after it, never a part of it.
//
// While a step is open, the thread's writes wait in the step in their order
// and its own reads see them; nothing of them reaches the store, or any other
// thread, before the end. Its flushes wait for the end too: the outermost
// step writes everything in order and then flushes once, if a flush was asked
// for inside it (else its writes join the store's next flush, as plain
// writes would). Steps nest; a step may also be held across frames (on the
// heap) and ended later on the same thread. Other threads are never held up
// by an open step.
class StoreStep {
public:
    StoreStep();
    ~StoreStep();
    StoreStep(const StoreStep&) = delete;
    StoreStep& operator=(const StoreStep&) = delete;

    // True while the calling thread has a step open (not set aside).
    static bool isOpen();

    // Sets the calling thread's open steps aside while it lives: the thread
    // reads and writes the stored values directly, and a step it opens
    // meanwhile commits when that step ends. For what must be durable at
    // once whatever step is open; it must not touch keys that the step set
    // aside has written.
    class Aside {
    public:
        Aside();
        ~Aside();
        Aside(const Aside&) = delete;
        Aside& operator=(const Aside&) = delete;
    };
};

// The part of `text` before its first NUL byte.
std::string cutAtNul(const std::string& text);

}  // namespace eng
