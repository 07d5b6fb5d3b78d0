// What a finished character is given beside its choices: its priest spells, its class's first weapon, the powers of the
// expansion and its class abilities; and what is taken from a character whose creation is given up.
#include "app/mivrel.h"
#include "foundation/engine_settings.h"
#include "net/transport/network.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_char_steps.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int32_t ENGINE_MODE_ORIGINAL = 1;  // the first game, whose characters start with their own weapons
constexpr int32_t SLOT_PROTAGONIST = 0;
constexpr int32_t XOTH_POWERS_FIRST_SET = 0;

// Whether the character is strong, wise and so on enough for the item.
bool MeetsItsMinimums(const CGameSprite& character, const CItem& item) {
    const CDerivedStats& stats = character.GetActiveStats();
    const auto at = [&](int16_t id) { return stats.GetAtOffset(id); };
    return at(CDerivedStats::OFFSET_STR) >= item.GetMinSTRRequired() &&
           at(CDerivedStats::OFFSET_STREXTRA) >= item.GetMinSTRBonusRequired() &&
           at(CDerivedStats::OFFSET_CHR) >= item.GetMinCHRRequired() &&
           at(CDerivedStats::OFFSET_CON) >= item.GetMinCONRequired() &&
           at(CDerivedStats::OFFSET_DEX) >= item.GetMinDEXRequired() &&
           at(CDerivedStats::OFFSET_INT) >= item.GetMinINTRequired() &&
           at(CDerivedStats::OFFSET_WIS) >= item.GetMinWISRequired();
}

bool PutInto(CGameSprite& character, int32_t slot, std::unique_ptr<CItem>& item) {
    if (slot == NO_SLOT || character.m_equipment.GetItem(slot)) return false;
    uint32_t refusal = 0;
    return Game().SwapItemPersonal(Game().GetCharacterPortraitNum(character.GetId()), slot, item, refusal,
                                   CZorGame::WHOLE_STACK, 0, &character);
}

// In hand when the character may wield it, else in the pack; a weapon that fits nowhere is not given.
void GiveStartWeapon(CGameSprite& character, const CResRef& name) {
    auto weapon = std::make_unique<CItem>(name);
    if (!weapon->Demand()) return;
    const CRuleTables& rules = Rules();
    if (MeetsItsMinimums(character, *weapon)) {
        const int32_t slot = rules.GetInventorySlotEquipmentOffsetFromType(SLOT_WEAPON, 0);
        if (PutInto(character, slot, weapon)) {
            character.SelectWeaponAbility(static_cast<uint8_t>(slot), 0, false, true);
            const std::vector<CButtonData> usages = character.GetItemUsages(slot, Item_ability_st::USAGE_WEAPON, -1);
            if (!usages.empty()) character.m_quickButtons.quickWeapons[0] = usages.front();
        }
        return;
    }
    const int32_t packSlots = rules.GetInventorySlotTotalCountFromType(SLOT_INVENTORY);
    for (int32_t i = 0; i < packSlots; ++i) {
        if (PutInto(character, rules.GetInventorySlotEquipmentOffsetFromType(SLOT_INVENTORY, i), weapon)) return;
    }
}

bool KeepsTheExpansionsPowers() {
    const CZorGame& game = Game();
    if (game.m_campaign.active)
        return Rules().Table(CRuleTables::CAMPAIGN).GetAtLong("KEEP_POWERS", game.m_campaign.name.View()) != 0;
    return CMivrel::ENGINE_MODE == ENGINE_MODE_ORIGINAL;
}

}  // namespace

void CScreenCreateChar::CompleteCharacterSkills(CGameSprite& character) {
    character.AddNewSpellsPriest();
    const bool keepsItems =
        (Game().GetMultiplayerSettings().m_nImportingOption & CMultiplayerSettings::IMPORT_ITEMS) != 0;
    if (InSession() && !keepsItems) RemoveItems(&character);

    if (CMivrel::ENGINE_MODE != ENGINE_MODE_ORIGINAL && m_nImportedHitPoints == 0) {
        const CResRef weapon = Rules().GetStartWeapon(character.GetAIType().m_nClass);
        if (weapon.IsValid() && weapon.View() != "*") GiveStartWeapon(character, weapon);
    }
    creation::RebuildStatistics(character);

    if (m_nCharacterSlot == SLOT_PROTAGONIST && KeepsTheExpansionsPowers())
        character.SetUpXothAbilities(XOTH_POWERS_FIRST_SET);

    const CDerivedStats levelless = creation::WithLevels(character.m_derivedStats, 0);
    character.RemoveNewSpecialAbilities(levelless);
    if (m_nKitClass == 0 || m_bFormerClassUsable) character.AddNewSpecialAbilities(levelless, true);
    character.Rest(true, true);
}

void CScreenCreateChar::OnResetSkills(CGameSprite* character) {
    if (m_nImportedHitPoints != 0) {
        // An imported character is put back as its file has it: the file's creature takes the place of this one,
        // which stays should the file no longer load.
        m_nImportedHitPoints = 0;
        OnResetSkills(character);
        ImportCharacter(m_sImportedFileName);
        UpdateMainPanel(creation::FindCharacter(m_nCharacterId));
        return;
    }
    if (character) {
        character->m_hpBonus = m_nSavedConBonus;
        m_pSavedHeader.reset();
        m_pSavedStats.reset();
        character->RemoveNewSpecialAbilities(creation::WithLevels(character->m_derivedStats, 0));
        character->RemoveAllSpellsMage();
        character->RemoveAllSpellsPriest();
        return;
    }
    m_pSavedHeader.reset();
    m_pSavedStats.reset();
}
