#include "foundation/pending.h"
#include "world/effects/effect.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/attached_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/projectile.h"

// clang-format off
CProjectile* BuiltInProjectiles::ChromaticOrb(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::Adder(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::LitanyOfCurses(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::SpeakWithDead(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::SwarmCurse(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::SwarmCurseArrow(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::IceKnife(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::Pacify(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::Strength(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::ForceMissile(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::ImprovedStrength(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::ShroudOfShadows(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::CloudKill(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::HowlOfPandemonium(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::Bladestorm(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::AbyssalFury(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::HoldUndead(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::MissileOfPatience(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::VelkasLaughter(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::AxOfVossmir(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::DesertHell(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::FireAndIce(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::ChainLightningStorm(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::StygianIceStorm(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::DeathBolt(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::VuzarFury(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::PowerWordBlind(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::GearworkCannon(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::CelestialHost(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::SpiritualHammer(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::CallLightning(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::VampiricTouch(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::PowerWordKill(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::GlobeOfInvulnerability(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::Conflagration(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::PowerOfOne(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::ZezarsKiss(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::Embalming(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
CProjectile* BuiltInProjectiles::RuneOfVossmir(const BuiltInRequest&) { NOT_YET_BUILT(); return {}; }
