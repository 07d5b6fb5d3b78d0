// The quick buttons that stand for a creature's weapons and quick items, as the inventory fills them from the items'
// usages, the choice of an item's ability, a note copied into the journal, and an item's ability applied to a creature.
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/messages/effect_messages.h"
#include "net/messages/message_handler.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/world/button_array.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/journal.h"
#include "world/rules/rule_tables.h"
#include "world/script/object_type.h"

namespace {

constexpr uint32_t STRREF_NOTE_COPIED = 0xF00000 + 1123;
constexpr uint32_t STRREF_NO_CHARGES = 0xF00000 + 133;
constexpr uint8_t USAGE_WEAPON = 1;
constexpr uint8_t USAGE_ITEM = 3;
constexpr int32_t ALL_ABILITIES = -1;
// The depletion of an ability that may not be used once its charges are spent.
constexpr uint16_t DEPLETED_UNUSABLE = 3;

int32_t IndexOf(EquipmentSlotTypes type, int32_t buttonId) {
    const auto slots = Rules().GetInventorySlots(type);
    const auto found = std::ranges::find(slots, buttonId, &InventorySlot::buttonId);
    return found == slots.end() ? NO_SLOT : static_cast<int32_t>(found - slots.begin());
}

CGameSprite* ActiveSelected() {
    CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine();
    return active ? FindObject<CGameSprite>(Game().GetCharacterId(active->GetSelectedCharacter())) : nullptr;
}

}  // namespace

void CScreenInventory::LoadQuickWeapon(CGameSprite& character, int32_t index, int32_t slot, int32_t ability) {
    const std::vector<CButtonData> usages = character.GetItemUsages(slot, USAGE_WEAPON, ability);
    auto& buttons = character.m_quickButtons.quickWeapons;
    if (usages.empty() || index < 0 || index >= static_cast<int32_t>(buttons.size())) return;
    buttons[index] = usages.front();
}

void CScreenInventory::LoadQuickItem(CGameSprite& character, int32_t index, int32_t slot, int32_t ability) {
    const std::vector<CButtonData> usages = character.GetItemUsages(slot, USAGE_ITEM, ability);
    auto& buttons = character.m_quickButtons.quickItems;
    if (usages.empty() || index < 0 || index >= static_cast<int32_t>(buttons.size())) return;
    const CButtonData& first = usages.front();
    buttons[index] = first.m_nCount != 0 || first.m_bShowCount ? first : CButtonData{};
}

void CScreenInventory::SelectItemAbility(int32_t ability, int32_t ammunitionSlot, int32_t buttonId) {
    CGameSprite* character = ActiveSelected();
    if (!character) return;
    const int32_t slot = MapButtonIdToInventoryId(buttonId, false);
    if (ability >= 0) {
        if (const int32_t weapon = IndexOf(SLOT_WEAPON, buttonId); weapon != NO_SLOT) {
            // A launcher's choice is the ammunition it shoots.
            const CItem* item = character->m_equipment.GetItem(slot);
            const Item_ability_st* first = item && item->Demand() ? item->GetAbility(0) : nullptr;
            if (first && first->attackType == Item_ability_st::ATTACK_LAUNCHER) {
                character->SelectWeaponAbility(static_cast<uint8_t>(ammunitionSlot), 0, true, true);
            } else {
                character->SelectWeaponAbility(static_cast<uint8_t>(slot), static_cast<uint8_t>(ability), true, true);
            }
            LoadQuickWeapon(*character, weapon, slot, ability);
        } else if (const int32_t quick = IndexOf(SLOT_QUICK_ITEM, buttonId); quick != NO_SLOT) {
            LoadQuickItem(*character, quick, slot, ability);
        }
    }
    Game().GetButtonArray().UpdateState();
    character->UpdatePortraitOVK();
    character->UpdateLuaStats();
}

std::vector<CButtonData> CScreenInventory::GetAbilitiesList(int32_t buttonId) {
    const CGameSprite* character = GetShownCharacter();
    if (!character) return {};
    const int32_t slot = Rules().GetInventorySlotEquipmentOffsetFromButtonID(buttonId);
    if (IndexOf(SLOT_WEAPON, buttonId) != NO_SLOT) return character->GetItemUsages(slot, USAGE_WEAPON, ALL_ABILITIES);
    if (IndexOf(SLOT_QUICK_ITEM, buttonId) != NO_SLOT) return character->GetItemUsages(slot, USAGE_ITEM, ALL_ABILITIES);
    return {};
}

void CScreenInventory::CopyNote(int32_t buttonId) {
    CItem* item = nullptr;
    uint32_t name = UINT32_MAX;
    CResRef icon, resRef;
    uint16_t count = 0;
    MapButtonIdToItemInfo(buttonId, item, name, icon, resRef, count);
    if (item && item->GetItemType() == ITEM_SCROLL) Game().GetJournal().AddEntry(item->GetDescription(), 0);
    LuaSetGlobal("TEXT_popup_info", STRREF_NOTE_COPIED);
    uiPush("POPUP_INFO");
}

void CScreenInventory::SpendCharge(CItem& item) {
    // An item with no count left has none to give; the count must not wrap to a full one.
    const uint16_t left = item.GetUsageCount(0);
    if (left > 0) item.SetUsageCount(0, static_cast<uint16_t>(left - 1));
}

bool CScreenInventory::IsDrained(const CItem& item) {
    const Item_ability_st* ability = item.GetAbility(0);
    return ability && ability->depletion == DEPLETED_UNUSABLE && item.GetUsageCount(0) == 0 && ability->maxCharges != 0;
}

void CScreenInventory::DeliverAbilityEffects(CGameSprite& target, const CItem& item, int32_t ability,
                                             uint8_t specific) {
    using Effect = CGameEffect;
    const int32_t id = target.GetId();
    for (int index = 0; std::unique_ptr<Effect> effect = item.GetAbilityEffect(ability, index, &target); ++index) {
        effect->m_sourceId = effect->m_sourceTargetId = id;
        effect->m_sourcePoint = effect->m_targetPoint = target.GetPos();
        CGameArea* area = target.GetArea();
        const auto toArea = [&](bool skipParty, std::optional<uint8_t> only, const CGameObject* excluded) {
            effect->m_resistFlags |= Effect::RESIST_AREA_DELIVERY;
            if (area) area->ApplyEffect(*effect, skipParty, only, excluded);
        };
        switch (effect->m_targetType) {
            case Effect::TARGET_PARTY:
                effect->m_resistFlags |= Effect::RESIST_AREA_DELIVERY;
                target.ApplyEffectToParty(*effect);
                break;
            case Effect::TARGET_AREA: toArea(false, std::nullopt, nullptr); break;
            case Effect::TARGET_AREA_BUT_PARTY: toArea(true, std::nullopt, nullptr); break;
            case Effect::TARGET_OWN_SIDE:
                if (Game().IsPartyMember(id)) {
                    effect->m_resistFlags |= Effect::RESIST_AREA_DELIVERY;
                    target.ApplyEffectToParty(*effect);
                } else {
                    toArea(false, specific, nullptr);
                }
                break;
            case Effect::TARGET_OWN_KIND: toArea(false, specific, nullptr); break;
            case Effect::TARGET_AREA_BUT_CREATURE: toArea(false, std::nullopt, &target); break;
            case Effect::TARGET_CREATURE:
            case Effect::TARGET_BY_PROJECTILE:
            case Effect::TARGET_PROJECTILE_OR_CREATURE: {
                effect->m_resistFlags |= Effect::RESIST_IGNORE_MAGIC_RESISTANCE;
                CMessageAddEffect message(std::move(effect), id, id);
                // The campaign's items work on their user at once.
                if (IsCampaignMode()) {
                    g_pTavoshMivrel->GetMessageHandler()->RunImmediately(
                        std::make_unique<CMessageAddEffect>(std::move(message)));
                } else {
                    PostMessage(std::move(message));
                }
                break;
            }
            default: break;  // reaches no one
        }
    }
}

void CScreenInventory::ApplyItemOnSprite(int16_t slot, int32_t targetId, int16_t ability, const CAIObjectType& type,
                                         CItem& item) {
    CGameSprite* target = FindObject<CGameSprite>(targetId);
    if (!target) return;
    const Item_ability_st* record = item.GetAbility(ability);
    if (record && record->maxCharges != 0 && record->depletion == DEPLETED_UNUSABLE && item.GetUsageCount(0) == 0) {
        SetErrorString(STRREF_NO_CHARGES);
        return;
    }
    // The effects of the use asked for: the first ability's in their place would do what another use does.
    DeliverAbilityEffects(*target, item, ability, type.m_nSpecific);
    SpendCharge(item);
    target->CheckIfUsedUp(slot, 0);
    target->ProcessEffectList(true);
    DelayStatChange();
    if (record && record->maxCharges != 0) {
        CAbilityId used;
        used.m_nKind = CAbilityId::KIND_ITEM;
        used.m_nSlot = slot;
        used.m_nAbility = 0;
        target->CheckQuickLists(used, -1, false);
        target->UpdateToolbar(255);
    }
}
