// What a night's rest gives one creature back: no fatigue, its spells and innate abilities ready, and the charges of
// items that recharge by resting, in its own slots and in the bags it carries. Hit points and time are the party's
// rest to deal with.
#include <algorithm>

#include "net/messages/effect_messages.h"
#include "net/messages/game_messages.h"
#include "net/messages/sprite_update.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/store.h"
#include "world/script/object_ids.h"

namespace {

constexpr int32_t ICON_FATIGUED = 39;
constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;

CAbilityId SpellKey(const CResRef& spell) { return {.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = spell}; }

CAbilityId ItemKey(int16_t slot, int16_t ability) {
    return {.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = slot, .m_nAbility = ability};
}

// Only the first abilities have a count of their own in an item.
int RechargeableAbilities(int abilityCount) { return std::min(abilityCount, CItem::USAGE_COUNTS); }

// An item's abilities without an attack type are none, as CItem sees them.
bool Recharges(const Item_ability_st* ability) {
    return ability && ability->attackType != Item_ability_st::ATTACK_NONE &&
           (ability->flags & Item_ability_st::FLAG_RECHARGES) != 0;
}

// A sorcerer's book, or a shaman's, holds every known spell of a level as many times as the level allows.
void MemorizeEveryKnownSpell(CGameSprite& creature, SpellBookLevel& level,
                             const CCreatureFileMemorizedSpellLevel& limit) {
    for (const CCreatureFileMemorizedSpell& copy : level.memorized)
        creature.CheckQuickLists(SpellKey(copy.m_spell), -1, false);
    level.memorized.clear();
    for (const CCreatureFileKnownSpell& known : level.known) {
        for (int n = 0; n < limit.m_baseCount; ++n) {
            level.memorized.push_back({.m_spell = known.m_spell, .m_flags = READY});
            creature.CheckQuickLists(SpellKey(known.m_spell), +1, false);
        }
    }
    level.RecountCopies();
}

// Everybody else has the copies made ready in the order of the list, as far as the level allows.
void ReadyMemorizedCopies(CGameSprite& creature, SpellBookLevel& level, const CCreatureFileMemorizedSpellLevel& limit) {
    int readied = 0;
    for (CCreatureFileMemorizedSpell& copy : level.memorized) {
        if (readied < limit.m_baseCount) {
            copy.m_flags |= READY;
            ++readied;
            creature.CheckQuickLists(SpellKey(copy.m_spell), +1, false);
        } else {
            creature.CheckQuickLists(SpellKey(copy.m_spell), 0, false);
        }
    }
}

void RestoreSpells(CGameSprite& creature) {
    SpellBook& book = creature.m_spellBook;
    CDerivedStats& stats = creature.GetActiveStats();
    const uint8_t classId = creature.GetAIType().m_nClass;
    const bool sorcerer = classId == CAIObjectType::C_SORCERER;
    const bool shaman = classId == CAIObjectType::C_SHAMAN;

    if (sorcerer) {
        for (int level = 0; level < SpellBook::MAGE_LEVELS; ++level)
            MemorizeEveryKnownSpell(creature, book.mage[level], stats.m_mageSpellLevels[level]);
    }
    if (shaman) {
        for (int level = 0; level < SpellBook::PRIEST_LEVELS; ++level)
            MemorizeEveryKnownSpell(creature, book.priest[level], stats.m_priestSpellLevels[level]);
    }
    if (!sorcerer) {
        // A shaman's priest levels are whole already; walking them again would count each copy twice on its button.
        if (!shaman) {
            for (int level = 0; level < SpellBook::PRIEST_LEVELS; ++level)
                ReadyMemorizedCopies(creature, book.priest[level], stats.m_priestSpellLevels[level]);
        }
        for (int level = 0; level < SpellBook::MAGE_LEVELS; ++level)
            ReadyMemorizedCopies(creature, book.mage[level], stats.m_mageSpellLevels[level]);
    }
    for (CCreatureFileMemorizedSpell& copy : book.innate[0].memorized) {
        copy.m_flags |= READY;
        creature.CheckQuickLists(SpellKey(copy.m_spell), +1, false);
    }
}

// The items in a bag are kept as the bag's own store.
void RechargeBag(const CItem& bag) {
    CStore store(bag.GetResRef());
    if (store.GetHeader().type != StoreHeader::TYPE_CONTAINER) return;
    for (int32_t index = 0; index < store.GetNumEntries(); ++index) {
        CStoreFileItem& entry = *store.GetPointerToItem(index);
        const CResHelper<CResItem> file(entry.m_itemId);
        const CResItem& kind = file.DemandResOrBlank();
        for (int k = 0; k < RechargeableAbilities(kind.GetAbilityNo()); ++k) {
            if (const Item_ability_st* ability = kind.GetAbility(k); Recharges(ability))
                entry.m_usageCount[k] = ability->maxCharges;
        }
    }
    store.Marshal();
}

void RechargeItem(CGameSprite& creature, int16_t slot, CItem& item) {
    const bool quickItem = IsSlotOf(slot, SLOT_QUICK_ITEM);
    for (int k = 0; k < RechargeableAbilities(item.GetAbilityCount()); ++k) {
        const Item_ability_st* ability = item.GetAbility(k);
        if (!Recharges(ability)) continue;
        const int16_t ability16 = static_cast<int16_t>(k);
        if (!quickItem) {
            item.SetUsageCount(k, ability->maxCharges);
            continue;
        }
        const int32_t gained = int32_t{ability->maxCharges} - item.GetUsageCount(k);
        creature.CheckQuickLists(ItemKey(slot, ability16), static_cast<int16_t>(gained), false);
        item.SetUsageCount(k, ability->maxCharges);
        const int32_t button = IndexAmong(slot, SLOT_QUICK_ITEM);
        const auto usages = creature.GetItemUsages(slot, Item_ability_st::USAGE_ITEM, k);
        if (button >= 0 && button < static_cast<int32_t>(creature.m_quickButtons.quickItems.size()) && !usages.empty())
            creature.m_quickButtons.quickItems[button] = usages.front();
    }
}

void RechargeItems(CGameSprite& creature) {
    const int32_t slots = std::min<int32_t>(Rules().GetInventorySlotTotalCountFromType(SLOT_ALL),
                                            static_cast<int32_t>(creature.m_equipment.m_items.size()));
    for (int16_t slot = 0; slot < slots; ++slot) {
        CItem* item = creature.m_equipment.GetItem(slot);
        if (!item || IsSlotOf(slot, SLOT_FIST)) continue;
        if (item->GetItemType() == ITEM_BAG) RechargeBag(*item);
        RechargeItem(creature, slot, *item);
    }
}

}  // namespace

int16_t CGameSprite::Rest(bool restoreSpells, bool autosave) {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_FATIGUE);
    record.param2 = 1;
    record.timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
    PostMessage(CMessageAddEffect(CGameEffect::DecodeEffect(&record, GetPos(), GetId(), {-1, -1}, NO_OBJECT), GetId(),
                                  GetId()));
    RemovePortraitIcon(ICON_FATIGUED);
    m_baseStats.m_fatigue = 0;
    m_status.m_nTimeOfLastRest = GameTime();

    // The buttons count the copies ready to cast, so they start again from nothing only when the copies are made
    // ready again; without spells they keep what is still ready.
    if (restoreSpells) {
        for (CButtonData& button : m_quickButtons.quickSpells) button.m_nCount = 0;
        RestoreSpells(*this);
    }
    RechargeItems(*this);
    UpdateToolbar(255);

    if (IsControlledHere()) PostMessage(CMessageSpriteUpdate(this, GetId(), GetId()));
    if (restoreSpells && autosave && IsControlledHere() && GetId() == Game().GetProtagonist()) {
        const auto slot = Game().m_campaign.m_bExpansionPack ? CZorGame::SAVESLOT_AUTO_MHX : CZorGame::SAVESLOT_AUTO;
        PostMessage(CMessageSaveGame(static_cast<uint8_t>(slot), NO_OBJECT, NO_OBJECT));
    }
    return ACTION_DONE;
}
