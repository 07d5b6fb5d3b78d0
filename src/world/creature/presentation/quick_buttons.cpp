// What the action bar's choosers offer of a creature: its memorised spells, the abilities of the items it can use from
// the bar, and its innate abilities. Copies of one spell share a button that counts those still ready.
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/spell.h"

namespace {

constexpr uint16_t KIND_SPELLS = 2;
constexpr uint16_t KIND_ITEMS = 3;
constexpr uint16_t KIND_ABILITIES = 4;

constexpr uint16_t COPY_READY = CCreatureFileMemorizedSpell::FLAG_READY;
constexpr uint16_t COPY_OFF_THE_BAR = 0x2;

// The one mage spell that the bar shows and never lets the player cast, under a name of its own.
constexpr const char* SPELL_NEVER_FROM_THE_BAR = "SPWI110";
constexpr uint32_t NAME_NEVER_FROM_THE_BAR = 11555;

// A spell offered by its book: where its abilities stand, which caster level counts, and which disabling bars it.
struct SpellSource {
    SpellBook::Kind book;
    bool kitBonus;
    uint8_t location;
    CDerivedStats::SpellType barredBy;
};
constexpr SpellSource PRIEST_SPELLS = {SpellBook::PRIEST, true, Spell_ability_st::LOCATION_SPELL,
                                       CDerivedStats::SPELLS_DIVINE};
constexpr SpellSource MAGE_SPELLS = {SpellBook::MAGE, false, Spell_ability_st::LOCATION_SPELL,
                                     CDerivedStats::SPELLS_ARCANE};
constexpr SpellSource INNATE_ABILITIES = {SpellBook::INNATE, true, Spell_ability_st::LOCATION_INNATE,
                                          CDerivedStats::SPELLS_INNATE};

// The last ability, walking from the first, that the caster's level reaches; null when the first asks for more.
const Spell_ability_st* AbilityAtLevel(const CSpell& spell, int casterLevel) {
    const Spell_ability_st* chosen = nullptr;
    for (int k = 0; k < spell.GetAbilityCount(); ++k) {
        const Spell_ability_st* ability = spell.GetAbility(k);
        if (!ability || ability->minCasterLevel > casterLevel) break;
        chosen = ability;
    }
    return chosen;
}

CButtonData* FindSpellButton(CGameButtonList& list, const CResRef& spell) {
    for (CButtonData& button : list.entries) {
        if (button.m_abilityId.m_nKind == CAbilityId::KIND_SPELL && button.m_abilityId.m_resRef == spell)
            return &button;
    }
    return nullptr;
}

// A scroll's learning is for the spell book, not for the bar.
bool TeachesASpell(const CItem& item, int ability) {
    const std::unique_ptr<CGameEffect> first = item.GetAbilityEffect(ability, 0, nullptr);
    return first && first->m_opcode == OPCODE_LEARN_SPELL;
}

bool UsableFromTheBar(const CItem& item, int index, const Item_ability_st& ability) {
    if (item.GetItemType() == ITEM_SCROLL && TeachesASpell(item, index)) return false;
    if ((ability.identification & Item_ability_st::ONLY_IDENTIFIED) != 0 && !item.IsIdentified()) return false;
    if ((ability.identification & Item_ability_st::ONLY_UNIDENTIFIED) != 0 && item.IsIdentified()) return false;
    return ability.usage == Item_ability_st::USAGE_ITEM;
}

// Every slot but the pack's, and the quick slots only where they keep buttons of their own.
void AddItemButtons(const CGameSprite& creature, bool firstOnly, CGameButtonList& list) {
    const bool quickSlotsApart = Options().m_bStupidQuickItemStuff != 0;
    const CItem* offHand = nullptr;
    for (const InventorySlot& slot : SlotsOf(SLOT_SHIELD)) {
        if ((offHand = creature.m_equipment.GetItem(slot.offset)) != nullptr) break;
    }

    const int32_t slots = Rules().GetInventorySlotTotalCountFromType(SLOT_ALL);
    for (int16_t slot = 0; slot < slots; ++slot) {
        if (IsSlotOf(slot, SLOT_INVENTORY) || (quickSlotsApart && IsSlotOf(slot, SLOT_QUICK_ITEM))) continue;
        const CItem* item = creature.m_equipment.GetItem(slot);
        if (!item) continue;
        const bool twoHanded = (item->GetFlagsFile() & ItemHeader::FLAG_TWO_HANDED) != 0;
        if (twoHanded && offHand && !creature.DisableOffhand(offHand->GetItemType())) continue;

        for (int16_t k = 0; k < item->GetAbilityCount(); ++k) {
            const Item_ability_st* ability = item->GetAbility(k);
            if (!ability || !UsableFromTheBar(*item, k, *ability)) continue;
            // What a launcher cannot shoot, or is itself, stays empty.
            CButtonData button;
            creature.InitQuickItemData(slot, k, button);
            if (button.m_abilityId.m_nKind != CAbilityId::KIND_ITEM) continue;
            list.entries.push_back(button);
            if (firstOnly) return;
        }
    }
}

// One button for each spell of the copies that the bar may show, counting the ready ones. False once `firstOnly` has
// its button.
bool AddSpellButtons(const CGameSprite& creature, const SpellSource& source, bool firstOnly, CGameButtonList& list) {
    const bool barred = creature.GetActiveStats().m_disabledSpellTypes[source.barredBy];
    const SpellBook& book = creature.m_spellBook;
    const auto levels = source.book == SpellBook::PRIEST ? std::span<const SpellBookLevel>(book.priest)
                        : source.book == SpellBook::MAGE ? std::span<const SpellBookLevel>(book.mage)
                                                         : std::span<const SpellBookLevel>(book.innate);
    for (const SpellBookLevel& level : levels) {
        for (const CCreatureFileMemorizedSpell& copy : level.memorized) {
            if ((copy.m_flags & COPY_OFF_THE_BAR) != 0) continue;
            const bool ready = (copy.m_flags & COPY_READY) != 0;
            // An innate ability that has been used offers nothing until it comes back.
            if (source.book == SpellBook::INNATE && !ready) continue;
            const CSpell spell(copy.m_spell);
            const int casterLevel = std::max<int>(1, creature.GetCasterLevel(&spell, source.kitBonus));
            const Spell_ability_st* ability = AbilityAtLevel(spell, casterLevel);
            if (!ability) continue;

            const bool neverCast = source.book == SpellBook::MAGE && copy.m_spell == CResRef(SPELL_NEVER_FROM_THE_BAR);
            if (CButtonData* shared = FindSpellButton(list, copy.m_spell)) {
                if (!ready) continue;
                ++shared->m_nCount;
                shared->m_bDisabled = barred || neverCast;
                continue;
            }
            if (ability->location != source.location) continue;

            const uint32_t name = neverCast ? NAME_NEVER_FROM_THE_BAR : spell.GetGenericName();
            CButtonData button = {.m_icon = ability->icon,
                                  .m_nName = name,
                                  .m_nCount = static_cast<int16_t>(ready ? 1 : 0),
                                  .m_abilityId = {.m_nKind = CAbilityId::KIND_SPELL,
                                                  .m_resRef = copy.m_spell,
                                                  .m_nTargetType = ability->targetType,
                                                  .m_nTargetCount = ability->targetCount,
                                                  .m_nToolTip = name},
                                  .m_bDisabled = !ready || barred || neverCast};
            list.entries.push_back(button);
            if (firstOnly) return false;
        }
    }
    return true;
}

}  // namespace

CGameButtonList CGameSprite::GetQuickButtons(uint16_t kind, bool firstOnly) {
    CGameButtonList list;
    switch (kind) {
        case KIND_ITEMS: AddItemButtons(*this, firstOnly, list); break;
        case KIND_SPELLS:
            if (AddSpellButtons(*this, PRIEST_SPELLS, firstOnly, list))
                AddSpellButtons(*this, MAGE_SPELLS, firstOnly, list);
            break;
        case KIND_ABILITIES: AddSpellButtons(*this, INNATE_ABILITIES, firstOnly, list); break;
        default: break;
    }
    return list;
}
