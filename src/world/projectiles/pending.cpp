#include "foundation/pending.h"
#include "world/effects/effect.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/attached_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/projectile.h"

// clang-format off
CProjectile* BuiltInProjectiles::LitanyOfCurses(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::Strength(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::ImprovedStrength(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::HowlOfPandemonium(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::Bladestorm(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::MissileOfPatience(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::VampiricTouch(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::PowerOfOne(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::ZezarsKiss(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::Embalming(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
