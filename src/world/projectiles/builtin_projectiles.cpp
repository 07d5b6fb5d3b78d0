#include "world/projectiles/builtin_projectiles.h"

#include <algorithm>

#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/objects/game_object.h"
#include "world/projectiles/projectile.h"
#include "world/rules/spell.h"

namespace BuiltInProjectiles {
namespace {

constexpr const char* SILENT = "";  // a sound that is cleared after making
constexpr int32_t RANGE_PALETTE = 1;
constexpr int32_t FLIGHT = CGameObject::LIST_FLIGHT;
constexpr int32_t BACK = CGameObject::LIST_BACK;

// Ascending and without overlap, so that a number finds its row by bisection.
constexpr BuiltInProjectile TABLE[] = {
    {1, 1, Instant},
    {22, 22, FireHands, {}, {}, "TRA_30", SILENT, true},
    {24, 24, ChromaticOrb},
    {25, 25, ConeOfCold, {}, {}, "TRA_08", SILENT, true},
    {26, 26, ConeOfCold, {}, {0, 67}, "EFF_M20", SILENT, true},  // with that colour range set
    {39, 39, Adder},
    {45, 45, Ambiant, {"Spsmkjet", "", ""}, {8, 0}, SILENT, SILENT},
    {66, 66, SkyStrike, {"HLYMITE", ""}, {255, 1, 30}, SILENT, SILENT},
    {67, 67, SkyStrike, {"FlmStrk", ""}, {255, 0, 30}, SILENT, SILENT},
    // One to eleven missiles: the number less the first value.
    {68, 78, MagicMissileMulti, {}, {67, RANGE_PALETTE}, "TRA_22", SILENT, true},
    {79, 79, InvisibleTravelling},
    // One to eleven bolts, the same way.
    {81, 91, LightningStorm, {}, {80, RANGE_PALETTE}},
    {97, 97, ColorSpray, {}, {}, "TRA_05", SILENT, true},
    {110, 110, TravelDoor, {"SPDimDr", "", ""}, {0, 0}, "EFF_M09", SILENT},
    {119, 119, SpellHit, {"SHAir", "", ""}, {8, 0}, SILENT, SILENT},
    {120, 120, SpellHit, {"SHEarth", "", ""}, {8, 0}, SILENT, SILENT},
    {121, 121, SpellHit, {"SHWater", "", ""}, {8, 0}, SILENT, SILENT},
    // Air, earth and water in turn, each with its palettes 1 to 7.
    {122, 142, SpellHit, {"SHAir", "SHEarth", "SHWater"}, {8, 0}, SILENT, SILENT},
    {143, 143, Mushroom, {}, {0, 67}, SILENT, SILENT},
    {144, 144, Mushroom, {}, {0, 65}, SILENT, SILENT},
    {145, 145, Mushroom, {}, {0, 69}, SILENT, SILENT},
    {146, 146, SkyStrike, {"FlmStrk", ""}, {255, 0, 30}, SILENT, SILENT},
    {147, 147, SkyStrike, {"HLYMITE", ""}, {255, 1, 30}, SILENT, SILENT},
    {148, 148, SpellHit, {"SHAir", "", "SHAir7"}, {8, 0}, SILENT, SILENT},
    // The sideways step of the fall.
    {189, 189, Fall, {"ACOWG1"}, {10}, "AMB_E42A", "AMB_E42A", true},
    {191, 191, Scorcher, {"spscoric"}, {}, "TRA_08", SILENT, true},
    // With the last value as the tint of its cell.
    {195, 195, SkyStrike, {"HLYMITE", ""}, {255, 1, 30, 0xFF}, "EFF_M10", SILENT},
    {196, 196, SpellHit, {"SHAREA", "", ""}, {8, 0}, SILENT, SILENT},
    {197, 197, SpellHit, {"SHAREA", "", "SHAREA1"}, {8, 0}, SILENT, SILENT},
    {198, 198, SpellHit, {"SHAREA", "", ""}, {8, 0}, SILENT, SILENT},
    {199, 199, SpellHit, {"SHAREA", "", "SHAREA3"}, {8, 0}, SILENT, SILENT},
    {200, 200, SpellHit, {"SHAREA", "", "SHAREA4"}, {8, 0}, SILENT, SILENT},
    {201, 201, SpellHit, {"SHAREA", "", "SHAREA5"}, {8, 0}, SILENT, SILENT},
    {202, 202, SpellHit, {"SHAREA", "", "SHAREA6"}, {8, 0}, SILENT, SILENT},
    {203, 203, SpellHit, {"SHAREA", "", "SHAREA2"}, {8, 0}, SILENT, SILENT},
    {204, 204, LitanyOfCurses},
    {205, 205, SpeakWithDead},
    {216, 216, SkullMob},
    {217, 217, SkullMobChunk},
    {218, 218, SwarmCurse, {"S030SWPR"}},
    {219, 219, SwarmCurseArrow, {"S030SWPR"}},
    {221, 221, IceKnife, {"S025PROJ"}, {1}},
    {222, 222, Pacify},
    {223, 223, Strength},
    {224, 224, BallLightning},
    {225, 225, BallLightningSphere},
    {226, 226, HealTransfer},
    {227, 227, ForceMissile, {"S045FMSL"}, {1, 16, 1}},  // and the caster's level
    {228, 228, ImprovedStrength},
    {229, 229, ShroudOfShadows, {"S048CRTR"}},
    {230, 230, CloudKill},
    {231, 231, HowlOfPandemonium, {"S055PSKL"}},
    {232, 232, Bladestorm, {"S057BACK"}},
    {233, 233, ElysiumsFires, {}, {255, 128, 0}},
    {234, 234, AbyssalFury},
    // The fades: name, two values and the draw list, then the explosion range and the delay.
    {235, 235, InstantAreaFade, {"S213HRHD"}, {64, 0, FLIGHT, 360, 15}},
    {236, 236, InstantAreaFade, {"S215KNOC"}, {64, 0, FLIGHT, 180, 15}},
    {237, 237, HoldUndead, {"S037HOLD"}, {FLIGHT}},
    {238, 238, MissileOfPatience},
    {239, 239, ElysiumsTears, {}, {32, 32, 255}},
    {240, 240, VelkasLaughter},
    {241, 241, AxOfVossmir, {"S031AXST"}},
    {242, 242, SkyStrike, {"SPHOLYMT", "EFF_P78"}, {255, 1, 30}, SILENT, SILENT},
    {243, 243, ConeOfCold},  // from its caster
    {244, 244, DesertHell, {"S055DSRT"}},
    {245, 245, FireAndIce},
    {246, 246, ChainLightningStorm},
    // The area projectiles: name, then the explosion range.
    {247, 247, AreaProjectile, {""}, {400}, SILENT, SILENT},
    {248, 248, StygianIceStorm, {"S075WDSH"}},
    {249, 249, MeteorStormBombardment},
    {250, 250, DeathBolt, {"S083BOLT"}},
    {251, 251, VuzarFury},
    {252, 252, PowerWordBlind, {"S085PWBD"}},
    {253, 253, GearworkCannon, {"S087BLST"}},
    {254, 254, CelestialHost},
    {255, 255, SkyStrike, {"SPgenHLa", ""}, {255, 1, 29}, SILENT, SILENT},
    {256, 257, AreaProjectile, {"TRAVEL"}, {600}},
    {259, 259, InstantAreaFade, {"S015HWAV"}, {64, 0, BACK, 480, 0}},
    {260, 260, SpiritualHammer, {"SP24SPHM"}},
    {261, 261, CallLightning, {"SP31CLLT"}},
    {263, 263, VampiricTouch},
    {264, 264, InstantAreaFade, {""}, {64, 0, FLIGHT, 720, 0}},
    {265, 265, PowerWordKill, {"S099BLAD"}},
    {266, 266, GlobeOfInvulnerability, {"S062GLOB"}},
    {268, 268, RaiseDead, {"SP62RDED"}},
    {269, 269, InstantAreaFade, {""}, {64, 0, FLIGHT, 360, 0}},
    {270, 270, Conflagration, {"S092CONF"}},
    {278, 278, InstantAreaFade, {"S213HRHD"}, {64, 0, FLIGHT, 360, 15}},
    {279, 279, ChromaticOrb, {}, {3}},  // the first argument for a creature caster
    {280, 280, ElysiumsTears, {}, {240, 147, 16}},
    {281, 281, ForceMissile, {"FRBLGREN"}, {1, 1, 0, -1}},
    {287, 287, PowerOfOne},
    {288, 288, ZezarsKiss},
    {289, 289, Embalming},
    {300, 300, RuneOfVossmir, {"S914RUNE"}},
    {301, 301, Blacksphere, {"S041WAVE"}, {2, 100, BACK}},
};

}  // namespace

std::span<const BuiltInProjectile> Table() { return TABLE; }

const BuiltInProjectile* Find(uint16_t id) {
    const auto* row =
        std::lower_bound(std::begin(TABLE), std::end(TABLE), id,
                         [](const BuiltInProjectile& entry, uint16_t wanted) { return entry.last < wanted; });
    return row != std::end(TABLE) && row->Holds(id) ? row : nullptr;
}

CProjectile* Instant(const BuiltInRequest&) { return new CProjectileInstant(); }

// An instant projectile that carries a transfer of health from the target to its caster.
CProjectile* HealTransfer(const BuiltInRequest& request) {
    constexpr int32_t LEVEL_BONUS = 2;
    constexpr int32_t TRANSFER_MODE = 2;
    Item_effect_st fields;
    fields.opcode = OPCODE_HEAL_TRANSFER;
    fields.targetType = CGameEffect::TARGET_BY_PROJECTILE;
    fields.param1 = request.casterLevel + LEVEL_BONUS;
    fields.timing = CGameEffect::EFFECTTYPE_PERMANENT;
    fields.special = TRANSFER_MODE;
    const CGameAIBase* caster = request.caster;
    std::unique_ptr<CGameEffect> effect =
        CGameEffect::Create(fields, caster ? caster->GetPos() : CPoint{0, 0}, caster ? caster->GetId() : NO_OBJECT);
    const auto* creature = ObjectAs<CGameSprite>(caster);
    if (effect && creature && creature->m_action.spell) effect->m_sourceRes = creature->m_action.spell->GetResRef();

    auto* projectile = new CProjectileInstant();
    projectile->AddEffect(std::move(effect));
    return projectile;
}

}  // namespace BuiltInProjectiles
