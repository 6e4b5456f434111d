/*
 * Answers questions about one play by going through its list of zeros on each call, so the results
 * follow the zeros' own fields and nothing has to be kept in step. Every zero must be added with
 * SetZero before Init, which selects one only when the list holds exactly one.
 */
#include "play/play.h"

#include <algorithm>

#include "data/config.h"

std::vector<Zero*> Play::ActiveZeros() const {
    std::vector<Zero*> active;
    for (Zero* zero : zeros)
        if (!zero->isInEndPoint) active.push_back(zero);
    return active;
}

bool Play::HasActiveZeros() const {
    return std::any_of(zeros.begin(), zeros.end(), [](const Zero* zero) { return !zero->isInEndPoint; });
}

bool Play::IsLastZero() const { return ActiveZeros().size() == 1; }

Zero* Play::CurrentZero() const {
    // The ID doubles as an index into the list, so one beyond the zeros spawned selects nothing.
    const auto index = static_cast<std::size_t>(currentZeroID);
    if (currentZeroID == ZeroID::None || index >= zeros.size()) return nullptr;
    return zeros[index];
}

std::vector<glm::vec3> Play::ZeroPositions() const {
    std::vector<glm::vec3> positions;
    positions.reserve(zeros.size());
    for (const Zero* zero : zeros) positions.push_back(zero->position);
    return positions;
}

bool Play::IsGameOver() const {
    // Asking for health that is not above 0, rather than at or below it, makes a NaN count as lost
    // too.
    return std::any_of(zeros.begin(), zeros.end(),
                       [](const Zero* zero) { return !zero->isInEndPoint && !(zero->health.value > 0.0f); });
}

int Play::StrokeCount() const {
    int strokes = 0;
    for (const Zero* zero : zeros) strokes += zero->movesCount;
    return strokes;
}

int Play::TotalCoins() const { return collectedDekos * Config::coinsPerDeko; }

void Play::Init() {
    currentZeroID = zeros.size() == 1 ? zeros.front()->id : ZeroID::None;
    collectablesIDs.clear();
    collectedDekos = 0;
}

bool Play::HasCollectable(CollectableID id) const {
    return std::find(collectablesIDs.begin(), collectablesIDs.end(), id) != collectablesIDs.end();
}

void Play::SetCollectableID(CollectableID id) {
    if (!HasCollectable(id)) collectablesIDs.push_back(id);
}

void Play::SetZero(Zero& zero) { zeros.push_back(&zero); }

void Play::IncreaseCurrentZeroID() {
    const int next = static_cast<int>(currentZeroID) + 1;
    // With two zeros, value 0 leads to 1, and from 1 the next value, 2, is out of range and wraps.
    currentZeroID = next < static_cast<int>(zeros.size()) ? static_cast<ZeroID>(next) : ZeroID::Zero01;
}

bool Play::IsZeroPosition(const glm::vec3& position) const {
    return std::any_of(zeros.begin(), zeros.end(),
                       [&](const Zero* zero) { return zero->position == position; });
}
