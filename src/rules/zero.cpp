#include "rules/zero.h"

#include "rules/config.h"

void Zero::Init() {
    health.SetInitialValue(Config::playInitialHealth);
    isInEndPoint = false;
    movesCount = 0;
}
