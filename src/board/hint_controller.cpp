#include "board/hint_controller.h"

#include <utility>

#include "board/hint_markers_controller.h"
#include "play/hint_job.h"

HintController::HintController() = default;

HintController::~HintController() = default;

void HintController::Search(LevelID levelID, const StageDefinition& stage, const PlayPosition& position,
                            HintOptions options, std::function<void(const Hint&)> found) {
    if (knownPlay != nullptr && knownPlayLevel == levelID) options.lastPlay = knownPlay;
    searchedLevel = levelID;
    job = std::make_unique<HintJob>(stage, position, options, searchInLockstep);
    onFound = std::move(found);
    searchSeconds = 0.0f;
}

void HintController::Show(const Hint& hint) {
    shown = hint;
    if (markers == nullptr) return;
    if (hint.kind == Hint::Kind::Stroke || hint.kind == Hint::Kind::Wait)
        markers->ShowStroke(hint.path, hint.direction, hint.stop);
    else
        markers->Hide();
}

void HintController::Clear() {
    ++generation;
    job.reset();
    onFound = nullptr;
    shown.reset();
    if (markers != nullptr) markers->Hide();
}

void HintController::CountHint(int playCount) {
    if (playCount != countedPlay) {
        countedPlay = playCount;
        hintsShown = 0;
    }
    ++hintsShown;
}

void HintController::Update() {
    if (job == nullptr) return;
    searchSeconds += Time().deltaTime;
    if (!job->Poll()) return;
    const Hint hint = job->Result();
    if (std::shared_ptr<const KnownPlay> play = job->Play()) {
        knownPlay = std::move(play);
        knownPlayLevel = searchedLevel;
    }
    job.reset();
    // Taken out first: what it does may start the next search.
    if (auto found = std::exchange(onFound, nullptr)) found(hint);
}

// A scene that ends with a search under way stops it with its own end.
void HintController::OnDisable() {
    job.reset();
    onFound = nullptr;
}
