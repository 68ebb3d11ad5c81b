/*
 * Holds the game's texts as constant tables of string literals, three to a row in the order
 * Korean, English, Japanese. A text is found by arithmetic alone, at entry row x 3 + language with
 * language 0, 1 or 2, so its place in the list is its only name. Depending on the table, the row
 * is a label number, a quest kind less 1 or a message number. The tables never change while the
 * game runs, and an index must stay below the table's size. Compile-time checks run everyEntrySet
 * over the tables, so one that is shorter than its declared size stops the build.
 */
#include "game/data/LabelText.h"

#include <cstddef>

namespace {

// True when no entry of the table was left out (a left-out entry is null).
template <std::size_t N>
constexpr bool everyEntrySet(const char* const (&table)[N]) {
    // N is deduced from the array reference, so the loop covers the declared size of the table and
    // not the number of texts written in it. The two can differ, because C++ fills the places
    // after the last written text with null pointers. A quest table has 39 kinds x 3 languages =
    // 117 entries; with one text left out, entries 0 to 115 are set and i = 116 finds the null.
    // The opposite mistake needs no test here, since more texts than the declared size do not
    // compile.
    for (std::size_t i = 0; i < N; ++i) {
        // Looks at the pointer and not at the text: a string literal is never null, whatever it
        // holds, so the rows marked unused pass as long as they are written out. A forgotten comma
        // is caught as well, because two neighbouring literals then merge into one. Without the
        // comma after "Kate" in LabelInfo, entry 4 would hold the English and the Japanese name
        // together, each later text would move down one place, and the last entry would be left
        // null.
        if (table[i] == nullptr) return false;
    }
    // Reached when each entry holds a pointer, which proves the count and nothing about the
    // contents. Two rows that changed places, a text in the wrong language column, or one text
    // dropped while another is doubled still give true. After moving entries, compare the row
    // comments with the texts by eye.
    return true;
}

}  // namespace

// Each row: Korean, English, Japanese.

constexpr const char* LabelInfo[kLabelInfoSize] = {
    // 0-5: commander names, classes 1-6
    "마크", "Marc", "マーク",
    "케이트", "Kate", "ケイト",
    "딘", "Dean", "ディーン",
    "수지", "Suzy", "スージー",
    "터브", "Turb", "ターブ",
    "니아", "Nia", "ニア",
    // 6: unused
    "", "", "",
    // 7-8: tutorial
    "진행하시려면 터치를 하세요", "TAP TO CONTINUE", "タッチすると進めます。",
    "튜토리얼은 여기까지입니다!\n이제 적들을 물리치세요!",
    "That's it for the tutorial!\nNow defeat the enemies!",
    "チュートリアルはここまでです！\nさあ、敵を倒しましょう！",
    // 9-14: boss names, classes 1-6
    "토니", "Tony", "トニー",
    "에밀리", "Emily", "エミリー",
    "진", "Jin", "ジン",
    "테오나", "Teona", "テオナ",
    "카즈", "Kaz", "カズ",
    "앨리스", "Alice", "アリス",
    // 15-28: loading tips
    "한동안 적을 처치하지 않으면,\n적의 군견이 나타납니다.",
    "If you don't kill an enemy for some time,\nenemy dogs appear.",
    "しばらく敵を倒さないと、\n敵の軍用犬が現れます。",

    "콤보 공격을 하면,\n보너스 점수를 받습니다.",
    "If you make a combo attack,\nyou will get bonus score.",
    "コンボ攻撃をすると、\nボーナススコアがもらえます。",

    "아군 유닛이 보스와 부딪히면,\n그 유닛은 쓰러집니다.",
    "If your unit and boss bump into each other,\nthe unit will be down.",
    "味方のユニットがボスとぶつかると、\nそのユニットは倒れます。",

    "지휘관을 더 많이 해금하고 업그레이드하면,\n벅으로 더 많은 골드를 얻을 수 있습니다.\n상점 메뉴에서 벅당 골드가 올라갑니다.",
    "If you unlock and upgrade a commander more,\nYou can get more gold with a buck.\nGold per a buck will raise in the shop menu.",
    "指揮官をもっと解放して強化すると、\nバックでより多くのゴールドが手に入ります。\nショップのバックあたりのゴールドが上がります。",

    "적을 뒤에서 공격하면,\n피해를 입지 않고 적을 쓰러뜨릴 수 있습니다.",
    "If you attack an enemy from behind,\nyou can bring down the enemy with no damage.",
    "敵を背後から攻撃すると、\nダメージを受けずに敵を倒せます。",

    "5레벨 이상의 지휘관은\n해금된 다른 지휘관을 만나\n게임에서 파티원으로 삼을 수 있습니다.",
    "Commander over 5 level\ncan meet other unlocked commanders\nand make them as your party member in a game.",
    "レベル5以上の指揮官は\n解放済みの他の指揮官と出会い、\nゲーム中にパーティーの仲間にできます。",

    "친구의 가장 레벨이 높은\n지휘관과 함께 플레이할 수 있습니다.",
    "You can play with your friend's\nhighest-level commander.",
    "フレンドの最もレベルの高い\n指揮官と一緒にプレイできます。",

    "플레이 중에 주 지휘관이 쓰러지면,\n파티의 지휘권이\n파티의 다른 지휘관에게 넘어갑니다.",
    "If your main commander is down while playing,\nthe command of the party is turned over\nto other commander in the party.",
    "プレイ中にメインの指揮官が倒れると、\nパーティーの指揮権が\nパーティー内の他の指揮官に移ります。",

    "두 시간 넘게 플레이하지 않은 지휘관은\n베스트 컨디션이 됩니다.\n(지휘관의 모든 능력치가 일시적으로 오릅니다.)",
    "Commander who is not played for more than two hours\nwill be in the best condition.\n(The Cdr.'s all stats are increased temporary.)",
    "二時間以上プレイしていない指揮官は\nベストコンディションになります。\n（指揮官の全ステータスが一時的に上がります。）",

    "유닛이 진흙을 지나가면,\n유닛이 느려집니다.",
    "When a unit passes through the mud,\nthe unit will be slow. ",
    "ユニットが泥の上を通ると、\n動きが遅くなります。",

    "유닛이 오염 지역에 있으면,\n유닛이 피해를 입습니다.",
    "When a unit is in the contamination area,\nthe unit will be damaged. ",
    "ユニットが汚染エリアにいると、\nダメージを受けます。",

    "구름 아래에서는 유닛이 조금씩 회복됩니다.",
    "A unit can be recoverd a little under the cloud.",
    "雲の下ではユニットが少しずつ回復します。",

    "바람이 불면,\n이동 속도가\n바람의 방향에 따라 달라집니다.",
    "When the wind blows,\nmovement speed changes\naccording to wind direction.",
    "風が吹くと、\n移動速度が\n風向きによって変わります。",

    "질주하는 험비를 피하세요!",
    "Aboid a speeding Humvee!",
    "猛スピードのハンヴィーを避けよう！",
    // 29-30: commander names, classes 7 and 8
    "파이로이드", "Pyroid", "パイロイド",
    "에이전트 32", "Agent 32", "エージェント32",
    // 31-32: boss names, classes 7 and 8
    "파이어 매니악", "Fire Maniac", "ファイアマニアック",
    "렛반코", "Retbanco", "レトバンコ",
    // 33-199: unused
    "", "", "",  // 33
    "", "", "",  // 34
    "", "", "",  // 35
    "", "", "",  // 36
    "", "", "",  // 37
    "", "", "",  // 38
    "", "", "",  // 39
    "", "", "",  // 40
    "", "", "",  // 41
    "", "", "",  // 42
    "", "", "",  // 43
    "", "", "",  // 44
    "", "", "",  // 45
    "", "", "",  // 46
    "", "", "",  // 47
    "", "", "",  // 48
    "", "", "",  // 49
    "", "", "",  // 50
    "", "", "",  // 51
    "", "", "",  // 52
    "", "", "",  // 53
    "", "", "",  // 54
    "", "", "",  // 55
    "", "", "",  // 56
    "", "", "",  // 57
    "", "", "",  // 58
    "", "", "",  // 59
    "", "", "",  // 60
    "", "", "",  // 61
    "", "", "",  // 62
    "", "", "",  // 63
    "", "", "",  // 64
    "", "", "",  // 65
    "", "", "",  // 66
    "", "", "",  // 67
    "", "", "",  // 68
    "", "", "",  // 69
    "", "", "",  // 70
    "", "", "",  // 71
    "", "", "",  // 72
    "", "", "",  // 73
    "", "", "",  // 74
    "", "", "",  // 75
    "", "", "",  // 76
    "", "", "",  // 77
    "", "", "",  // 78
    "", "", "",  // 79
    "", "", "",  // 80
    "", "", "",  // 81
    "", "", "",  // 82
    "", "", "",  // 83
    "", "", "",  // 84
    "", "", "",  // 85
    "", "", "",  // 86
    "", "", "",  // 87
    "", "", "",  // 88
    "", "", "",  // 89
    "", "", "",  // 90
    "", "", "",  // 91
    "", "", "",  // 92
    "", "", "",  // 93
    "", "", "",  // 94
    "", "", "",  // 95
    "", "", "",  // 96
    "", "", "",  // 97
    "", "", "",  // 98
    "", "", "",  // 99
    "", "", "",  // 100
    "", "", "",  // 101
    "", "", "",  // 102
    "", "", "",  // 103
    "", "", "",  // 104
    "", "", "",  // 105
    "", "", "",  // 106
    "", "", "",  // 107
    "", "", "",  // 108
    "", "", "",  // 109
    "", "", "",  // 110
    "", "", "",  // 111
    "", "", "",  // 112
    "", "", "",  // 113
    "", "", "",  // 114
    "", "", "",  // 115
    "", "", "",  // 116
    "", "", "",  // 117
    "", "", "",  // 118
    "", "", "",  // 119
    "", "", "",  // 120
    "", "", "",  // 121
    "", "", "",  // 122
    "", "", "",  // 123
    "", "", "",  // 124
    "", "", "",  // 125
    "", "", "",  // 126
    "", "", "",  // 127
    "", "", "",  // 128
    "", "", "",  // 129
    "", "", "",  // 130
    "", "", "",  // 131
    "", "", "",  // 132
    "", "", "",  // 133
    "", "", "",  // 134
    "", "", "",  // 135
    "", "", "",  // 136
    "", "", "",  // 137
    "", "", "",  // 138
    "", "", "",  // 139
    "", "", "",  // 140
    "", "", "",  // 141
    "", "", "",  // 142
    "", "", "",  // 143
    "", "", "",  // 144
    "", "", "",  // 145
    "", "", "",  // 146
    "", "", "",  // 147
    "", "", "",  // 148
    "", "", "",  // 149
    "", "", "",  // 150
    "", "", "",  // 151
    "", "", "",  // 152
    "", "", "",  // 153
    "", "", "",  // 154
    "", "", "",  // 155
    "", "", "",  // 156
    "", "", "",  // 157
    "", "", "",  // 158
    "", "", "",  // 159
    "", "", "",  // 160
    "", "", "",  // 161
    "", "", "",  // 162
    "", "", "",  // 163
    "", "", "",  // 164
    "", "", "",  // 165
    "", "", "",  // 166
    "", "", "",  // 167
    "", "", "",  // 168
    "", "", "",  // 169
    "", "", "",  // 170
    "", "", "",  // 171
    "", "", "",  // 172
    "", "", "",  // 173
    "", "", "",  // 174
    "", "", "",  // 175
    "", "", "",  // 176
    "", "", "",  // 177
    "", "", "",  // 178
    "", "", "",  // 179
    "", "", "",  // 180
    "", "", "",  // 181
    "", "", "",  // 182
    "", "", "",  // 183
    "", "", "",  // 184
    "", "", "",  // 185
    "", "", "",  // 186
    "", "", "",  // 187
    "", "", "",  // 188
    "", "", "",  // 189
    "", "", "",  // 190
    "", "", "",  // 191
    "", "", "",  // 192
    "", "", "",  // 193
    "", "", "",  // 194
    "", "", "",  // 195
    "", "", "",  // 196
    "", "", "",  // 197
    "", "", "",  // 198
    "", "", "",  // 199
};
// Stands after the table because the check needs its finished contents: rows 0-199 x 3 languages,
// 600 entries. The names do not form one run. Commander names are in row class - 1 for classes 1-6
// but class + 22 for 7 and 8; boss names are in row class + 8 for 1-6 and class + 24 for 7 and 8.
// So the English name of commander class 8 is in row 30, entry 30 x 3 + 1 = 91. Put a new text
// into an unused row from 33 on; a row inserted further up would renumber the rows after it.
static_assert(everyEntrySet(LabelInfo), "LabelInfo: an entry is missing");

// Quest texts: row = quest kind - 1; the number is the goal of the table's slot.

constexpr const char* LabelQuestText1[kLabelQuestTextSize] = {
    // kind 1
    "한게임에 아군을 5명 구출하라",
    "Rescue 5 allies in one game.",
    "1ゲームに5人の味方を助けよ。",
    // kind 2
    "한게임에 소총병을 2명 구출하라",
    "Rescue 2 riflemans in one game.",
    "1ゲームに2人のライフル兵を助けよ。",
    // kind 3
    "한게임에 스왓 대원을 2명 구출하라",
    "Rescue 2 swats in one game.",
    "1ゲームに2人のスワット隊員を助けよ。",
    // kind 4
    "한게임에 저격병을 2명 구출하라",
    "Rescue 2 snipers in one game.",
    "1ゲームに2人のスナイパーを助けよ。",
    // kind 5
    "한게임에 정찰병을 2명 구출하라",
    "Rescue 2 scouts in one game.",
    "1ゲームに2人のスカウトを助けよ。",
    // kind 6
    "한게임에 레인저를 2명 구출하라",
    "Rescue 2 rangers in one game.",
    "1ゲームに2人のレンジャーを助けよ。",
    // kind 7
    "한게임에 의무병을 2명 구출하라",
    "Rescue 2 medics in one game.",
    "1ゲームに2人のメディックを助けよ。",
    // kind 8
    "한게임에 적을 20명 처치하라",
    "Defeat 20 enemies in one game.",
    "1ゲームに20人の敵を倒せ。",
    // kind 9
    "한게임에 소총병을 5명 처치하라",
    "Defeat 5 riflemans in one game.",
    "1ゲームに5人のライフル兵を倒せ。",
    // kind 10
    "한게임에 스왓 대원을 5명 처치하라",
    "Defeat 5 swats in one game.",
    "1ゲームに5人のスワット隊員を倒せ。",
    // kind 11
    "한게임에 저격병을 5명 처치하라",
    "Defeat 5 snipers in one game.",
    "1ゲームに5人のスナイパーを倒せ。",
    // kind 12
    "한게임에 정찰병을 5명 처치하라",
    "Defeat 5 scouts in one game.",
    "1ゲームに5人のスカウトを倒せ。",
    // kind 13
    "한게임에 레인저를 5명 처치하라",
    "Defeat 5 rangers in one game.",
    "1ゲームに5人のレンジャーを倒せ。",
    // kind 14
    "한게임에 의무병을 5명 처치하라",
    "Defeat 5 medics in one game.",
    "1ゲームに5人のメディックを倒せ。",
    // kind 15
    "한게임에 개를 3마리 처치하라",
    "Defeat 3 dogs in one game.",
    "1ゲームに3匹の犬を倒せ。",
    // kind 16
    "보스를 3명 처치하라",
    "Defeat 3 Bosses.",
    "ボスを3人倒せ。",
    // kind 17
    "아군을 30명 구출하라",
    "Rescue 30 allies.",
    "味方を30人助けよ。",
    // kind 18
    "소총병을 10명 구출하라",
    "Rescue 10 riflemans.",
    "ライフル兵を10人助けよ。",
    // kind 19
    "스왓 대원을 10명 구출하라",
    "Rescue 10 swats.",
    "スワット隊員を10人助けよ。",
    // kind 20
    "저격병을 10명 구출하라",
    "Rescue 10 snipers.",
    "スナイパーを10人助けよ。",
    // kind 21
    "정찰병을 10명 구출하라",
    "Rescue 10 scouts.",
    "スカウトを10人助けよ。",
    // kind 22
    "레인저를 10명 구출하라",
    "Rescue 10 rangers.",
    "レンジャーを10人助けよ。",
    // kind 23
    "의무병을 10명 구출하라",
    "Rescue 10 medics.",
    "メディックを10人助けよ。",
    // kind 24
    "적을 50명 처치하라",
    "Defeat 50 enemies.",
    "敵を50人倒せ。",
    // kind 25
    "적 소총병을 20명 처치하라",
    "Defeat 20 enemy riflemans.",
    "敵のライフル兵を20人倒せ。",
    // kind 26
    "적 스왓 대원을 20명 처치하라",
    "Defeat 20 enemy swats.",
    "敵のスワット隊員を20人倒せ。",
    // kind 27
    "적 저격병을 20명 처치하라",
    "Defeat 20 enemy snipers.",
    "敵のスナイパーを20人倒せ。",
    // kind 28
    "적 정찰병을 20명 처치하라",
    "Defeat 20 enemy scouts.",
    "敵のスカウトを20人倒せ。",
    // kind 29
    "적 레인저를 20명 처치하라",
    "Defeat 20 enemy rangers.",
    "敵のレンジャーを20人倒せ。",
    // kind 30
    "적 의무병을 20명 처치하라",
    "Defeat 20 enemy medics.",
    "敵のメディックを20人倒せ。",
    // kind 31
    "적의 개를 10마리 처치하라",
    "Defeat 10 enemy dogs.",
    "敵の犬を10匹倒せ。",
    // kind 32
    "보스를 10명 처치하라",
    "Defeat 10 Bosses.",
    "ボスを10人倒せ。",
    // kind 33
    "멀티킬을 10회 달성하라",
    "Achieve 10 multikills.",
    "マルチキルを10回達成せよ。",
    // kind 34
    "마크로 2게임 플레이하라",
    "Play 2 games with Marc.",
    "マークで2ゲームプレイせよ。",
    // kind 35
    "케이트로 2게임 플레이하라",
    "Play 2 games with Kate.",
    "ケイトで2ゲームプレイせよ。",
    // kind 36
    "딘으로 2게임 플레이하라",
    "Play 2 games with Dean.",
    "ディーンで2ゲームプレイせよ。",
    // kind 37
    "수지로 2게임 플레이하라",
    "Play 2 games with Suzy.",
    "スージーで2ゲームプレイせよ。",
    // kind 38
    "터브로 2게임 플레이하라",
    "Play 2 games with Turb.",
    "ターブで2ゲームプレイせよ。",
    // kind 39
    "니아로 2게임 플레이하라",
    "Play 2 games with Nia.",
    "ニアで2ゲームプレイせよ。",
};

// Lists the same kinds in the same order as LabelQuestText1 with other goals, so one kind number
// finds the matching row in each of the three quest tables. Kind 8 starts at entry (8 - 1) x 3 =
// 21 and asks for 20 enemies in the first table, 50 here and 300 in the third. Kinds 1-15 count
// within one game; from 16 on the texts set no such limit. A text does not identify its kind: kind
// 16 here reads exactly like kind 32 in LabelQuestText1, 10 bosses in both.
constexpr const char* LabelQuestText2[kLabelQuestTextSize] = {
    // kind 1
    "한게임에 아군을 20명 구출하라",
    "Rescue 20 allies in one game.",
    "1ゲームに20人の味方を助けよ。",
    // kind 2
    "한게임에 소총병을 5명 구출하라",
    "Rescue 5 riflemans in one game.",
    "1ゲームに5人のライフル兵を助けよ。",
    // kind 3
    "한게임에 스왓 대원을 5명 구출하라",
    "Rescue 5 swats in one game.",
    "1ゲームに5人のスワット隊員を助けよ。",
    // kind 4
    "한게임에 저격병을 5명 구출하라",
    "Rescue 5 snipers in one game.",
    "1ゲームに5人のスナイパーを助けよ。",
    // kind 5
    "한게임에 정찰병을 5명 구출하라",
    "Rescue 5 scouts in one game.",
    "1ゲームに5人のスカウトを助けよ。",
    // kind 6
    "한게임에 레인저를 5명 구출하라",
    "Rescue 5 rangers in one game.",
    "1ゲームに5人のレンジャーを助けよ。",
    // kind 7
    "한게임에 의무병을 5명 구출하라",
    "Rescue 5 medics in one game.",
    "1ゲームに5人のメディックを助けよ。",
    // kind 8
    "한게임에 적을 50명 처치하라",
    "Defeat 50 enemies in one game.",
    "1ゲームに50人の敵を倒せ。",
    // kind 9
    "한게임에 소총병을 20명 처치하라",
    "Defeat 20 riflemans in one game.",
    "1ゲームに20人のライフル兵を倒せ。",
    // kind 10
    "한게임에 스왓 대원을 20명 처치하라",
    "Defeat 20 swats in one game.",
    "1ゲームに20人のスワット隊員を倒せ。",
    // kind 11
    "한게임에 저격병을 20명 처치하라",
    "Defeat 20 snipers in one game.",
    "1ゲームに20人のスナイパーを倒せ。",
    // kind 12
    "한게임에 정찰병을 20명 처치하라",
    "Defeat 20 scouts in one game.",
    "1ゲームに20人のスカウトを倒せ。",
    // kind 13
    "한게임에 레인저를 20명 처치하라",
    "Defeat 20 rangers in one game.",
    "1ゲームに20人のレンジャーを倒せ。",
    // kind 14
    "한게임에 의무병을 20명 처치하라",
    "Defeat 20 medics in one game.",
    "1ゲームに20人のメディックを倒せ。",
    // kind 15
    "한게임에 개를 5마리 처치하라",
    "Defeat 5 dogs in one game.",
    "1ゲームに5匹の犬を倒せ。",
    // kind 16
    "보스를 10명 처치하라",
    "Defeat 10 Bosses.",
    "ボスを10人倒せ。",
    // kind 17
    "아군을 100명 구출하라",
    "Rescue 100 allies.",
    "味方を100人助けよ。",
    // kind 18
    "소총병을 30명 구출하라",
    "Rescue 30 riflemans.",
    "ライフル兵を30人助けよ。",
    // kind 19
    "스왓 대원을 30명 구출하라",
    "Rescue 30 swats.",
    "スワット隊員を30人助けよ。",
    // kind 20
    "저격병을 30명 구출하라",
    "Rescue 30 snipers.",
    "スナイパーを30人助けよ。",
    // kind 21
    "정찰병을 30명 구출하라",
    "Rescue 30 scouts.",
    "スカウトを30人助けよ。",
    // kind 22
    "레인저를 30명 구출하라",
    "Rescue 30 rangers.",
    "レンジャーを30人助けよ。",
    // kind 23
    "의무병을 30명 구출하라",
    "Rescue 30 medics.",
    "メディックを30人助けよ。",
    // kind 24
    "적을 200명 처치하라",
    "Defeat 200 enemies.",
    "敵を200人倒せ。",
    // kind 25
    "적 소총병을 100명 처치하라",
    "Defeat 100 enemy riflemans.",
    "敵のライフル兵を100人倒せ。",
    // kind 26
    "적 스왓 대원을 100명 처치하라",
    "Defeat 100 enemy swats.",
    "敵のスワット隊員を100人倒せ。",
    // kind 27
    "적 저격병을 100명 처치하라",
    "Defeat 100 enemy snipers.",
    "敵のスナイパーを100人倒せ。",
    // kind 28
    "적 정찰병을 100명 처치하라",
    "Defeat 100 enemy scouts.",
    "敵のスカウトを100人倒せ。",
    // kind 29
    "적 레인저를 100명 처치하라",
    "Defeat 100 enemy rangers.",
    "敵のレンジャーを100人倒せ。",
    // kind 30
    "적 의무병을 100명 처치하라",
    "Defeat 100 enemy medics.",
    "敵のメディックを100人倒せ。",
    // kind 31
    "적의 개를 30마리 처치하라",
    "Defeat 30 enemy dogs.",
    "敵の犬を30匹倒せ。",
    // kind 32
    "보스를 30명 처치하라",
    "Defeat 30 Bosses.",
    "ボスを30人倒せ。",
    // kind 33
    "멀티킬을 30회 달성하라",
    "Achieve 30 multikills.",
    "マルチキルを30回達成せよ。",
    // kind 34
    "마크로 5게임 플레이하라",
    "Play 5 games with Marc.",
    "マークで5ゲームプレイせよ。",
    // kind 35
    "케이트로 5게임 플레이하라",
    "Play 5 games with Kate.",
    "ケイトで5ゲームプレイせよ。",
    // kind 36
    "딘으로 5게임 플레이하라",
    "Play 5 games with Dean.",
    "ディーンで5ゲームプレイせよ。",
    // kind 37
    "수지로 5게임 플레이하라",
    "Play 5 games with Suzy.",
    "スージーで5ゲームプレイせよ。",
    // kind 38
    "터브로 5게임 플레이하라",
    "Play 5 games with Turb.",
    "ターブで5ゲームプレイせよ。",
    // kind 39
    "니아로 5게임 플레이하라",
    "Play 5 games with Nia.",
    "ニアで5ゲームプレイせよ。",
};

// For each kind the goal here is the highest of the three tables. Goals are written into the texts
// as digits and nothing here fills them in, so a changed goal has to be edited in all three
// languages and kept equal to the number the quest is counted against. Kinds tied to a class come
// in runs of six, in the order of classes 1-6: class = kind - 1 for 2-7, kind - 8 for 9-14, kind -
// 17 for 18-23, kind - 24 for 25-30 and kind - 33 for 34-39. Kind 36 is thus class 3, Dean.
// Classes 7 and 8 have no kind.
constexpr const char* LabelQuestText3[kLabelQuestTextSize] = {
    // kind 1
    "한게임에 아군을 50명 구출하라",
    "Rescue 50 allies in one game.",
    "1ゲームに50人の味方を助けよ。",
    // kind 2
    "한게임에 소총병을 30명 구출하라",
    "Rescue 30 riflemans in one game.",
    "1ゲームに30人のライフル兵を助けよ。",
    // kind 3
    "한게임에 스왓 대원을 30명 구출하라",
    "Rescue 30 swats in one game.",
    "1ゲームに30人のスワット隊員を助けよ。",
    // kind 4
    "한게임에 저격병을 30명 구출하라",
    "Rescue 30 snipers in one game.",
    "1ゲームに30人のスナイパーを助けよ。",
    // kind 5
    "한게임에 정찰병을 30명 구출하라",
    "Rescue 30 scouts in one game.",
    "1ゲームに30人のスカウトを助けよ。",
    // kind 6
    "한게임에 레인저를 30명 구출하라",
    "Rescue 30 rangers in one game.",
    "1ゲームに30人のレンジャーを助けよ。",
    // kind 7
    "한게임에 의무병을 30명 구출하라",
    "Rescue 30 medics in one game.",
    "1ゲームに30人のメディックを助けよ。",
    // kind 8
    "한게임에 적을 300명 처치하라",
    "Defeat 300 enemies in one game.",
    "1ゲームに300人の敵を倒せ。",
    // kind 9
    "한게임에 소총병을 100명 처치하라",
    "Defeat 100 riflemans in one game.",
    "1ゲームに100人のライフル兵を倒せ。",
    // kind 10
    "한게임에 스왓 대원을 100명 처치하라",
    "Defeat 100 swats in one game.",
    "1ゲームに100人のスワット隊員を倒せ。",
    // kind 11
    "한게임에 저격병을 100명 처치하라",
    "Defeat 100 snipers in one game.",
    "1ゲームに100人のスナイパーを倒せ。",
    // kind 12
    "한게임에 정찰병을 100명 처치하라",
    "Defeat 100 scouts in one game.",
    "1ゲームに100人のスカウトを倒せ。",
    // kind 13
    "한게임에 레인저를 100명 처치하라",
    "Defeat 100 rangers in one game.",
    "1ゲームに100人のレンジャーを倒せ。",
    // kind 14
    "한게임에 의무병을 100명 처치하라",
    "Defeat 100 medics in one game.",
    "1ゲームに100人のメディックを倒せ。",
    // kind 15
    "한게임에 개를 30마리 처치하라",
    "Defeat 30 dogs in one game.",
    "1ゲームに30匹の犬を倒せ。",
    // kind 16
    "보스를 20명 처치하라",
    "Defeat 20 Bosses.",
    "ボスを20人倒せ。",
    // kind 17
    "아군을 500명 구출하라",
    "Rescue 500 allies.",
    "味方を500人助けよ。",
    // kind 18
    "소총병을 100명 구출하라",
    "Rescue 100 riflemans.",
    "ライフル兵を100人助けよ。",
    // kind 19
    "스왓 대원을 100명 구출하라",
    "Rescue 100 swats.",
    "スワット隊員を100人助けよ。",
    // kind 20
    "저격병을 100명 구출하라",
    "Rescue 100 snipers.",
    "スナイパーを100人助けよ。",
    // kind 21
    "정찰병을 100명 구출하라",
    "Rescue 100 scouts.",
    "スカウトを100人助けよ。",
    // kind 22
    "레인저를 100명 구출하라",
    "Rescue 100 rangers.",
    "レンジャーを100人助けよ。",
    // kind 23
    "의무병을 100명 구출하라",
    "Rescue 100 medics.",
    "メディックを100人助けよ。",
    // kind 24
    "적을 1000명 처치하라",
    "Defeat 1000 enemies.",
    "敵を1000人倒せ。",
    // kind 25
    "적 소총병을 500명 처치하라",
    "Defeat 500 enemy riflemans.",
    "敵のライフル兵を500人倒せ。",
    // kind 26
    "적 스왓 대원을 500명 처치하라",
    "Defeat 500 enemy swats.",
    "敵のスワット隊員を500人倒せ。",
    // kind 27
    "적 저격병을 500명 처치하라",
    "Defeat 500 enemy snipers.",
    "敵のスナイパーを500人倒せ。",
    // kind 28
    "적 정찰병을 500명 처치하라",
    "Defeat 500 enemy scouts.",
    "敵のスカウトを500人倒せ。",
    // kind 29
    "적 레인저를 500명 처치하라",
    "Defeat 500 enemy rangers.",
    "敵のレンジャーを500人倒せ。",
    // kind 30
    "적 의무병을 500명 처치하라",
    "Defeat 500 enemy medics.",
    "敵のメディックを500人倒せ。",
    // kind 31
    "적의 개를 100마리 처치하라",
    "Defeat 100 enemy dogs.",
    "敵の犬を100匹倒せ。",
    // kind 32
    "보스를 100명 처치하라",
    "Defeat 100 Bosses.",
    "ボスを100人倒せ。",
    // kind 33
    "멀티킬을 50회 달성하라",
    "Achieve 50 multikills.",
    "マルチキルを50回達成せよ。",
    // kind 34
    "마크로 30게임 플레이하라",
    "Play 30 games with Marc.",
    "マークで30ゲームプレイせよ。",
    // kind 35
    "케이트로 30게임 플레이하라",
    "Play 30 games with Kate.",
    "ケイトで30ゲームプレイせよ。",
    // kind 36
    "딘으로 30게임 플레이하라",
    "Play 30 games with Dean.",
    "ディーンで30ゲームプレイせよ。",
    // kind 37
    "수지로 30게임 플레이하라",
    "Play 30 games with Suzy.",
    "スージーで30ゲームプレイせよ。",
    // kind 38
    "터브로 30게임 플레이하라",
    "Play 30 games with Turb.",
    "ターブで30ゲームプレイせよ。",
    // kind 39
    "니아로 30게임 플레이하라",
    "Play 30 games with Nia.",
    "ニアで30ゲームプレイせよ。",
};
// The three quest tables share the size kLabelQuestTextSize, so they have to grow together. A kind
// 40 would need three texts at the end of each table, entries 117-119, and a size of 120. If the
// size stays at 117, the added texts are a compile error; if it is raised, a table that did not
// get its texts ends in nulls and fails its own check. Add new kinds at the end, because a row put
// in the middle gives the kinds after it the text of their neighbour.
static_assert(everyEntrySet(LabelQuestText1), "LabelQuestText1: an entry is missing");
// Each table has its own check, so that the message names the one that is short. With the size
// raised to 120 and kind 40 written only into LabelQuestText1, the line above passes and this one
// fails, as entry 117 is null here.
static_assert(everyEntrySet(LabelQuestText2), "LabelQuestText2: an entry is missing");
// Goals are not compared between the tables. If kind 24 said 200 here, as it does in
// LabelQuestText2, instead of 1000, all three checks would still pass, so a wrong number shows up
// only in reading the texts.
static_assert(everyEntrySet(LabelQuestText3), "LabelQuestText3: an entry is missing");

// The row is the number of the message type named in the row's comment, so the order of the rows
// has to follow that numbering. Rows 1-5 ask about buying classes 2-6, at row = class - 1:
// PM_BUY_MEDIC, class 6, is row 5, and its English text is entry 5 x 3 + 1 = 16. Rows 11-18
// announce new fields, hazards and weather. Line breaks are part of each text and are set for each
// language: row 0 is one line in Korean but two in English and Japanese, so a reworded text needs
// its own breaks looked at again.
constexpr const char* LabelWarningText[kLabelWarningTextSize] = {
    // 0 PM_NOT_ENOUGH_GOLD
    "골드 부족. 상점으로 가시겠습니까?",
    "Not enough golds.\nWould you like to get more?",
    "ゴールドが足りません。\nもっと手に入れますか？",
    // 1 PM_BUY_SWAT
    "스왓을 구매하시겠습니까?",
    "Swat Buy?",
    "スワットを購入しますか？",
    // 2 PM_BUY_SNIPER
    "저격병을 구매하시겠습니까?",
    "Sniper Buy?",
    "スナイパーを購入しますか？",
    // 3 PM_BUY_SCOUT
    "정찰병을 구매하시겠습니까?",
    "Scout Buy?",
    "スカウトを購入しますか？",
    // 4 PM_BUY_RANGER
    "레인저를 구매하시겠습니까?",
    "Ranger Buy?",
    "レンジャーを購入しますか？",
    // 5 PM_BUY_MEDIC
    "의무병을 구매하시겠습니까?",
    "Medic Buy?",
    "メディックを購入しますか？",
    // 6 PM_NOT_ENOUGH_CASH
    "캐시가 부족합니다.",
    "Not enough cashs.",
    "キャッシュが足りません。",
    // 7 PM_PLAY_ALONE
    "정말 혼자서\n플레이하시겠습니까?",
    "Are you sure you\nwant to play alone?",
    "本当にひとりで\nプレイしますか？",
    // 8 PM_EXIT_GAME
    "게임을 종료하시겠습니까?",
    "Exit Game?",
    "ゲームを終了しますか？",
    // 9 PM_RATE_GAME
    "게임을 즐겁게 하고 계시길 바랍니다!\n잠시 시간을 내어 평가해 주세요!\n원하시는 점을 알려 주시면,\n앞으로의 업데이트에 반영하겠습니다!",
    "We hope you are enjoyng the game!\nPlease take a moment to rate it!\nIf you tell us what you'd like to have,\nwe will reflect in future updates!",
    "ゲームを楽しんでいただけていますか？\n少しお時間をいただき、評価をお願いします！\nご要望をお聞かせいただければ、\n今後のアップデートに反映します！",
    // 10 PM_UPDATE_GAME
    "최신 버전으로\n게임을 업데이트해 주세요.",
    "Please update the game\nwith the latest version.",
    "最新バージョンに\nゲームをアップデートしてください。",
    // 11 PM_FIELD_WIDENED
    "전장이 넓어졌습니다!",
    "The battle fields have been widened!",
    "戦場が広くなりました！",
    // 12 PM_MUD
    "이제부터 진흙 지역이 나타납니다.",
    "The mud area appears from now on.",
    "これから泥のエリアが出現します。",
    // 13 PM_CONTAMINATION
    "이제부터 오염 지역이\n나타납니다.",
    "The contamination area\nappears from now on.",
    "これから汚染エリアが\n出現します。",
    // 14 PM_CLOUDY
    "이제부터 흐린 날씨가\n나타납니다.",
    "The cloudy weather appears\nfrom now on.",
    "これから曇りの天気が\n現れます。",
    // 15 PM_FIRE_TRAP
    "이제부터 화염 함정이 나타납니다.",
    "Fire trap appears from now on.",
    "これから炎のトラップが出現します。",
    // 16 PM_FIELD_WIDER: the English text is the one of 11; the others
    // announce the still wider fields.
    "전장이 더욱 넓어졌습니다!",
    "The battle fields have been widened!",
    "戦場がさらに広くなりました！",
    // 17 PM_WINDY
    "이제부터 바람 부는 날씨가 나타납니다.",
    "The windy weather appears from now on.",
    "これから風の強い天気が現れます。",
    // 18 PM_FIELD_WIDEST
    "가장 넓은 전장이\n해금되었습니다!",
    "The widest battle fields \nhave been unlocked!",
    "最も広い戦場が\n解放されました！",
    // 19: a placeholder no message type names
    "알림",
    "Notice",
    "お知らせ",
};
// Rows 0-19 x 3 languages make 60 entries. A new message belongs after row 19, with the size
// raised by 3. Put in before row 12 instead, it would appear wherever PM_MUD is asked for and push
// each later message one row on, and this check would still pass once the size was 63. Repeated
// texts pass too: rows 11 and 16 share their English text, yet both are needed, since their Korean
// and Japanese texts differ.
static_assert(everyEntrySet(LabelWarningText), "LabelWarningText: an entry is missing");
