// The opcodes that put an entry into one of the combat lists of the rebuilt statistics: bonuses to hit, to damage and
// to saves against a kind of creature, protection from a kind of creature, what a weapon counts as against a kind of
// opponent, and the critical entries. Each rebuild empties the lists, so an entry lasts exactly as long as its effect.
#pragma once

#include "world/creature/derived_stats.h"
#include "world/effects/effect.h"

// m_param2 picks one identifier of the type, which takes the low byte of m_param1; other values pick none.
CAIObjectType SelectCreatureKind(const CGameEffect& effect, const CAIObjectType& from);

// What a weapon is taken for, by row 1 to 11 of the table that the weapon opcodes share; any other row is all 0.
CWeaponIdentification WeaponKindOf(int32_t row);

class CGameEffectProtectionFromCreature final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectProtectionCircle final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// The amount is m_param3, which a special value fills the first time it finds it empty.
bool AddSelectiveBonus(CGameEffect& effect, CGameSprite* creature, CSelectiveBonusList CDerivedStats::*list);

template <CSelectiveBonusList CDerivedStats::*list>
class CGameEffectSelectiveBonus final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override { return AddSelectiveBonus(*this, creature, list); }
};

using CGameEffectSelectiveToHitBonus = CGameEffectSelectiveBonus<&CDerivedStats::m_toHitBonuses>;
using CGameEffectSelectiveDamageBonus = CGameEffectSelectiveBonus<&CDerivedStats::m_damageBonuses>;

// Either a bonus to the range of critical rolls, or a spell that a critical roll casts.
bool AddCriticalEntry(const CGameEffect& effect, CGameSprite* creature, CCriticalEntry::Kind kind, bool castsSpell);

template <CCriticalEntry::Kind kind, bool castsSpell>
class CGameEffectCriticalEntry final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override { return AddCriticalEntry(*this, creature, kind, castsSpell); }
};

using CGameEffectCriticalHitBonus = CGameEffectCriticalEntry<CCriticalEntry::HIT, false>;
using CGameEffectCriticalHitSpell = CGameEffectCriticalEntry<CCriticalEntry::HIT, true>;
using CGameEffectCriticalMissModifier = CGameEffectCriticalEntry<CCriticalEntry::MISS, false>;
using CGameEffectCriticalMissSpell = CGameEffectCriticalEntry<CCriticalEntry::MISS, true>;

class CGameEffectSelectiveEnchantmentBonus final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectOverrideWeaponType final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
