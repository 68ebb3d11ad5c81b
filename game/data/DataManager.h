#pragma once
#include <string>

#include "engine/scene/Layer.h"

// The single reader and writer of the player's stored progress. Every value
// lives in the engine's key-value store under a fixed key; every write is
// flushed at once and nothing is cached, so each Load reads the store afresh.
// An operation that writes two values (a quest's kind and progress, a
// registry entry's id and end time, the first unlock of kind 1 with its rest
// timer) writes them in one store step, so they commit together; a caller
// whose step writes more opens its own eng::StoreStep around it.
// k is a commander kind index 0-7 (the kind - 1), s a quest slot 0-2, f a
// friend slot 0-3.
//
// The numbers the game computes with are read within the range the game
// itself can store (gold and bucks, commander levels, total kills, quest
// progress); a stored value outside it, which only an edited or damaged
// store holds, reads as the nearest value in range, with a debug line.
class DataManager : public eng::Layer {
public:
    // The most gold, and the most (and, negated, the least) bucks, the game
    // stores: a save of more stores this much. Far below the int limit, so
    // every amount the game adds to it stays an int.
    static constexpr int kMaxCurrency = 1000000000;
    // The highest commander level the game can reach: the level-up beyond
    // it costs more gold than the game stores.
    static const int kMaxCommanderLevel;
    // The friend slots the title fills and the battle reads, f 0-3.
    static constexpr int kFriendSlots = 4;

    // The one instance, made on first use and never freed.
    static DataManager* get_instance();
    ~DataManager() override;

    // Gold and bucks, stored as base64 of their decimal text.
    int GLoad();  // below 1 reads as 0
    void GSave(int gold);
    int CLoad();  // as stored, negative values included
    void CSave(int bucks);

    // Commander levels (0 = locked), 0 to kMaxCommanderLevel. The first read
    // of kind 1's level unlocks it.
    int CLVLoad(int k);
    void CLVSave(int k, int level);

    // Rest timer (2 h) and best-condition charges of a commander kind.
    bool CBestLoad(int k);  // true when the timer has run out; then the charge becomes 1
    void CBestSave(int k);
    int CBestBattleLoad(int k);
    void CBestBattleSave(int k, int n);

    // Records; the Saves write only a greater value.
    int HighScoreLoad();
    void HighScoreSave(int v);
    int MultiKillLoad();
    void MultiKillSave(int v);
    int WaveLoad();
    void WaveSave(int v);
    int TotalKillLoad();
    void TotalKillSave(int add);  // adds, and sends the kill achievements

    int TutoLoad();
    void TutoSave(int v);
    int ReviewLoad();
    void ReviewSave(int v);
    int MusicStateLoad();
    void MusicStateSave(int v);
    int SoundStateLoad();
    void SoundStateSave(int v);

    // Share timer (20 h): true when the next share reward is due.
    bool ShareLoad();
    void ShareSave();

    int RecentSelectCharLoad();  // kind 1-8
    void RecentSelectCharSave(int kind);

    // Friend slots.
    std::string FriendListIDLoad(int f);
    void FriendListIDSave(const char* id, int f);
    int FriendListInfoLoad(int f);
    void FriendListInfoSave(int code, int f);

    // Friend cooldown registry (50 entries, 6 h).
    int YourIDLoad(const char* id);  // seconds of cooldown left, 0 = free
    void YourIDSave(int f, bool);

    // Quests (game/data/Quest.cpp).
    void QuestLoad(int s, bool reset);
    void QuestSave(int s);
    void QuestSetting(int s);

    static DataManager* instance;

private:
    DataManager() = default;
};
