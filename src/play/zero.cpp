/*
 * Readies a zero for a new spawn, leaving its position alone.
 */
#include "play/zero.h"

#include "data/config.h"

void Zero::Init() {
    health.SetInitialValue(Config::playInitialHealth);
    isInEndPoint = false;
    movesCount = 0;
}
