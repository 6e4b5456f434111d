#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/animation_data.h"
#include "rules/rule_constants.h"

struct PublisherData;

// The game's tuning values. Every field has its built-in default from the start of the process; the
// fields marked "remote" have no useful default and are filled from the title data right after login.
// Nothing here is saved.
class Config {
public:
    Config() = delete;

    // Board and movement.
    static inline std::string stagesResourcesPath = "Stages";
    static inline std::string levelDataResourcesPath = "LevelData";
    // Only x is read: a zero counts as next to its target tile when closer than 2 * cubeSize.x.
    static inline glm::vec3 cubeSize{1.0f, 1.0f, 1.0f};
    // Bound of every straight-line scan: a scan visits the cells 1 to levelMaxSize - 1 steps away.
    static constexpr int levelMaxSize = kLevelMaxSize;
    // A zero slides at `time` seconds per world unit; carried zeros and their tiles travel at twice that.
    static inline AnimationData animationData{1.0f, 0.16f, Ease::OutSine, 100.0f, 100.0f};
    // A zero's turn lasts animationData.time / rotationSpeedRatio (0.5 s).
    static inline float rotationSpeedRatio = 0.32f;
    // Screen pixels a drag must exceed before it counts as a swipe.
    static inline float minDragMagnitudeToSwipe = 20.0f;

    // Heat.
    static inline float playInitialHealth = 100.0f;
    // Remote: [first level, last level] health lost per second; levels in between interpolate.
    static inline std::vector<float> heatRange;
    static constexpr float heaterHeatRatio = kHeaterHeatRatio;
    // Below this percentage of its maximum health, a zero off a safe tile is in countdown.
    static inline float healthCountdownPercentage = 30.0f;

    // Rewards and prompts.
    static inline int coinsPerDeko = 5;
    static inline int cherriesPerStage = 3;
    static inline int livesPerRewardedVideo = 0;            // remote
    static inline int sessionCountForRateUs = 0;            // remote
    static inline int playCountForLevelCompleteRateUs = 0;  // remote
    static inline int livesCountForGameOverRateUs = 0;      // remote
    static inline int playCountForNextLevelPanel = 0;       // remote
    // Remote: level ids whose completion is also reported as a progression event.
    static inline std::vector<int> levelCompleteEventIDs;
    // Remote: coins a hint costs, and the levels (ids below this) whose first hint of a play is free.
    static inline int hintCost = 10;
    static inline int freeHintLevels = 10;

    // Platform and presentation.
    static inline std::string publisherDataVersion = "V2";
    static inline int tweenersCapacity = 500;
    static inline int sequencesCapacity = 50;
    // Camera projection sizes at the two reference screen shapes (width / height) below.
    static inline std::array<float, 2> cameraSizes{13.0f, 8.0f};
    static inline std::array<float, 2> screenRelations{0.4f, 0.7f};

    // Takes over the remote tunables, once, right after login: the five counts, heatRange,
    // levelCompleteEventIDs and the hint's price and free levels. Nothing is checked here; a field the record
    // lacks arrives as 0 or empty.
    static void SetPublisherData(const PublisherData& publisherData);
};
