// What every way of casting a spell shares: the caster's level and its measure of durations, the effects that break
// its concealment, the triggers that tell the scripts around, and the end of the screen tint that a cast holds.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "foundation/string.h"

class CGameAIBase;
class CGameEffect;
class CGameObject;
class CGameSprite;
class CSpell;
struct Spell_ability_st;

namespace spellcast {

// An ability whose range is this reaches anywhere.
inline constexpr uint16_t UNLIMITED_RANGE = 0xFFFF;
// The spell header's flags.
inline constexpr uint32_t FLAG_HOSTILE = 0x400;
inline constexpr uint32_t FLAG_IGNORES_SIGHT = 0x800;
inline constexpr uint32_t FLAG_OUTDOORS_ONLY = 0x2000;
inline constexpr uint32_t FLAG_NEVER_FAILS = 0x4000;  // no failure roll and no surge
inline constexpr uint32_t FLAG_NEVER_SURGES = 0x8000;
inline constexpr uint32_t FLAG_NOT_IN_COMBAT = 0x10000;
inline constexpr uint32_t FLAG_AT_HIDDEN = 0x1000000;
inline constexpr uint32_t FLAG_WHILE_SILENCED = 0x2000000;
// The caster type of the spells of neither book that have a measure of durations of their own.
inline constexpr uint16_t CASTER_THIRD_KIND = 5;
// The ability's flags byte: without this bit, what the projectile delivers first raises the hit trigger.
inline constexpr uint8_t ABILITY_NO_HIT_TRIGGER = 0x04;

// The reasons for the automatic pause that casts give.
inline constexpr uint32_t PAUSE_TARGET_GONE = 0x20;
inline constexpr uint32_t PAUSE_ACTION_DONE = 0x40;
inline constexpr uint32_t PAUSE_SPELL_CAST = 0x200;

// These two show a creature outside the world, where no tick brings a projectile.
bool OnCharacterScreens();
// A creature casts at its own level, anything else at 1.
int16_t CasterLevelOf(const CGameAIBase& caster, const CSpell& spell);
// The ability that a caster of that level uses, or null when even the first asks for more.
const Spell_ability_st* AbilityFor(const CSpell& spell, int16_t level);
// The creature's percentage of the durations of the spells of that type; 100 for anything else.
int32_t DurationPercent(const CGameAIBase& caster, uint16_t casterType);
// Of an effect that lasts a time.
void ScaleDuration(CGameEffect& effect, int32_t percent);
// The campaign's rule of durations: a delayed effect keeps its duration, a creature's measure of durations lengthens
// it when `scale` asks, and the spells that last by level are set by the caster's.
void ApplyLevelDurations(CGameAIBase& caster, CGameEffect& effect, uint16_t casterType, int16_t level,
                         int32_t spellNumber, bool scale);
// The number of a spell as the campaign's forced casts give it: the book by the third letter, then its digits.
int32_t NumberInName(const CString& name);

// A permanent effect of that opcode, from the creature to itself.
void SendOwnEffect(CGameSprite& creature, uint16_t opcode);

// The cast trigger of the spell's book, from the caster with its selector, to everybody within its help range and to
// its area's script; with `toGame` also to the game's; and when `target` is given, TARGETEDBYSPELL to that.
void TellScripts(const CGameAIBase& caster, const CSpell& spell, bool toGame, const CGameObject* target);
// While the creature or the whole game plays a scene, a cast neither fails nor surges.
bool InCutScene(const CGameSprite& caster);
// Whether the spell may surge at all when this creature casts it.
bool MaySurge(const CGameSprite& caster, const CSpell& spell);
// When a surge is due, a chaos shield averts it, wears down and lets the cast go on; otherwise the surge takes the
// cast over, and the answer is true.
bool SurgeTakesOver(CGameSprite& caster, CSpell& spell, CGameAIBase* target, CPoint point);

// A screen tint that the caster's cast holds is let go.
void EndScreenTint(CGameAIBase& caster);
// The tint that runs in the caster's area is let go too, whoever's cast holds it.
void EndAreaScreenTint(CGameAIBase& caster);

}  // namespace spellcast
