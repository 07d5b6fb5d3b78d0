// The opcodes that protect a creature: immunities to projectiles, opcodes, spells, schools, secondary types, spell
// levels and weapons, the bounces of the same, the protections that wear off with use (spell traps among them), and
// the items it may not equip or use. Each fills its list of the rebuilt statistics at every rebuild, so a protection
// lasts exactly as long as its effect; admission, equipping and item use read the lists. Near-copies are one class over
// their list, and each row below names its opcode's class.
#pragma once

#include "world/creature/derived_stats.h"
#include "world/effects/effect.h"

inline constexpr int32_t NO_ICON = -1;
inline constexpr int32_t ICON_BOUNCE = 67;
inline constexpr int32_t ICON_BOUNCE_LEVEL_DECREMENT = 65;
inline constexpr int32_t ICON_SPELL_TRAP = 117;
inline constexpr int32_t ICON_IMMUNITY_DECREMENT = 73;

// ---- Projectiles, schools and secondary types, by m_param2

bool AddListedId(CGameSprite* creature, CIdList CDerivedStats::*list, int32_t id, int32_t icon);

template <CIdList CDerivedStats::*list, int32_t icon = NO_ICON>
class CGameEffectListedId final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override { return AddListedId(creature, list, m_param2, icon); }
};

using CGameEffectImmunityToProjectile = CGameEffectListedId<&CDerivedStats::m_immunityProjectile>;
using CGameEffectBounceProjectile = CGameEffectListedId<&CDerivedStats::m_bounceProjectile>;
using CGameEffectImmunitySchool = CGameEffectListedId<&CDerivedStats::m_immunitySchool>;
using CGameEffectImmunitySecondaryType = CGameEffectListedId<&CDerivedStats::m_immunitySecondary>;
using CGameEffectBounceSchool = CGameEffectListedId<&CDerivedStats::m_bounceSchool, ICON_BOUNCE>;
using CGameEffectBounceSecondaryType = CGameEffectListedId<&CDerivedStats::m_bounceSecondary, ICON_BOUNCE>;

// ---- Spell levels, by m_param1

bool SetListedLevel(CGameSprite* creature, CImmunitiesSpellLevel CDerivedStats::*table, int32_t level, int32_t icon);

template <CImmunitiesSpellLevel CDerivedStats::*table, int32_t icon = NO_ICON>
class CGameEffectListedLevel final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override { return SetListedLevel(creature, table, m_param1, icon); }
};

using CGameEffectImmunityToSpellLevel = CGameEffectListedLevel<&CDerivedStats::m_immunityLevel>;
using CGameEffectBounceLevel = CGameEffectListedLevel<&CDerivedStats::m_bounceLevel, ICON_BOUNCE>;

// ---- Protections that wear off: m_param1 is what is left, which the creature's bounce handling lowers, and the
// effect ends once nothing is left. The level ones take their level from m_param2.

bool WearLevelProtection(CGameEffect& effect, CGameSprite* creature,
                         CImmunitiesSpellLevelDecrementing CDerivedStats::*table, int32_t icon);
bool WearListedProtection(CGameEffect& effect, CGameSprite* creature,
                          CImmunitiesSchoolAndSecondaryDecrementing CDerivedStats::*list, int32_t icon);
// The sound of a worn protection's end, at the creature.
void PlayProtectionEndSound(CGameSprite* creature);

template <CImmunitiesSpellLevelDecrementing CDerivedStats::*table, int32_t icon, bool soundAtEnd>
class CGameEffectWornLevel final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override { return WearLevelProtection(*this, creature, table, icon); }
    void OnRemove(CGameSprite* creature) override {
        if constexpr (soundAtEnd) PlayProtectionEndSound(creature);
    }
};

using CGameEffectBounceLevelDecrement =
    CGameEffectWornLevel<&CDerivedStats::m_bounceLevelDecrement, ICON_BOUNCE_LEVEL_DECREMENT, true>;
using CGameEffectImmunityLevelDecrement =
    CGameEffectWornLevel<&CDerivedStats::m_immunityLevelDecrement, ICON_BOUNCE, true>;
using CGameEffectSpellTrapLevelDecrement =
    CGameEffectWornLevel<&CDerivedStats::m_spellTrapLevel, ICON_SPELL_TRAP, false>;

template <CImmunitiesSchoolAndSecondaryDecrementing CDerivedStats::*list, int32_t icon>
class CGameEffectWornEntry final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override { return WearListedProtection(*this, creature, list, icon); }
};

using CGameEffectImmunitySchoolDecrement =
    CGameEffectWornEntry<&CDerivedStats::m_immunitySchoolDecrement, ICON_IMMUNITY_DECREMENT>;
using CGameEffectImmunitySecondaryTypeDecrement =
    CGameEffectWornEntry<&CDerivedStats::m_immunitySecondaryDecrement, ICON_IMMUNITY_DECREMENT>;
using CGameEffectBounceSchoolDecrement = CGameEffectWornEntry<&CDerivedStats::m_bounceSchoolDecrement, ICON_BOUNCE>;
using CGameEffectBounceSecondaryTypeDecrement =
    CGameEffectWornEntry<&CDerivedStats::m_bounceSecondaryDecrement, ICON_BOUNCE>;

// ---- Effects of an opcode, by a template that matches the opcode alone or one field more

class CGameEffectImmunityToEffect final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
    // The immunity ends at once, not at the next rebuild.
    void OnRemove(CGameSprite* creature) override;
};

class CGameEffectBounceEffect final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Which field of this effect the template of the opcode takes, and is matched by.
enum class TemplateField : uint8_t { Param1, Param2, Resource };

bool AddEffectImmunity(const CGameEffect& effect, CGameSprite* creature, Opcode opcode, TemplateField field);

template <Opcode opcode, TemplateField field>
class CGameEffectImmunityToOpcode final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override { return AddEffectImmunity(*this, creature, opcode, field); }
};

using CGameEffectImmunityToPortraitIcon = CGameEffectImmunityToOpcode<OPCODE_PORTRAIT_ICON, TemplateField::Param2>;
using CGameEffectImmunityToDisplayString = CGameEffectImmunityToOpcode<OPCODE_DISPLAY_STRING, TemplateField::Param1>;
using CGameEffectImmunityToVisualEffect = CGameEffectImmunityToOpcode<OPCODE_VISUAL_EFFECT, TemplateField::Resource>;

// ---- Spells by name

class CGameEffectImmunitySpell final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

class CGameEffectBounceSpell final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Takes away the immunities to one spell, from both lists, and ends.
class CGameEffectRemoveSpellImmunity final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// ---- Weapons and items

class CGameEffectImmuneToWeapon final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// An item by name that may not be equipped; with m_param2, one of a second list that nothing reads.
class CGameEffectRestrictEquipItem final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};

// Items of a type that may not be equipped; with m_param2, that may not be used.
class CGameEffectRestrictEquipItemType final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override;
};
