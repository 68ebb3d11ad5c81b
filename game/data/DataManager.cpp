#include "game/data/DataManager.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "game/app/GameSharing.h"
#include "game/data/CommanderCodes.h"
#include "game/data/StoreEncoding.h"

namespace {

// Keys of the stored progress. "%d" stands for a number written in decimal.
const char* const kGoldKey = "QVXoinviubqubaxq";
const char* const kBucksKey = "nihncvubqubugyhqvgyhbqv1311dd1dsa";
const char* const kLevelKey = "viqbnviqnbubfqbf%dnivnjutr";                   // kind index
const char* const kRestTimerKey = "QVXfububwuquvh%djb178hjdacfa";            // kind index
const char* const kBestChargeKey = "daasvgbqwbqcacvadv%dvbbvccvvqvd";        // kind index
const char* const kHighScoreKey = "nuivniqhinbjicnqsxccqcqveqv";
const char* const kMultiKillKey = "ubvuuhb18hu1jnofhiuegfuibkjf1f";
const char* const kWaveKey = "hwuihuqhuqguqdjcjkfototppoerjnc";
const char* const kTotalKillKey = "nittihuthbuqbfuqybfqjbxq";
const char* const kTutoKey = "mibnubanhbvhjqbviunjdkxbvcxzvqvq";
const char* const kReviewKey = "nbjnbqwyuviqbniovbchcncqyqgiotkt";
const char* const kShareTimerKey = "afvavnjlqnlkbqvdavdava";
const char* const kRecentCharKey = "nbnbnibnurburbnrnvkdmcdvsvsbvsa";
const char* const kRegistryIdKey = "vabvea%dveav2131rg11swvczv";                // registry entry
const char* const kRegistryTimerKey = "nvbnuqbbnns%dvniuvbqbuu";                // registry entry
const char* const kFriendIdKey = "vabvea%dveav2131rg11swvczcwbfsnsvdada";      // friend slot
const char* const kFriendInfoKey = "vabveavea%dzzsnsvdada";                    // friend slot
const char* const kMusicKey = "QVXJIPOHJGOB";
const char* const kSoundKey = "QVXNJKNQBFI";

const std::int64_t kRestSec = 7200;          // 2 h
const std::int64_t kShareSec = 72000;        // 20 h
const std::int64_t kFriendCooldownSec = 21600;  // 6 h
const int kRegistryEntries = 50;
// Total kills count up from here at most a combo at a time.
const int kMaxTotalKills = 2000000000;
const int kKinds = 8;

// `format` with its "%d" replaced by n in decimal.
std::string numberedKey(const char* format, int n) {
    std::string key = format;
    key.replace(key.find("%d"), 2, std::to_string(n));
    return key;
}

eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }

std::int64_t now() { return eng::Clock::shared().now(); }

void writeInt(const std::string& key, int value) {
    store().setInt(key, value);
    store().flush();
}

void writeText(const std::string& key, const std::string& value) {
    store().setText(key, value);
    store().flush();
}

// Starts a timer that runs out `lengthSec` seconds from now.
void startTimer(const std::string& key, std::int64_t lengthSec) {
    writeText(key, StoreEncoding::TimerText(now() + lengthSec));
}

// A timer has run out once its end is earlier than now; an absent one always has.
bool timerRunOut(const std::string& key) { return StoreEncoding::TimerEnd(store().getText(key)) < now(); }

// Greater-only save of a record.
void saveRecord(const char* key, int v) {
    if (store().getInt(key) < v) writeInt(key, v);
}

// `value` within [low, high]; outside, the nearest end, with a debug line
// naming what was read.
int inRange(int value, int low, int high, const char* what) {
    if (value >= low && value <= high) return value;
    const int held = value < low ? low : high;
    eng::logDebug("stored %s %d is out of range, read as %d", what, value, held);
    return held;
}

// A currency amount as the game stores it: within its range, silently.
int currencyHeld(int value) {
    if (value > DataManager::kMaxCurrency) return DataManager::kMaxCurrency;
    if (value < -DataManager::kMaxCurrency) return -DataManager::kMaxCurrency;
    return value;
}

// The price of the level-up from `level` is level x (level + 1) x 100 gold.
constexpr int highestAffordableLevel() {
    int level = 1;
    while (static_cast<long long>(level) * (level + 1) * 100 <= DataManager::kMaxCurrency) ++level;
    return level;
}

std::string text(const char* s) {
    assert(s && "a friend id is a text");
    return s ? s : "";
}

}  // namespace

const int DataManager::kMaxCommanderLevel = highestAffordableLevel();

DataManager* DataManager::instance = nullptr;

DataManager* DataManager::get_instance() {
    if (!instance) instance = new DataManager();
    return instance;
}

DataManager::~DataManager() {
    if (instance == this) instance = nullptr;
}

int DataManager::GLoad() {
    const int gold = StoreEncoding::CurrencyValue(store().getText(kGoldKey));
    return gold < 1 ? 0 : inRange(gold, 0, kMaxCurrency, "gold");
}

void DataManager::GSave(int gold) { writeText(kGoldKey, StoreEncoding::CurrencyText(currencyHeld(gold))); }

int DataManager::CLoad() {
    return inRange(StoreEncoding::CurrencyValue(store().getText(kBucksKey)), -kMaxCurrency, kMaxCurrency, "bucks");
}

void DataManager::CSave(int bucks) { writeText(kBucksKey, StoreEncoding::CurrencyText(currencyHeld(bucks))); }

// Kind 1 is unlocked the first time anything reads its level; its best
// condition is first due two hours later.
int DataManager::CLVLoad(int k) {
    assert(k >= 0 && k < kKinds);
    const int level = inRange(store().getInt(numberedKey(kLevelKey, k)), 0, kMaxCommanderLevel, "commander level");
    if (level == 0 && k == 0) {
        eng::StoreStep step;
        CLVSave(0, 1);
        CBestSave(0);
        return 1;
    }
    return level;
}

void DataManager::CLVSave(int k, int level) {
    assert(k >= 0 && k < kKinds);
    writeInt(numberedKey(kLevelKey, k), level);
}

// The charge is set at every call while the timer stays run out; only
// CBestSave restarts the timer.
bool DataManager::CBestLoad(int k) {
    assert(k >= 0 && k < kKinds);
    if (!timerRunOut(numberedKey(kRestTimerKey, k))) return false;
    CBestBattleSave(k, 1);
    return true;
}

void DataManager::CBestSave(int k) {
    assert(k >= 0 && k < kKinds);
    startTimer(numberedKey(kRestTimerKey, k), kRestSec);
}

int DataManager::CBestBattleLoad(int k) {
    assert(k >= 0 && k < kKinds);
    return store().getInt(numberedKey(kBestChargeKey, k));
}

void DataManager::CBestBattleSave(int k, int n) {
    assert(k >= 0 && k < kKinds);
    writeInt(numberedKey(kBestChargeKey, k), n);
}

int DataManager::HighScoreLoad() { return store().getInt(kHighScoreKey); }
void DataManager::HighScoreSave(int v) { saveRecord(kHighScoreKey, v); }
int DataManager::MultiKillLoad() { return store().getInt(kMultiKillKey); }
void DataManager::MultiKillSave(int v) { saveRecord(kMultiKillKey, v); }
int DataManager::WaveLoad() { return store().getInt(kWaveKey); }
void DataManager::WaveSave(int v) { saveRecord(kWaveKey, v); }

int DataManager::TotalKillLoad() { return inRange(store().getInt(kTotalKillKey), 0, kMaxTotalKills, "total kills"); }

// Sends the highest kill achievement the new total reaches (7, 8 or 9),
// every time, then stores the total.
void DataManager::TotalKillSave(int add) {
    const long long sum = static_cast<long long>(TotalKillLoad()) + add;
    const int total = static_cast<int>(std::min<long long>(std::max<long long>(sum, 0), kMaxTotalKills));
    if (total >= 10000)
        GameSharing::UnlockAchivement(9);
    else if (total >= 1000)
        GameSharing::UnlockAchivement(8);
    else if (total >= 100)
        GameSharing::UnlockAchivement(7);
    writeInt(kTotalKillKey, total);
}

int DataManager::TutoLoad() { return store().getInt(kTutoKey); }
void DataManager::TutoSave(int v) { writeInt(kTutoKey, v); }
int DataManager::ReviewLoad() { return store().getInt(kReviewKey); }
void DataManager::ReviewSave(int v) { writeInt(kReviewKey, v); }
int DataManager::MusicStateLoad() { return store().getInt(kMusicKey); }
void DataManager::MusicStateSave(int v) { writeInt(kMusicKey, v); }
int DataManager::SoundStateLoad() { return store().getInt(kSoundKey); }
void DataManager::SoundStateSave(int v) { writeInt(kSoundKey, v); }

bool DataManager::ShareLoad() { return timerRunOut(kShareTimerKey); }
void DataManager::ShareSave() { startTimer(kShareTimerKey, kShareSec); }

// The kind indexes the commander tables, so anything outside 1-8 (nothing
// stored included) reads as 1.
int DataManager::RecentSelectCharLoad() {
    const int kind = store().getInt(kRecentCharKey);
    return kind >= 1 && kind <= kKinds ? kind : 1;
}

void DataManager::RecentSelectCharSave(int kind) { writeInt(kRecentCharKey, kind); }

std::string DataManager::FriendListIDLoad(int f) {
    assert(f >= 0 && f < kFriendSlots);
    return store().getText(numberedKey(kFriendIdKey, f));
}

void DataManager::FriendListIDSave(const char* id, int f) {
    assert(f >= 0 && f < kFriendSlots);
    writeText(numberedKey(kFriendIdKey, f), text(id));
}

// The code's commander kind (FriendSlotClass) indexes the commander tables:
// a code whose kind is outside 1-8 reads as an empty slot.
int DataManager::FriendListInfoLoad(int f) {
    assert(f >= 0 && f < kFriendSlots);
    const int code = store().getInt(numberedKey(kFriendInfoKey, f));
    const int kind = FriendSlotClass(code);
    return kind >= 1 && kind <= kKinds ? code : 0;
}

void DataManager::FriendListInfoSave(int code, int f) {
    assert(f >= 0 && f < kFriendSlots);
    writeInt(numberedKey(kFriendInfoKey, f), code);
}

// The friend cooldown registry: entries fill in order from entry 0 and are
// overwritten in place, never cleared. A friend already listed gets its
// cooldown renewed; a new one takes the first empty entry. With all 50
// entries holding other friends, the friend gets no cooldown.
int DataManager::YourIDLoad(const char* id) {
    const std::string wanted = text(id);
    for (int e = 0; e < kRegistryEntries; ++e) {
        if (store().getText(numberedKey(kRegistryIdKey, e)) != wanted) continue;
        const std::int64_t end = StoreEncoding::TimerEnd(store().getText(numberedKey(kRegistryTimerKey, e)));
        const std::int64_t t = now();
        if (end < t) {
            eng::logDebug("등록된 ID입니다. %s. 사용가능합니다.", wanted.c_str());
            return 0;
        }
        eng::logDebug("등록된 ID입니다. %s. 사용시간이 남아있습니다.", wanted.c_str());
        const std::int64_t left = end - t;
        return left > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(left);
    }
    const std::string last = store().getText(numberedKey(kRegistryIdKey, kRegistryEntries - 1));
    eng::logDebug("등록되지않은 ID입니다. %s   .%s.", wanted.c_str(), last.c_str());
    return 0;
}

void DataManager::YourIDSave(int f, bool) {
    eng::StoreStep step;
    const std::string id = FriendListIDLoad(f);
    for (int e = 0; e < kRegistryEntries; ++e) {
        const std::string held = store().getText(numberedKey(kRegistryIdKey, e));
        if (held != id && !held.empty()) continue;
        writeText(numberedKey(kRegistryIdKey, e), id);
        store().setText(numberedKey(kRegistryTimerKey, e), StoreEncoding::TimerText(now() + kFriendCooldownSec));
        break;
    }
    store().flush();
}
