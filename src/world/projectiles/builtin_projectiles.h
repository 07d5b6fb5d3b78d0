// The projectile numbers that the factory builds in code rather than from the rule lists: a table of ranges of
// numbers, each with the maker of its kind and the constant arguments that its rows differ by.
//
// Should a maker give null, the factory falls back on the instant projectile, as for a number that nothing knows.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "res/res_ref.h"

class CGameAIBase;
class CProjectile;
struct CProjectileBAMFileFormat;
struct BuiltInProjectile;

// What a maker is given: the number asked for, whoever fires it (perhaps nobody), the caster's level, and its row.
struct BuiltInRequest {
    uint16_t id = 0;
    CGameAIBase* caster = nullptr;
    int32_t casterLevel = 0;
    const BuiltInProjectile* row = nullptr;
};

using BuiltInMaker = CProjectile* (*)(const BuiltInRequest& request);

struct BuiltInProjectile {
    uint16_t first = 0;
    uint16_t last = 0;
    BuiltInMaker make = nullptr;
    // The constructor's names and numbers, in the order of its parameters: what the rows of one kind differ by.
    std::array<const char*, 3> names = {};
    std::array<int32_t, 5> values = {};
    // Set after the maker: null leaves a sound as the kind made it, "" clears it.
    const char* fireSound = nullptr;
    const char* arrivalSound = nullptr;
    bool castHeight = false;  // it leaves its caster at cast height

    bool Holds(uint16_t id) const { return id >= first && id <= last; }
};

namespace BuiltInProjectiles {

// The row for a number; null for one that is not built in.
const BuiltInProjectile* Find(uint16_t id);
std::span<const BuiltInProjectile> Table();

// ---- The makers, one for each kind

CProjectile* Instant(const BuiltInRequest& request);
CProjectile* HealTransfer(const BuiltInRequest& request);
CProjectile* FireHands(const BuiltInRequest& request);
CProjectile* ChromaticOrb(const BuiltInRequest& request);
CProjectile* ConeOfCold(const BuiltInRequest& request);
CProjectile* Adder(const BuiltInRequest& request);
CProjectile* Ambiant(const BuiltInRequest& request);
CProjectile* SkyStrike(const BuiltInRequest& request);
CProjectile* MagicMissileMulti(const BuiltInRequest& request);
CProjectile* InvisibleTravelling(const BuiltInRequest& request);
CProjectile* LightningStorm(const BuiltInRequest& request);
CProjectile* ColorSpray(const BuiltInRequest& request);
CProjectile* TravelDoor(const BuiltInRequest& request);
CProjectile* SpellHit(const BuiltInRequest& request);
CProjectile* Mushroom(const BuiltInRequest& request);
CProjectile* Fall(const BuiltInRequest& request);
CProjectile* Scorcher(const BuiltInRequest& request);
CProjectile* LitanyOfCurses(const BuiltInRequest& request);
CProjectile* SpeakWithDead(const BuiltInRequest& request);
CProjectile* SkullMob(const BuiltInRequest& request);
CProjectile* SkullMobChunk(const BuiltInRequest& request);
CProjectile* SwarmCurse(const BuiltInRequest& request);
CProjectile* SwarmCurseArrow(const BuiltInRequest& request);
CProjectile* IceKnife(const BuiltInRequest& request);
CProjectile* Pacify(const BuiltInRequest& request);
CProjectile* Strength(const BuiltInRequest& request);
CProjectile* BallLightning(const BuiltInRequest& request);
CProjectile* BallLightningSphere(const BuiltInRequest& request);
CProjectile* ForceMissile(const BuiltInRequest& request);
CProjectile* ImprovedStrength(const BuiltInRequest& request);
CProjectile* ShroudOfShadows(const BuiltInRequest& request);
CProjectile* CloudKill(const BuiltInRequest& request);
CProjectile* HowlOfPandemonium(const BuiltInRequest& request);
CProjectile* Bladestorm(const BuiltInRequest& request);
CProjectile* ElysiumsFires(const BuiltInRequest& request);
CProjectile* AbyssalFury(const BuiltInRequest& request);
CProjectile* InstantAreaFade(const BuiltInRequest& request);
CProjectile* HoldUndead(const BuiltInRequest& request);
CProjectile* MissileOfPatience(const BuiltInRequest& request);
CProjectile* ElysiumsTears(const BuiltInRequest& request);
CProjectile* VelkasLaughter(const BuiltInRequest& request);
CProjectile* AxOfVossmir(const BuiltInRequest& request);
CProjectile* DesertHell(const BuiltInRequest& request);
CProjectile* FireAndIce(const BuiltInRequest& request);
CProjectile* ChainLightningStorm(const BuiltInRequest& request);
CProjectile* AreaProjectile(const BuiltInRequest& request);
CProjectile* StygianIceStorm(const BuiltInRequest& request);
CProjectile* MeteorStormBombardment(const BuiltInRequest& request);
CProjectile* DeathBolt(const BuiltInRequest& request);
CProjectile* VuzarFury(const BuiltInRequest& request);
CProjectile* PowerWordBlind(const BuiltInRequest& request);
CProjectile* GearworkCannon(const BuiltInRequest& request);
CProjectile* CelestialHost(const BuiltInRequest& request);
CProjectile* SpiritualHammer(const BuiltInRequest& request);
CProjectile* CallLightning(const BuiltInRequest& request);
CProjectile* VampiricTouch(const BuiltInRequest& request);
CProjectile* PowerWordKill(const BuiltInRequest& request);
CProjectile* GlobeOfInvulnerability(const BuiltInRequest& request);
CProjectile* RaiseDead(const BuiltInRequest& request);
CProjectile* Conflagration(const BuiltInRequest& request);
CProjectile* PowerOfOne(const BuiltInRequest& request);
CProjectile* ZezarsKiss(const BuiltInRequest& request);
CProjectile* Embalming(const BuiltInRequest& request);
CProjectile* RuneOfVossmir(const BuiltInRequest& request);
CProjectile* Blacksphere(const BuiltInRequest& request);

// ---- The kinds of projectile resources that are not plain BAM projectiles

CProjectile* SkyStrikeBAM(const CProjectileBAMFileFormat& record);
CProjectile* Multiple(uint16_t id, const CProjectileBAMFileFormat& record, CGameAIBase* caster);
CProjectile* NewScorcher(const CProjectileBAMFileFormat& record);
CProjectile* WobblingMissile(const CProjectileBAMFileFormat& record);
CProjectile* AreaFromResource(const CProjectileBAMFileFormat& record, CGameAIBase* caster, const CResRef& resource);

}  // namespace BuiltInProjectiles
