#pragma once

class PortableTileComponent;
class Play;
class StageController;
class TileComponent;

// The platforms of the play as the rules core calls them (`CalledPlatform`, `PlatformAwaited`), read off
// the board as the play holds it; the platform component only plays the move it is asked for.
namespace platform_call {

// The platform `caller` calls now that the selected zero looks at it, and whether the zero waits for it on
// that tile, an arrow, before it is pushed on. No platform when the tile calls none or its platform has
// made its move or is on its way: it is not called twice.
struct Call {
    PortableTileComponent* platform = nullptr;
    bool awaited = false;
};
Call CalledBy(const Play& play, const StageController& stage, const TileComponent& caller);

// The zero standing on `arrow` waits before the arrow pushes it: the arrow's platform is on the way its
// arrival called it for, or is called by that arrival now, and has not yet reached its place.
bool ZeroWaitsOn(const Play& play, const StageController& stage, const TileComponent& arrow);

}  // namespace platform_call
