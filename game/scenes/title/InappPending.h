#pragma once
#include <string>

// Bucks packs that the store reported bought and the title has not yet
// credited. A report is counted in the stored progress under
// "pendingBucksPack1" to "pendingBucksPack3" before the callback returns,
// from whatever thread it comes, so that a kill right after a reported
// purchase loses nothing; the title credits the counts on its next frame.
class InappPending {
public:
    static constexpr int kPacks = 3;
    // The most purchases of one pack that wait to be credited: far more than
    // a player can buy between two title frames, and few enough that their
    // bucks stay an int.
    static constexpr int kMaxPending = 100000;

    // The bucks of pack 1, 2 or 3 (10, 200, 1000); 0 for any other number.
    static int PackBucks(int pack);
    // The stored key of pack 1-3's reported, not yet credited purchases.
    static std::string StoredKey(int pack);

    // One purchase of `pack` reported; any thread. A pack outside 1-3 is
    // ignored. The count is committed on its own before this returns, also
    // while the calling thread has a store step open.
    static void Report(int pack);

    // Engine thread: credits every stored count to the bucks and clears it,
    // the clears and the new bucks in one commit, so a crash credits a
    // purchase either once or not yet. A report that arrives meanwhile
    // waits and is credited on a later call. Nothing happens while the
    // thread has a store step open (the credit would commit with the step,
    // after a later report). True when anything was credited.
    static bool Credit();
};
