/*
 * Steps the level id by one and leaves it alone at either end.
 */
#include "play/level.h"

#include "data/data_system.h"

void Level::IncreaseLevelID() {
    const DataSystem* dataSystem = DataSystem::Instance();
    const int next = static_cast<int>(id) + 1;
    // With a levelCount of 10, 8 becomes 9 and 9 stays.
    if (dataSystem != nullptr && next < dataSystem->levelCount) id = static_cast<LevelID>(next);
}

void Level::DecreaseLevelID() {
    if (id != LevelID::Level001) id = static_cast<LevelID>(static_cast<int>(id) - 1);
}
