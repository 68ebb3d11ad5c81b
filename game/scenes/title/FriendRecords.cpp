#include "game/scenes/title/FriendRecords.h"

#include <climits>
#include <mutex>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Utf8.h"
#include "game/data/CommanderCodes.h"

std::string _andpvpyourname[kFriendRecords];
int _andpvpyourinfo[kFriendRecords] = {};
std::atomic<bool> AndPVPYourInfoCheck{false};

namespace {

// A friend's code x 10 + 2 must still be an int.
constexpr jint kMaxRecordCode = (INT_MAX - FRIEND_RESTING) / 10;
constexpr jint kMinRecordCode = INT_MIN / 10;

// A record that has arrived in a list not closed yet.
struct StagedRecord {
    std::string name;
    int info = 0;
    bool delivered = false;
};

// Guards the staged records, the closed records and the flag's changes.
std::mutex& RecordsMutex() {
    static std::mutex m;
    return m;
}

StagedRecord g_Staged[kFriendRecords];

// The callback's name as UTF-8 text. A null name (or environment) holds no
// id, and neither does one that is no text: a lone surrogate has no UTF-8,
// and a U+0000 would cut the stored id short.
std::string NameText(JNIEnv* env, jstring name) {
    std::string text;
    if (!name || !eng::JavaBridge::readUtf8(env, name, text)) {
        if (name) eng::logDebug("YourInfoSend: a friend's name that is not valid UTF-16; kept without an id");
        return std::string();
    }
    if (text.find('\0') != std::string::npos) {
        eng::logDebug("YourInfoSend: a friend's name holding U+0000; kept without an id");
        return std::string();
    }
    return text;
}

// A friend's code names a commander: kind 1-8 at level 1 or more.
bool NamesACommander(int info) {
    const int kind = CharacterInfoClass(info);
    return info > 0 && kind >= 1 && kind <= 8 && CharacterInfoLevel(info) >= 1;
}

// A record whose code names no commander (no kind 1-8, a negative code, or
// level 0) would take a friend slot from a real friend, and a level-0
// friend would join a battle at level -1: it is dropped as a code no slot
// can hold.
void StageRecord(int index, std::string name, int info) {
    if (!NamesACommander(info)) {
        eng::logDebug("YourInfoSend: friend record %d has code %d, which no friend slot can hold; dropped", index,
                      info);
        return;
    }
    if (name.size() > static_cast<size_t>(kMaxFriendIdChars)) name = eng::utf8Prefix(name, kMaxFriendIdChars);
    std::lock_guard<std::mutex> lock(RecordsMutex());
    StagedRecord& r = g_Staged[index];
    r.name = std::move(name);
    r.info = info;
    r.delivered = true;
}

// The list is whole: its records become the closed ones, then the flag.
void CloseList() {
    std::lock_guard<std::mutex> lock(RecordsMutex());
    for (int k = 0; k < kFriendRecords; ++k) {
        StagedRecord& r = g_Staged[k];
        if (!r.delivered) continue;
        _andpvpyourname[k] = r.name;
        _andpvpyourinfo[k] = r.info;
        r.delivered = false;
    }
    AndPVPYourInfoCheck.store(true, std::memory_order_release);
}

}  // namespace

bool TakeClosedFriendList(FriendList& out) {
    if (!AndPVPYourInfoCheck.load(std::memory_order_acquire)) return false;
    std::lock_guard<std::mutex> lock(RecordsMutex());
    AndPVPYourInfoCheck.store(false, std::memory_order_relaxed);
    for (int k = 0; k < kFriendRecords; ++k) {
        out.name[k] = _andpvpyourname[k];
        out.info[k] = _andpvpyourinfo[k];
    }
    return true;
}

void ClearFriendRecords() {
    std::lock_guard<std::mutex> lock(RecordsMutex());
    for (int k = 0; k < kFriendRecords; ++k) {
        g_Staged[k] = StagedRecord();
        _andpvpyourname[k].clear();
        _andpvpyourinfo[k] = 0;
    }
    AndPVPYourInfoCheck.store(false);
}

extern "C" {

JNIEXPORT jint JNICALL Java_com_tellorinegames_quarnvexolt_AppActivity_YourInfoSend(JNIEnv* env, jobject, jint info,
                                                                                    jstring name, jint index) {
    if (info == 0) {
        CloseList();
        return 0;
    }
    if (index < 0 || index >= kFriendRecords) {
        eng::logDebug("YourInfoSend: friend record %d is outside the %d the game keeps; dropped",
                      static_cast<int>(index), kFriendRecords);
        return 0;
    }
    if (info > kMaxRecordCode || info < kMinRecordCode) {
        eng::logDebug("YourInfoSend: friend record %d has code %d, which no friend slot can hold; dropped",
                      static_cast<int>(index), static_cast<int>(info));
        return 0;
    }
    StageRecord(index, NameText(env, name), info);
    return 0;
}

}  // extern "C"
