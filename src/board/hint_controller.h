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

    HintController();
    ~HintController() override;

    // Searches from `position`. `onFound` runs on the main thread, in a frame after this call, with the
    // hint, unless Clear comes first. A search already under way is dropped.
    void Search(const StageDefinition& stage, const PlayPosition& position, const HintOptions& options,
                std::function<void(const Hint&)> onFound);
    bool IsSearching() const { return job != nullptr; }
    // The game seconds the present search has run; 0 when none runs.
    float SearchSeconds() const { return job != nullptr ? searchSeconds : 0.0f; }
    // Draws a Stroke or Wait hint on the board and keeps it as the shown one; any other kind is kept
    // without markers (there is no stroke to draw).
    void Show(const Hint& hint);
    const std::optional<Hint>& Shown() const { return shown; }
    // Drops a search under way and takes the hint off the board.
    void Clear();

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
    int countedPlay = -1;
    int hintsShown = 0;
};
