#pragma once
#include <atomic>
#include <string>

#include <jni.h>

// The friend records the Java side sends: it answers a "PvpDataLoad"
// request with one YourInfoSend call per friend and a closing call with
// code 0, from any thread. The records of a list are staged under a lock as
// they arrive; the closing call moves them into the records below and sets
// AndPVPYourInfoCheck, all under that lock. The title's frame update takes a
// copy under the same lock (TakeClosedFriendList), so it only ever sees
// whole lists, also while a further list is arriving, and builds the friend
// slots from it (FriendSlots.h). No record is ever removed: a later list
// overwrites the indexes it delivers and leaves the others.

// The friend records the Java side keeps at most.
constexpr int kFriendRecords = 30;
// The longest friend id the game keeps, in characters: longer than any id a
// friend service gives. A longer one is cut to this as it arrives, before it
// is staged, stored or shown.
constexpr int kMaxFriendIdChars = 64;

// Friend ids by record index; an empty text is an index that holds no id.
// Written under the records' lock; read them through TakeClosedFriendList.
extern std::string _andpvpyourname[kFriendRecords];
// The friends' commander codes (CharacterInfo, game/data/CommanderCodes.h)
// at the same indexes.
extern int _andpvpyourinfo[kFriendRecords];
// Set when the Java side has closed a list; cleared by the slot build.
extern std::atomic<bool> AndPVPYourInfoCheck;

// A copy of the records of every list closed so far: what the slot build
// reads.
struct FriendList {
    std::string name[kFriendRecords];
    int info[kFriendRecords] = {};
};

// When a list has closed since the last call: clears AndPVPYourInfoCheck,
// copies the records into `out` and returns true; otherwise false and `out`
// is left alone. Engine thread.
bool TakeClosedFriendList(FriendList& out);

// Forgets every record, staged or closed, and the flag: the state of a
// program that has just started (ResetGameGlobals, game/app/AppGlobals.h).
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
