#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "solver/hint.h"
#include "ui/base_behaviour.h"

class HintJob;
class HintMarkersController;

// The hint of the play as it stands: searched away from the frame, then drawn on the board until the play
// states take it off. It counts the hints of each play, so that the first of a play can be free. The
// states decide when to search, what a hint costs and when it goes.
class HintController : public BaseBehaviour {
public:
    // Set in the scene.
    HintMarkersController* markers = nullptr;
    // Every search answers in the frame after it was asked for, however long it takes: for a driver that
    // must run the same every time (the simulator). The game never waits for one.
    bool searchInLockstep = false;

    HintController();
    ~HintController() override;

    // Searches from `position` of the level `levelID`. `onFound` runs on the main thread, in a frame
    // after this call, with the hint, unless Clear comes first. A search already under way is dropped.
    // The play the level's last hint came from goes with the options, so that a player who follows the
    // hints is answered at once.
    void Search(LevelID levelID, const StageDefinition& stage, const PlayPosition& position,
                HintOptions options, std::function<void(const Hint&)> onFound);
    bool IsSearching() const { return job != nullptr; }
    // The game seconds the present search has run; 0 when none runs.
    float SearchSeconds() const { return job != nullptr ? searchSeconds : 0.0f; }
    using BaseBehaviour::Show;
    // Draws a Stroke or Wait hint on the board and keeps it as the shown one; any other kind is kept
    // without markers (there is no stroke to draw).
    void Show(const Hint& hint);
    const std::optional<Hint>& Shown() const { return shown; }
    // Drops a search under way and takes the hint off the board. A payment under way goes on.
    void Clear();
    // Counts the Clear calls: a hint found or paid for after one belongs to a play that has moved on.
    int Generation() const { return generation; }
    // A hint is being paid for: no other is asked for until the backend has answered.
    void SetPaying(bool isPaying) { paying = isPaying; }
    bool IsPaying() const { return paying; }
    // Searching, paying, or showing a hint.
    bool IsBusy() const { return job != nullptr || paying || shown.has_value(); }

    // The level's stage has just been shown: its blinking tiles and turning arrows start their rhythm now.
    void StageShown() { stageShownAt = Time().time; }
    // Game seconds since then, the clock the hint search times the stage by.
    double StageSeconds() const { return static_cast<double>(Time().time) - stageShownAt; }

    // Hints shown in the play that the session counts as `playCount`.
    int HintsShownIn(int playCount) const { return playCount == countedPlay ? hintsShown : 0; }
    void CountHint(int playCount);

protected:
    void Update() override;
    void OnDisable() override;

private:
    std::unique_ptr<HintJob> job;
    std::function<void(const Hint&)> onFound;
    float searchSeconds = 0.0f;
    std::optional<Hint> shown;
    LevelID searchedLevel = LevelID::Level001;
    LevelID knownPlayLevel = LevelID::Level001;
    std::shared_ptr<const KnownPlay> knownPlay;
    double stageShownAt = 0.0;
    int generation = 0;
    bool paying = false;
    int countedPlay = -1;
    int hintsShown = 0;
};
