// Stand-in for the singleton's home in DataManager.cpp, so the quest
// operations link on their own; it goes when DataManager.cpp comes in.
#include "game/data/DataManager.h"

DataManager* DataManager::instance = nullptr;

DataManager* DataManager::get_instance() {
    if (instance == nullptr) instance = new DataManager();
    return instance;
}

DataManager::~DataManager() = default;
