#include "input/camera_size.h"

#include "rules/board_geometry.h"
#include "rules/config.h"

void AutoSetSize(engine::Camera& camera) {
    camera.orthographicSize = Map(camera.Aspect(), Config::screenRelations[0], Config::screenRelations[1],
                                  Config::cameraSizes[0], Config::cameraSizes[1]);
}
