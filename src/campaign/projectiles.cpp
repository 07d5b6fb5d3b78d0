// What the campaign's rules ask of projectiles.
#include "campaign/ostravelle.h"

bool COstravelle::IsProjectileTypeTrap(uint16_t type) {
    constexpr uint16_t TRAP = 270;
    constexpr uint16_t FIRST_TRAP_OF_RUN = 290;
    constexpr uint16_t LAST_TRAP_OF_RUN = 298;
    return type == TRAP || (type >= FIRST_TRAP_OF_RUN && type <= LAST_TRAP_OF_RUN);
}
