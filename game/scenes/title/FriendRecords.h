#pragma once
#include <atomic>
#include <string>

#include <jni.h>

// The player's commander code as the game service and the friends see it.
// A code is level x 100 + commander kind (1-8): a level 12 swat is 1202.

// The kind index (kind - 1) of the commander that stands for the player:
// starting at 0, each of the first six kinds becomes the pick when its level
// is above the level of the kind just before it. It compares neighbours only
// (levels 5, 1, 2, 0, 0, 0 pick index 2) and never picks kinds 7 or 8.
int BestCommanderScan();

// The code of kind index `kindIndex` (0-7) at its stored level.
int CharacterInfo(int kindIndex);

// The sum of the eight stored commander levels, locked kinds counting 0. At
// least 1, since the first kind is never locked. It sizes the shop's gold
// packs and picks the feature notices after a level-up.
int TotalCommanderLevel();

// --- friend slots ---------------------------------------------------------------
//
// A friend slot holds a friend's code x 10 + status (1 available, 2 resting),
// or 0 when empty: a level 12 swat that is available is 12021. The four
// slots are stored progress (DataManager::FriendListInfoLoad and
// FriendListIDLoad); the title empties them at each entry and fills them
// from the friend records the Java side sends.

enum e_FriendStatus {
    FRIEND_AVAILABLE = 1,
    FRIEND_RESTING = 2,
};

// The friend records the Java side keeps at most.
constexpr int kFriendRecords = 30;
// The longest friend id the game keeps, in characters: longer than any id a
// friend service gives. A longer one is cut to this as it arrives, before it
// is staged, stored or shown.
constexpr int kMaxFriendIdChars = 64;
// The friend slots the popup shows.
constexpr int kFriendSlotCount = 4;

// The built-in friend, always a candidate: a medic at the level of the
// player's commander (BestCommanderScan) + 5.
extern const char* const d_BuiltInFriendId;  // "tellorine"

// A slot code from a friend's commander code and e_FriendStatus.
int FriendSlotInfo(int characterInfo, int status);
// The parts of a slot code: e_FriendStatus (code % 10), commander kind
// ((code / 10) % 100) and level (code / 1000).
int FriendSlotStatus(int code);
int FriendSlotClass(int code);
int FriendSlotLevel(int code);
// The built-in friend's slot code with e_FriendStatus `status`:
// (level of the player's commander + 5) x 1000 + 60 + status.
int BuiltInFriendSlotInfo(int status);

// --- friend records ---------------------------------------------------------------
//
// The Java side answers a "PvpDataLoad" request with one YourInfoSend call
// per friend and a closing call with code 0. It may call from any thread.
// The records of a list are staged under a lock as they arrive; the closing
// call moves them into the records below and sets AndPVPYourInfoCheck, all
// under that lock. The title's frame update takes a copy under the same
// lock, so it only ever sees whole lists, also while a further list is
// arriving. No record is ever removed: a later list overwrites the indexes
// it delivers and leaves the others.

// Friend ids by record index; an empty text is an index that holds no id.
// Written under the records' lock; read them through TakeClosedFriendList.
extern std::string _andpvpyourname[kFriendRecords];
// The friends' commander codes (CharacterInfo) at the same indexes.
extern int _andpvpyourinfo[kFriendRecords];
// Set when the Java side has closed a list; cleared by the slot build.
extern std::atomic<bool> AndPVPYourInfoCheck;

// A copy of the records of every list closed so far.
struct FriendList {
    std::string name[kFriendRecords];
    int info[kFriendRecords] = {};
};

// When a list has closed since the last call: clears AndPVPYourInfoCheck,
// copies the records into `out` and returns true; otherwise false and `out`
// is left alone. Engine thread.
bool TakeClosedFriendList(FriendList& out);

// The slot build: fills slots 0.. with the available friends (the built-in
// one first, then the records by index), then the resting ones in the same
// order, four at most; slots after the last one filled are not written.
// Each slot gets its id, then its code. Engine thread.
void BuildFriendSlots(const FriendList& list);

// Forgets every record, staged or closed, and the flag: the state of a
// program that has just started.
void ClearFriendRecords();

extern "C" {
// The activity's native method "int YourInfoSend(int info, String name,
// int index)", exported from libsquadgame.so: one friend record, `info` the
// friend's commander code, `name` the friend's id (a local reference the
// caller keeps), `index` 0-29. With info 0 the list is closed and name and
// index are not used. A record whose index lies outside 0-29, or whose code
// no slot can hold, is dropped with a debug line; a null name, or one that
// is no text (a lone UTF-16 surrogate, a U+0000), is a record without an id.
// Any thread. Returns 0.
JNIEXPORT jint JNICALL Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend(JNIEnv* env, jobject thiz,
                                                                                    jint info, jstring name,
                                                                                    jint index);
}
