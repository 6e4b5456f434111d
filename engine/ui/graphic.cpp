#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::Rectangle() const { return GetGameObject().GetComponent<RectTransform>(); }

}  // namespace engine
