// Immunities, bounces, spell traps and forbidden items. What wears a protection down is the creature's handling of
// what its protections caught; here each protection only shows what is left of it.
#include "world/effects/opcodes/immunities.h"

#include <algorithm>

#include "foundation/engine_settings.h"
#include "net/messages/sound_messages.h"
#include "world/creature/sprite.h"
#include "world/effects/effect_list.h"
#include "world/effects/opcodes/combat_bonuses.h"
#include "world/game/globals.h"

namespace {

constexpr const char* PROTECTION_END_SOUND = "EFF_E02";

CDerivedStats& Rebuilt(CGameSprite* creature) { return creature->m_derivedStats; }

void ShowIcon(CGameSprite* creature, int32_t icon) {
    if (icon != NO_ICON) creature->AddPortraitIcon(icon);
}

// Only the opcode, the chance and the field that the match names take part in a match, so a plain effect serves as
// the template: none of the opcode's own behaviour comes with it.
CGameEffect EffectTemplate(int32_t opcode) {
    CGameEffect effect;
    effect.m_opcode = opcode;
    effect.m_probability1 = 100;
    effect.m_probability2 = 0;
    return effect;
}

CGameEffect OpcodeTemplate(int32_t opcode) {
    CGameEffect effect = EffectTemplate(opcode);
    effect.m_matchOpcode = true;
    return effect;
}

}  // namespace

// ---- Lists and tables

bool AddListedId(CGameSprite* creature, CIdList CDerivedStats::*list, int32_t id, int32_t icon) {
    (Rebuilt(creature).*list).push_back(id);
    ShowIcon(creature, icon);
    return true;
}

bool SetListedLevel(CGameSprite* creature, CImmunitiesSpellLevel CDerivedStats::*table, int32_t level, int32_t icon) {
    if (bool* entry = ElementAt(Rebuilt(creature).*table, level)) {
        *entry = true;
        ShowIcon(creature, icon);
    }
    return true;
}

bool WearLevelProtection(CGameEffect& effect, CGameSprite* creature,
                         CImmunitiesSpellLevelDecrementing CDerivedStats::*table, int32_t icon) {
    if (effect.m_param1 <= 0) {
        effect.m_done = true;
        return true;
    }
    if (CSpellLevelDecrementing* entry = ElementAt(Rebuilt(creature).*table, effect.m_param2)) {
        *entry = {.m_active = true, .m_remaining = effect.m_param1};
        ShowIcon(creature, icon);
    }
    return true;
}

bool WearListedProtection(CGameEffect& effect, CGameSprite* creature,
                          CImmunitiesSchoolAndSecondaryDecrementing CDerivedStats::*list, int32_t icon) {
    if (effect.m_param1 <= 0) {
        effect.m_done = true;
        return true;
    }
    (Rebuilt(creature).*list).push_back({.m_id = effect.m_param2, .m_remaining = effect.m_param1});
    ShowIcon(creature, icon);
    return true;
}

void PlayProtectionEndSound(CGameSprite* creature) {
    PostMessage(CMessagePlaySoundRef(CResRef(PROTECTION_END_SOUND), true, creature->GetId(), creature->GetId()));
}

// ---- Effects of an opcode

namespace {

// Outside the campaign, immunity to panic covers only the plain kind.
CGameEffect ImmunityTemplate(const CGameEffect& immunity) {
    if (immunity.m_param2 == OPCODE_PANIC && !IsCampaignMode()) {
        CGameEffect panic = EffectTemplate(OPCODE_PANIC);
        panic.m_matchParam2 = true;
        return panic;
    }
    return OpcodeTemplate(immunity.m_param2);
}

}  // namespace

bool CGameEffectImmunityToEffect::ApplyEffect(CGameSprite* creature) {
    Rebuilt(creature).m_immunityEffect.push_back(ImmunityTemplate(*this));
    return true;
}

void CGameEffectImmunityToEffect::OnRemove(CGameSprite* creature) {
    CImmunitiesEffect& list = Rebuilt(creature).m_immunityEffect;
    const CGameEffect like = OpcodeTemplate(m_param2);
    if (const auto found = std::ranges::find(list, like); found != list.end()) list.erase(found);
}

bool CGameEffectBounceEffect::ApplyEffect(CGameSprite* creature) {
    Rebuilt(creature).m_bounceEffect.push_back(OpcodeTemplate(m_param2));
    creature->AddPortraitIcon(ICON_BOUNCE);
    return true;
}

bool AddEffectImmunity(const CGameEffect& effect, CGameSprite* creature, Opcode opcode, TemplateField field) {
    CGameEffect like = EffectTemplate(opcode);
    switch (field) {
        case TemplateField::Param1:
            like.m_param1 = effect.m_param1;
            like.m_matchParam1 = true;
            break;
        case TemplateField::Param2:
            like.m_param2 = effect.m_param2;
            like.m_matchParam2 = true;
            break;
        case TemplateField::Resource:
            like.m_resource = effect.m_resource;
            like.m_matchResource = true;
            break;
    }
    Rebuilt(creature).m_immunityEffect.push_back(like);
    return true;
}

// ---- Spells by name

bool CGameEffectImmunitySpell::ApplyEffect(CGameSprite* creature) {
    Rebuilt(creature).m_immunitySpell.push_back({m_resource, m_param1 != 0 ? m_param1 : NO_MESSAGE, false});
    return true;
}

bool CGameEffectBounceSpell::ApplyEffect(CGameSprite* creature) {
    Rebuilt(creature).m_bounceSpell.push_back({m_resource, NO_MESSAGE, false});
    return true;
}

bool CGameEffectRemoveSpellImmunity::ApplyEffect(CGameSprite* creature) {
    const int32_t any = CGameEffectList::ANY_PARAM2;
    creature->m_equipedEffectList.RemoveAllOfType(creature, OPCODE_IMMUNITY_SPELL, any, m_resource);
    creature->m_timedEffectList.RemoveAllOfType(creature, OPCODE_IMMUNITY_SPELL, any, m_resource);
    m_done = true;
    return true;
}

// ---- Weapons and items

// Row 0 covers every weapon up to an enchantment.
bool CGameEffectImmuneToWeapon::ApplyEffect(CGameSprite* creature) {
    const CWeaponIdentification covered = m_param2 == 0
                                              ? CWeaponIdentification{.m_enchantment = static_cast<uint32_t>(m_param1)}
                                              : WeaponKindOf(m_param2);
    Rebuilt(creature).m_immunityWeapon.push_back(covered);
    return true;
}

bool CGameEffectRestrictEquipItem::ApplyEffect(CGameSprite* creature) {
    CDerivedStats& stats = Rebuilt(creature);
    CImmunitiesItemEquipList& list = m_param2 == 0 ? stats.m_unequippableItems : stats.m_unusableItems;
    list.push_back({.m_item = m_resource, .m_message = m_param1});
    return true;
}

bool CGameEffectRestrictEquipItemType::ApplyEffect(CGameSprite* creature) {
    CDerivedStats& stats = Rebuilt(creature);
    CImmunitiesItemTypeEquipList& list = m_param2 == 0 ? stats.m_unequippableItemTypes : stats.m_unusableItemTypes;
    list.push_back({.m_item = m_param1, .m_message = m_special});
    return true;
}
