/*
 * Runs a solver search in time slices and condenses the winning play it finds into the single next
 * step to show. Step advances the search and, when that finishes, has Conclude fill the hint once;
 * later calls change nothing. NextHint drives the same loop to its end in one call.
 */
#include "solver/hint.h"

namespace {

// States expanded between two looks at the clock: a few tens of microseconds of search.
constexpr std::size_t kExpansionsPerLook = 32;

SolveOptions SearchOptions(const HintOptions& options) {
    SolveOptions search;
    search.levelHeat = options.levelHeat;
    search.stateLimit = options.stateLimit;
    search.mostCherries = true;
    search.rejoin = options.lastPlay;
    return search;
}

int StageCherries(const StageDefinition& stage) {
    int cherries = 0;
    for (const CollectableDefinition& collectable : stage.collectables)
        if (collectable.type == CollectableType::Cherry) ++cherries;
    return cherries;
}

}  // namespace

HintSearch::HintSearch(const StageDefinition& stage, const PlayPosition& position, const HintOptions& options)
    : search_(std::make_unique<SolveSearch>(stage, position, SearchOptions(options))),
      stageCherries_(StageCherries(stage)),
      playable_(IsPlayable(position)) {}

HintSearch::~HintSearch() = default;

// The clock is read only after a batch, so even a zero budget makes progress, and a call may
// overrun its budget by one batch.
bool HintSearch::Step(std::chrono::microseconds budget) {
    if (done_) return true;
    const auto until = std::chrono::steady_clock::now() + budget;
    do {
        if (search_->Step(kExpansionsPerLook)) {
            Conclude();
            return true;
        }
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

std::size_t HintSearch::StatesVisited() const { return search_->Result().statesVisited; }

std::shared_ptr<const KnownPlay> HintSearch::Play() const { return done_ ? search_->Play() : nullptr; }

void HintSearch::Conclude() {
    done_ = true;
    const SolveResult& result = search_->Result();
    hint_ = Hint{};
    if (!result.solution) {
        // Only an exhausted search from a playable position proves that no win exists; a search
        // cut off by the state limit proves nothing.
        hint_.kind = result.hitStateLimit || !playable_ ? Hint::Kind::NotFound : Hint::Kind::CannotBeWon;
        return;
    }
    const Solution& play = *result.solution;
    hint_.allCherries = play.cherries == stageCherries_;
    hint_.cherries = play.cherries;
    hint_.movesLeft = play.MoveCount();
    // A play already won has no next step: the hint stays NotFound.
    if (play.moves.empty()) return;
    std::size_t stroke = 0;
    // A leading tap is folded into the stroke after it, so the hint describes move 1 instead of
    // move 0.
    if (play.moves.front().kind == SolverMove::Kind::Tap) {
        hint_.chooseZeroFirst = true;
        stroke = 1;
    }
    if (stroke >= play.moves.size()) return;
    const SolverMove& move = play.moves[stroke];
    hint_.zero = move.zero;
    hint_.direction = move.direction;
    hint_.waitSeconds = move.waitSeconds;
    // A wait after a tap stays a Stroke: moves of tap, then stroke with 0.5 s give Stroke with
    // waitSeconds 0.5, while the same stroke without the tap gives Wait.
    hint_.kind = move.waitSeconds > 0.0f && !hint_.chooseZeroFirst ? Hint::Kind::Wait : Hint::Kind::Stroke;
    hint_.path = search_->StrokePath(stroke);
    // Calling back() on an empty vector is undefined, hence the check.
    if (!hint_.path.empty()) hint_.stop = hint_.path.back();
}

Hint NextHint(const StageDefinition& stage, const PlayPosition& position, const HintOptions& options) {
    HintSearch search(stage, position, options);
    while (!search.Step(std::chrono::hours(1))) {
    }
    return search.Result();
}
