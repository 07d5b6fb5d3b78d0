// Readying a spell or an ability from the action bar: the creature remembers the button, the pointer asks for the kind
// of target the ability wants, and what needs no target is ordered or cast at once. The target click that follows is
// the game's (magic_targets.cpp). Also the quick-spell buttons, filled from the book with the copies still ready.
#include <cstdlib>
#include <string>

#include "screens/world/button_array.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/spell.h"
#include "world/script/action.h"

namespace {

constexpr uint32_t AREA_NO_SPELLS_OR_ITEMS = 0x4;
constexpr uint8_t CURSOR_USE = 20;

// The ability's target types, as the spell file gives them.
enum TargetType : uint8_t {
    TARGET_CREATURE = 1,
    TARGET_CREATURE_OR_OBJECT = 3,
    TARGET_POINT = 4,
    TARGET_SELF = 5,
    TARGET_NONE = 6,
    TARGET_SELF_AT_ONCE = 7,
};

// The copies of the spell in the first book that has any (priest, then mage, then innate), and how many are ready.
struct Copies {
    bool found = false;
    uint8_t ready = 0;
};

template <size_t COUNT>
Copies CopiesIn(const std::array<SpellBookLevel, COUNT>& levels, const CResRef& spell) {
    Copies copies;
    for (const SpellBookLevel& level : levels) {
        for (const CCreatureFileMemorizedSpell& copy : level.memorized) {
            if (copy.m_spell != spell) continue;
            copies.found = true;
            if ((copy.m_flags & CCreatureFileMemorizedSpell::FLAG_READY) != 0) ++copies.ready;
        }
    }
    return copies;
}

Copies FindCopies(const SpellBook& book, const CResRef& spell) {
    Copies copies = CopiesIn(book.priest, spell);
    if (!copies.found) copies = CopiesIn(book.mage, spell);
    if (!copies.found) copies = CopiesIn(book.innate, spell);
    return copies;
}

// The last ability that a caster of that level may use; null when even the first asks for more.
const Spell_ability_st* AbilityFor(const CSpell& spell, int level) {
    const int index = spell.GetAbilityForLevel(std::max(1, level));
    return index < 0 ? nullptr : spell.GetAbility(index);
}

// The number that the campaign's multiple missiles know the readied spell by.
int32_t ReadiedSpellNumber(const CResRef& spell) {
    const std::string name(spell.View());
    const int32_t book = name.size() > 2 && name[2] == 'P' ? 1000 : name.size() > 2 && name[2] == 'W' ? 2000 : 3000;
    const std::string digits = name.size() > 4 ? name.substr(4, 3) : std::string();
    return book + static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10));
}

void ForgetLastClick() { Game().m_pointer.lastClick = {}; }

// As a player's order: it goes first, at the creature itself, and holds its scripts off for a while.
void OrderAtSelf(CGameSprite& creature, int16_t action) {
    CAIAction order(action);
    order.m_target = creature.GetAIType();
    order.m_sString1 = creature.m_quickUse.current.m_abilityId.m_resRef.GetResRefStr();
    creature.ClearActions(false);
    creature.m_quickUse.orderCountdown = SpriteQuickUse::ORDER_COUNTDOWN;
    creature.m_quickUse.groupTriggerId = -1;
    creature.AddAction(order);
    creature.m_bInterruptRequested = true;
}

// Cast at the creature with no casting time, and one copy spent for it.
void CastAtOnce(CGameSprite& creature) {
    const CResRef spell = creature.m_quickUse.current.m_abilityId.m_resRef;
    creature.FireSpell(spell, &creature, false, UINT32_MAX, nullptr, true, false);
    const CSpell file(spell);
    clearMemorizedFlag(creature, &file);
}

// What a spell that needs no target does once the pointer is back to normal.
void ActOnReadied(CGameSprite& creature, uint8_t targetType) {
    switch (targetType) {
        case TARGET_SELF:
            ForgetLastClick();
            OrderAtSelf(creature, CAIAction::SPELL);
            break;
        case TARGET_SELF_AT_ONCE:
            ForgetLastClick();
            CastAtOnce(creature);
            break;
        default: break;
    }
}

}  // namespace

void CGameSprite::InitQuickSpellData(const CResRef& spell, CButtonData& button) {
    if (!spell.IsValid()) return;
    const Copies copies = FindCopies(m_spellBook, spell);
    const CSpell file(spell);
    const Spell_ability_st* ability = AbilityFor(file, GetCasterLevel(&file, true));
    if (ability == nullptr) return;

    button.m_icon = ability->icon;
    button.m_nName = file.GetGenericName();
    button.m_nCount = copies.ready;
    button.m_bDisabled = !copies.found;
    CAbilityId& id = button.m_abilityId;
    id.m_nKind = CAbilityId::KIND_SPELL;
    id.m_resRef = spell;
    id.m_nTargetType = ability->targetType;
    id.m_nTargetCount = ability->targetCount;
    id.m_nToolTip = file.GetGenericName();
}

bool CGameSprite::ReadySpell(const CButtonData& button, bool readyOnly) {
    m_quickUse.current = button;
    const CGameArea* area = GetArea();
    if (area && (area->m_header.flags & AREA_NO_SPELLS_OR_ITEMS) != 0 && Game().IsPartyMember(GetId())) {
        FeedBack(FEEDBACK_NOSPELLSORITEMS);
        return false;
    }
    m_nMultiFireCount = 0;
    const bool needsTarget = ReadyCursor();
    if (!readyOnly && !needsTarget) ActOnReadied(*this, m_quickUse.current.m_abilityId.m_nTargetType);
    m_nReadiedSpellNumber = ReadiedSpellNumber(m_quickUse.current.m_abilityId.m_resRef);
    return needsTarget;
}

bool CGameSprite::ReadySpell(int16_t slot, bool readyOnly) {
    // The action bar offers only the slots there are.
    if (slot < 0 || static_cast<size_t>(slot) >= m_quickButtons.quickSpells.size()) return false;
    m_quickUse.current = m_quickButtons.quickSpells[slot];
    m_nMultiFireCount = 0;
    const bool needsTarget = ReadyCursor();
    if (!readyOnly && !needsTarget) ActOnReadied(*this, m_quickUse.current.m_abilityId.m_nTargetType);
    m_nReadiedSpellNumber = ReadiedSpellNumber(m_quickUse.current.m_abilityId.m_resRef);
    return needsTarget;
}

bool CGameSprite::ReadySpell(const CString& name) {
    const CResRef spell(name.View());
    const CSpell file(spell);
    const Spell_ability_st* ability = AbilityFor(file, GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_LEVEL1));
    // Nothing to aim: the readied button stays as it was.
    if (ability == nullptr) return false;

    m_nMultiFireCount = 0;
    CAbilityId& current = m_quickUse.current.m_abilityId;
    current.m_resRef = spell;
    current.m_nKind = CAbilityId::KIND_SPELL;
    current.m_nTargetType = ability->targetType;
    current.m_nTargetCount = ability->targetCount;

    const bool needsTarget = ReadyCursor();
    CZorGame& game = Game();
    const auto aim = [&](PointerMode mode) {
        // Over the parameter that ReadyCursor gave a pick of creatures or objects.
        game.SetState(mode, 0);
        game.SetIconIndex(CURSOR_USE);
        game.m_pointer.targetsLeft = ability->targetCount < 2 ? -1 : ability->targetCount;
    };
    switch (ability->targetType) {
        case TARGET_CREATURE:
        case TARGET_CREATURE_OR_OBJECT: aim(PointerMode::PickObject); break;
        case TARGET_POINT: aim(PointerMode::PickPoint); break;
        case TARGET_SELF:
            ForgetLastClick();
            game.EndPicking();
            OrderAtSelf(*this, CAIAction::SPELL);
            break;
        case TARGET_NONE: game.EndPicking(); break;
        case TARGET_SELF_AT_ONCE:
            ForgetLastClick();
            game.EndPicking();
            CastAtOnce(*this);
            break;
        default: break;
    }
    m_nReadiedSpellNumber = ReadiedSpellNumber(spell);
    return needsTarget;
}

bool CGameSprite::ReadyOffInternalList(const CButtonData& button, bool readyOnly) {
    m_quickUse.current = button;
    const bool needsTarget = ReadyCursor();
    if (readyOnly || needsTarget) return needsTarget;
    switch (button.m_abilityId.m_nKind) {
        case CAbilityId::KIND_FORCED_SPELL:
            ForgetLastClick();
            OrderAtSelf(*this, CAIAction::FORCESPELL);
            break;
        case CAbilityId::KIND_CAST_AT_ONCE:
            ForgetLastClick();
            CastAtOnce(*this);
            break;
        case CAbilityId::KIND_SPELL_NODEC:
            m_action.roundTicks = SpriteActionState::ROUND_RESTING;
            ForgetLastClick();
            OrderAtSelf(*this, CAIAction::SPELLNODEC);
            break;
        default: break;
    }
    return needsTarget;
}
