#pragma once

#include <vector>

#include "rules/direction.h"
#include "ui/base_behaviour.h"

namespace engine {
class Graphic;
class RectTransform;
class Transform;
}  // namespace engine

// Shows a new player how to play without a word: a hand presses on the zero and draws a stroke from it
// the way it can slide, over and over, with a trail behind the finger, until it is hidden. Laid over the
// board on the level screen; the play state says when, on which zero and which way.
class StrokeGuideController : public BaseBehaviour {
public:
    // Set in the scene: the hand, whose pivot is its fingertip, and the trail, whose pivot is the end it
    // grows from; every picture of the guide, faded in and out together.
    engine::RectTransform* hand = nullptr;
    engine::RectTransform* trail = nullptr;
    std::vector<engine::Graphic*> pictures;
    // The stroke's length on the board, in world units, and one round of the drawing, in seconds.
    float strokeLength = 1.6f;
    float period = 1.8f;

    using BaseBehaviour::Show;
    // Draws the stroke from `zero` (the body the finger presses on) towards `direction` on the board.
    void Show(const engine::Transform& zero, Direction direction);
    void Hide() override;
    bool IsShowing() const { return IsActive(); }

protected:
    void Update() override;

private:
    const engine::Transform* zero = nullptr;
    Direction direction = Direction::None;
    float time = 0.0f;
};
