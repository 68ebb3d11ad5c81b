#include "engine/platform/KeyValueStore.h"

#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "engine/platform/MemoryKeyValueStore.h"

namespace eng {

namespace {

// One write waiting in a step, with the value as the store would keep it.
struct PendingWrite {
    enum class Kind { Int, Text, Bool, Double } kind;
    std::string key;
    std::int32_t i = 0;
    std::string text = {};
    double d = 0.0;
};

// What a thread has open: the writes of its steps, or nothing while they
// are set aside.
struct StepContext {
    bool aside = false;  // made by an Aside; an empty one of a plain thread is not kept
    int depth = 0;       // steps open in this context
    bool flushAsked = false;
    std::vector<PendingWrite> writes;
    std::map<std::string, size_t> latest;  // key -> its last write in `writes`
};

// The calling thread's contexts; the last is the one in force.
thread_local std::vector<StepContext> t_contexts;

StepContext* openStep() {
    if (t_contexts.empty() || t_contexts.back().depth == 0) return nullptr;
    return &t_contexts.back();
}

std::atomic<KeyValueStore::CommitObserver> g_commitObserver{nullptr};
std::atomic<bool> g_playerHasActed{true};

// The shared store: the store it was given behind one lock, with the
// writes of open steps held back per thread.
class SharedStore final : public KeyValueStore {
public:
    void replace(std::unique_ptr<KeyValueStore> store) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The old store closes (and commits what it holds) before the new
        // one takes over, so two stores never hold the same file at once.
        m_store.reset();
        m_store = store ? std::move(store) : std::make_unique<MemoryKeyValueStore>();
        m_unflushed = false;
    }

    void setInt(const std::string& key, std::int32_t value) override {
        PendingWrite w{PendingWrite::Kind::Int, cutAtNul(key)};
        w.i = value;
        write(std::move(w));
    }
    void setText(const std::string& key, const std::string& value) override {
        PendingWrite w{PendingWrite::Kind::Text, cutAtNul(key)};
        w.text = cutAtNul(value);
        write(std::move(w));
    }
    void setBool(const std::string& key, bool value) override {
        PendingWrite w{PendingWrite::Kind::Bool, cutAtNul(key)};
        w.i = value ? 1 : 0;
        write(std::move(w));
    }
    void setDouble(const std::string& key, double value) override {
        PendingWrite w{PendingWrite::Kind::Double, cutAtNul(key)};
        w.d = std::isnan(value) ? 0.0 : value;
        write(std::move(w));
    }

    std::int32_t getInt(const std::string& key) override {
        if (const PendingWrite* w = pending(key)) return w->kind == PendingWrite::Kind::Int ? w->i : 0;
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_store->getInt(key);
    }
    std::string getText(const std::string& key) override {
        if (const PendingWrite* w = pending(key)) return w->kind == PendingWrite::Kind::Text ? w->text : "";
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_store->getText(key);
    }
    bool getBool(const std::string& key) override {
        if (const PendingWrite* w = pending(key)) return w->kind == PendingWrite::Kind::Bool && w->i != 0;
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_store->getBool(key);
    }
    double getDouble(const std::string& key) override {
        if (const PendingWrite* w = pending(key)) return w->kind == PendingWrite::Kind::Double ? w->d : 0.0;
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_store->getDouble(key);
    }

    void flush() override {
        if (StepContext* step = openStep()) {
            step->flushAsked = true;
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        flushLocked();
    }

    // The end of a context's outermost step: its writes in order, then its
    // flush, in one hold of the lock.
    void commit(StepContext& step) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const PendingWrite& w : step.writes) apply(w);
        if (step.flushAsked) flushLocked();
        step.writes.clear();
        step.latest.clear();
        step.flushAsked = false;
    }

private:
    void write(PendingWrite w) {
        if (StepContext* step = openStep()) {
            step->latest[w.key] = step->writes.size();
            step->writes.push_back(std::move(w));
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        apply(w);
    }

    const PendingWrite* pending(const std::string& key) {
        StepContext* step = openStep();
        if (!step) return nullptr;
        auto it = step->latest.find(cutAtNul(key));
        return it == step->latest.end() ? nullptr : &step->writes[it->second];
    }

    void apply(const PendingWrite& w) {
        switch (w.kind) {
            case PendingWrite::Kind::Int: m_store->setInt(w.key, w.i); break;
            case PendingWrite::Kind::Text: m_store->setText(w.key, w.text); break;
            case PendingWrite::Kind::Bool: m_store->setBool(w.key, w.i != 0); break;
            case PendingWrite::Kind::Double: m_store->setDouble(w.key, w.d); break;
        }
        m_unflushed = true;
    }

    void flushLocked() {
        m_store->flush();
        if (!m_unflushed) return;
        m_unflushed = false;
        if (CommitObserver observer = g_commitObserver.load()) observer();
    }

    std::mutex m_mutex;
    std::unique_ptr<KeyValueStore> m_store = std::make_unique<MemoryKeyValueStore>();
    bool m_unflushed = false;  // a write reached the store since its last flush
};

SharedStore& sharedStore() {
    static SharedStore store;
    return store;
}

}  // namespace

KeyValueStore& KeyValueStore::shared() { return sharedStore(); }

void KeyValueStore::setShared(std::unique_ptr<KeyValueStore> store) { sharedStore().replace(std::move(store)); }

void KeyValueStore::setCommitObserver(CommitObserver observer) { g_commitObserver.store(observer); }

void KeyValueStore::setPlayerHasActed(bool acted) { g_playerHasActed.store(acted); }

bool KeyValueStore::playerHasActed() { return g_playerHasActed.load(); }

StoreStep::StoreStep() {
    if (t_contexts.empty()) t_contexts.emplace_back();
    t_contexts.back().depth += 1;
}

StoreStep::~StoreStep() {
    StepContext& step = t_contexts.back();
    if (--step.depth > 0) return;
    sharedStore().commit(step);
    if (!step.aside) t_contexts.pop_back();
}

bool StoreStep::isOpen() { return openStep() != nullptr; }

StoreStep::Aside::Aside() {
    t_contexts.emplace_back();
    t_contexts.back().aside = true;
}

StoreStep::Aside::~Aside() { t_contexts.pop_back(); }

std::string cutAtNul(const std::string& text) {
    const size_t nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

}  // namespace eng
