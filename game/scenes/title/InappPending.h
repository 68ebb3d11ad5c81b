#pragma once
#include <atomic>
#include <string>

// Bucks packs that the store reported bought and the title has not yet
// credited. A report is counted per pack in memory at once (from any
// thread), then kept in the stored progress under "pendingBucksPack1" to
// "pendingBucksPack3" until the title credits it, so that neither a second
// purchase before the next frame nor a crash before the credit loses one.
class InappPending {
public:
    static constexpr int kPacks = 3;

    // The bucks of pack 1, 2 or 3 (10, 200, 1000); 0 for any other number.
    static int PackBucks(int pack);
    // The stored key of pack 1-3's reported, not yet credited purchases.
    static std::string StoredKey(int pack);

    // One purchase of `pack` reported; any thread. A pack outside 1-3 is
    // ignored. On the engine's thread the count is stored at once.
    static void Report(int pack);
    // The thread that calls this is the engine's (the title's init calls it).
    static void SetEngineThread();
    static bool OnEngineThread();

    // Engine thread: adds the counts reported since the last call to the
    // stored ones (one flushed write a pack).
    static void Persist();
    // Engine thread: credits every stored count to the bucks and clears it;
    // the clear and the new bucks go to the store in one flush, so a crash
    // credits a purchase either once or not yet. True when anything was
    // credited.
    static bool Credit();

    // Purchases reported and not yet stored, per pack 1-3 (index pack - 1).
    static std::atomic<int> m_Reported[kPacks];
};
