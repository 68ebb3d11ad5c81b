#include "game/scenes/title/FriendRecords.h"

#include "game/data/DataManager.h"

int BestCommanderScan() {
    DataManager* data = DataManager::get_instance();
    int best = 0;
    for (int j = 0; j < 5; ++j)
        if (data->CLVLoad(j) < data->CLVLoad(j + 1)) best = j + 1;
    return best;
}

int CharacterInfo(int kindIndex) { return DataManager::get_instance()->CLVLoad(kindIndex) * 100 + kindIndex + 1; }

int TotalCommanderLevel() {
    DataManager* data = DataManager::get_instance();
    int total = 0;
    for (int k = 0; k < 8; ++k) total += data->CLVLoad(k);
    return total;
}
