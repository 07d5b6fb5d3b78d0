#include "foundation/pending.h"
#include "world/effects/effect.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/attached_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/projectile.h"

// clang-format off
