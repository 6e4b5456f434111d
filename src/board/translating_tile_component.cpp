#include "board/translating_tile_component.h"

#include <glm/geometric.hpp>

#include "data/config.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

glm::vec3 TranslatingTileComponent::TargetPosition() const {
    const glm::vec3 farEnd = initialPosition + move;
    return Position() == farEnd ? initialPosition : farEnd;
}

void TranslatingTileComponent::Move() {
    const float distance = glm::distance(Position(), TargetPosition());
    tweener.Kill();
    tweener = GetScene()
                  .Service<engine::Tweens>()
                  .Move(GetTransform(), TargetPosition(), distance * Config::animationData.time * 2.0f)
                  .SetEase(animationData.ease, distance * Config::animationData.value)
                  // A shuttle that has carried a zero goes on shuttling from the end it brought it to.
                  .OnComplete([this] {
                      if (mode == TranslationMode::Constant) MoveConstant();
                  });
}

void TranslatingTileComponent::Awake() {
    TileComponent::Awake();
    behaviourType = TileBehaviourType::Translation;
    initialPosition = Position();
}

void TranslatingTileComponent::OnEnable() {
    TileComponent::OnEnable();
    // A ride or leg of an earlier play never drags the tile away from where this play starts it.
    tweener.Kill();
    GetTransform().SetPosition(initialPosition);
    hasMoved = false;
    if (mode == TranslationMode::Constant) MoveConstant();
}

void TranslatingTileComponent::OnDisable() {
    TileComponent::OnDisable();
    tweener.Kill();
}

void TranslatingTileComponent::MoveConstant() {
    tweener = GetScene()
                  .Service<engine::Tweens>()
                  .Move(GetTransform(), TargetPosition(), animationData.time * 2.0f)
                  .SetEase(animationData.ease, animationData.value)
                  .OnComplete([this] { MoveConstant(); });
}
