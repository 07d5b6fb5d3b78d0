// The inventory screen as an engine: whom it shows, whether this player may change that character, the pause that it
// holds over a single-player game, its error line and sounds, and the return of the carried item on leaving.
#include "screens/ingame/inventory_screen.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "net/messages/item_messages.h"
#include "res/tlk_table.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "sound/sound.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

namespace {

constexpr const char* MENU_POPUP = "POPUP_INFO";

constexpr uint32_t STRREF_PAUSED = 0xF00000 + 443;
constexpr uint32_t STRREF_ITEM_RETURNED = 0xF00000 + 966;
constexpr uint32_t STRREF_SPELL_NOT_LEARNED = 0xF00000 + 1087;
constexpr uint32_t STRREF_SPELL_LEARNED = 0xF00000 + 1091;
constexpr const char* SOUND_SPELL_LEARNED = "GAM_44";
constexpr const char* SOUND_SPELL_NOT_LEARNED = "EFF_M10";
// The levels of the mage's book.
constexpr int MAGE_LEVELS = 9;

// The channel of a string's own sound, and the first of the characters' voices.
constexpr int STRING_SOUND_CHANNEL = 0;
constexpr int FIRST_VOICE_CHANNEL = 8;
// The button of a disabling effect that bars the inventory.
constexpr size_t INVENTORY_BUTTON = 15;
constexpr int32_t NEW_SLOT = 0x7FFF;

void PlayOnce(const CResRef& name, int channel, bool steady) {
    if (!name.IsValid()) return;
    CSound sound;
    sound.SetResRef(name);
    if (steady) {
        sound.SetPitchVariance(0);
        sound.SetVolumeVariance(0);
    }
    sound.SetChannel(channel);
    sound.SetFireForget(true);
    sound.Play();
}

CGameSprite* PartyMember(int32_t portrait) { return FindObject<CGameSprite>(Game().GetCharacterId(portrait)); }

// Every player closes the gaps that were left in the pile.
void CompressEverywhere(int32_t pile) { PostMessage(CMessageContainerAddItem({}, NEW_SLOT, true, pile, pile)); }

}  // namespace

CScreenInventory::CScreenInventory() : CScreenFrame(Screen::Inventory) {}

// ---- Life

void CScreenInventory::EngineActivated() {
    if (IsCampaignMode()) {
        Game().UseCachedZorureziFactionFlags(true);
        Game().CacheZorureziFactionFlags();
    }
    CheckMultiPlayerViewable();
    if (!InSession()) {
        PauseWorld();
        if (!m_bWasPaused) SetErrorString(STRREF_PAUSED, 0xFF);
    }
    if (m_bItemReturned) {
        SetErrorString(STRREF_ITEM_RETURNED, 0xFFFFFF);
        m_bItemReturned = false;
    }
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    m_nGroundPageStart = 0;
    m_groundPilesFetched.fill(false);
    uiPush(Menu());
}

void CScreenInventory::EngineDeactivated() {
    if (IsCampaignMode()) Game().UseCachedZorureziFactionFlags(false);
    CScreenFrame::EngineDeactivated();
}

void CScreenInventory::OnLButtonDown(CPoint point) {
    m_ptLastPointer = point;
    CScreenFrame::OnLButtonDown(point);
}

void CScreenInventory::OnLButtonUp(CPoint point) {
    m_ptLastPointer = point;
    CScreenFrame::OnLButtonUp(point);
}

void CScreenInventory::UnPauseGame() {
    if (InSession() || Options().m_nDifficultyMultiplier < 0) return;
    SetErrorString(STRREF_PAUSED, 0xFF);
}

void CScreenInventory::EngineGameInit() {
    m_nSelectedCharacter = 0;
    m_pTempItem.reset();
    m_nTempItemOriginalCharacter = NO_CHARACTER;
    m_nTempItemOriginalButton = NO_SLOT;
    m_nDelayedCheck = 0;
    m_pendingSpell = CResRef();
    m_bItemReturned = false;
    m_nPauseWarning = static_cast<uint8_t>(TQGetPrivateProfileInt("Game Options", OPTION_PAUSE_WARNING, 0));
}

void CScreenInventory::TimerAsynchronousUpdate() {
    WorldScreen().AsynchronousUpdate(false);
    if (m_nDelayedCheck > 0) {
        --m_nDelayedCheck;
    } else if (m_nDelayedCheck == 0) {
        RunDelayedCheck();
    }
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    g_pTavoshMivrel->GetObjectCursor()->CursorUpdate();
}

// Whether the copied spell is in the book now, or why it was not copied. A spell that does not load, or that has no
// level of the book, is told of by no popup at all.
void CScreenInventory::RunDelayedCheck() {
    CGameSprite* character = GetShownCharacter();
    if (character && !m_bStatsOnly) {
        const CSpell spell(m_pendingSpell);
        const int level = spell.Demand() ? spell.GetLevel() : 0;
        if (level >= 1 && level <= MAGE_LEVELS) {
            uint32_t text = m_nCopyFailedMessage;
            const char* sound = SOUND_SPELL_NOT_LEARNED;
            if (!m_bCopyFailed) {
                bool known = false;
                for (int index = 0;
                     const CCreatureFileKnownSpell* entry = character->GetKnownSpellMage(level - 1, index); ++index) {
                    if (entry->m_spell == m_pendingSpell) known = true;
                }
                text = known ? STRREF_SPELL_LEARNED : STRREF_SPELL_NOT_LEARNED;
                sound = known ? SOUND_SPELL_LEARNED : SOUND_SPELL_NOT_LEARNED;
            }
            PlayGUISound(sound);
            LuaSetGlobal("TEXT_popup_info", text);
            uiPush(MENU_POPUP);
        }
    }
    m_bStatsOnly = false;
    if (character) character->UpdateLuaStats();
    m_nDelayedCheck = -1;
}

void CScreenInventory::DelayLearnSpellCheck(const CResRef& spell) {
    m_pendingSpell = spell;
    m_nDelayedCheck = 1;
}

void CScreenInventory::CancelLearnSpellCheck() {
    m_pendingSpell = CResRef();
    m_nDelayedCheck = 0;
}

void CScreenInventory::DelayStatChange() {
    m_pendingSpell = CResRef();
    m_nDelayedCheck = 1;
    m_bStatsOnly = true;
}

// ---- Whom it shows

void CScreenInventory::OnPortraitLClick(uint32_t portrait) {
    if (!InParty(portrait)) portrait = 0;
    CGameSprite* character = PartyMember(static_cast<int32_t>(portrait));
    if (!character) return;
    m_nSelectedCharacter = static_cast<int32_t>(portrait);
    CheckMultiPlayerViewable();
    m_nGroundPageStart = 0;
    UpdateCursorShape(CZorCursor::CURSOR_ARROW);
    LuaSetGlobal("id", character->GetId());
    SetErrorString(UINT32_MAX, 0xFFFFFF);
    character->UpdateLuaStats();
}

void CScreenInventory::UpdateContainerStatus(int32_t /*containerId*/, int16_t /*slot*/) { RefreshShown(); }

void CScreenInventory::UpdateLua() {
    CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine();
    if (!active || !HasGameObject()) return;
    CGameSprite* character = PartyMember(active->GetSelectedCharacter());
    if (!character) return;
    character->UpdatePortraitOVK();
    character->UpdateLuaStats();
}

void CScreenInventory::RefreshShown() {
    CGameSprite* character = GetShownCharacter();
    if (!character) return;
    character->UpdatePortraitOVK();
    character->UpdateLuaStats();
}

bool CScreenInventory::CheckMultiPlayerViewable() {
    m_bViewable = false;
    const CGameSprite* character = GetShownCharacter();
    if (!character || !character->Orderable(true) || character->GetActiveStats().m_disabledButtons[INVENTORY_BUTTON])
        return false;
    m_bViewable = true;
    if (InSession() && character->GetRemoteId().playerId != LocalPlayerId()) {
        m_bViewable = IsSessionHost() || Game().GetLocalPermissions().GetSinglePermission(CGamePermission::LEADER);
    }
    return m_bViewable;
}

bool CScreenInventory::IsCharacterInRange(int16_t portrait) const {
    if (m_nTempItemOriginalCharacter == NO_CHARACTER) return true;
    const CGameSprite* origin = PartyMember(m_nTempItemOriginalCharacter);
    const CGameSprite* target = PartyMember(portrait);
    if (!origin || !target || !origin->GetArea() || !target->GetArea()) return false;
    if (target->GetActiveStats().HasState(STATE_DEAD)) return false;
    if (origin->GetArea()->m_resRef != target->GetArea()->m_resRef) return false;
    // The vertical distance counts four thirds, as the view is foreshortened.
    const int64_t dx = origin->GetPos().x - target->GetPos().x;
    const int64_t dy = origin->GetPos().y - target->GetPos().y;
    return dx * dx + (16 * dy * dy) / 9 <= RANGE_SWAPITEM;
}

bool CScreenInventory::IsCharacterDead(int16_t portrait) const {
    const CGameSprite* member = PartyMember(portrait);
    return member && member->GetActiveStats().HasState(STATE_DEAD);
}

bool CScreenInventory::IsSpriteOrderable() const {
    const CGameSprite* character = GetShownCharacter();
    return character && character->Orderable(false);
}

// ---- The error line and the sounds

void CScreenInventory::SetErrorString(uint32_t strref, uint32_t /*color*/) {
    STR_RES text;
    if (strref != UINT32_MAX) TalkTable().Fetch(strref, text);
    LuaSetGlobal("TEXT_inventoryError", text.text.View());
    PlayOnce(text.sound, STRING_SOUND_CHANNEL, false);
}

void CScreenInventory::SetErrorString2(uint32_t strref, const CString& sound, uint32_t /*color*/) {
    STR_RES text;
    if (strref != UINT32_MAX) TalkTable().Fetch(strref, text);
    LuaSetGlobal("TEXT_inventoryError", text.text.View());
    if (!sound.IsEmpty()) PlayOnce(CResRef(sound.View()), FIRST_VOICE_CHANNEL + GetShownPortrait(), true);
}

void CScreenInventory::SetItemCompareString(const CString& text, uint32_t /*color*/) {
    LuaSetGlobal("TEXT_inventoryError", text.View());
}

// ---- Leaving with an item in hand

void CScreenInventory::CancelEngine() {
    if (m_pTempItem) {
        const int32_t shown = m_nSelectedCharacter;
        m_nSelectedCharacter = m_nTempItemOriginalCharacter;
        const auto handEmpty = [&] { return m_pTempItem == nullptr; };

        // Back into the slot it came from, while that is still empty.
        CItem* there = nullptr;
        uint32_t name = UINT32_MAX;
        CResRef icon, resRef;
        uint16_t count = 0;
        MapButtonIdToItemInfo(m_nTempItemOriginalButton, there, name, icon, resRef, count);
        if (!there) SwapSlot(m_nTempItemOriginalButton, false, WHOLE_STACK, true);
        // Else into the first empty place of the pack.
        if (!handEmpty()) {
            const int32_t free = FindFreePersonalSlotOfType(SLOT_INVENTORY);
            CItem* item = nullptr;
            if (free != NO_SLOT) MapButtonIdToItemInfo(free, item, name, icon, resRef, count);
            if (free != NO_SLOT && !item) SwapSlot(free, false, WHOLE_STACK, true);
        }
        // Else onto the ground at the member's feet.
        if (!handEmpty()) {
            const int32_t pile = FetchGroundPile(static_cast<int16_t>(m_nSelectedCharacter), true);
            uint32_t error = UINT32_MAX;
            if (pile != NO_OBJECT && Game().SwapItemGround(pile, NEW_SLOT, m_pTempItem, error, WHOLE_STACK, 0))
                CompressEverywhere(pile);
        }
        // Nothing is ever thrown away, which would destroy the player's item, or another that it displaced, for want of
        // room: failing all, it stays in hand for the next visit, and goes with the saved game.

        if (handEmpty()) {
            m_bItemReturned = true;
            m_nTempItemOriginalCharacter = NO_CHARACTER;
            m_nTempItemOriginalButton = NO_SLOT;
        } else if (!PartyMember(m_nTempItemOriginalCharacter)) {
            m_nTempItemOriginalCharacter = NO_CHARACTER;
            m_nTempItemOriginalButton = NO_SLOT;
        }
        m_nSelectedCharacter = shown;
    }
    FlushGroundPiles();
}

// ---- The sounds of items changing hands

namespace {

using E = CTavoshEngine;

struct ItemSounds {
    const char* drop;
    const char* take;
};
#define ITEM_SOUNDS(NAME) \
    ItemSounds { E::RESREF_SOUND_EQUIP_DROP_##NAME, E::RESREF_SOUND_EQUIP_TAKE_##NAME }

// The sounds of an item type; the second pair is the campaign's, where it has its own.
struct TypeSounds {
    std::initializer_list<uint16_t> types;
    ItemSounds sounds;
    std::optional<ItemSounds> campaign;
};
const TypeSounds TYPE_SOUNDS[] = {
    {{ITEM_AMULET}, ITEM_SOUNDS(AMULET), {}},
    {{ITEM_BELT}, ITEM_SOUNDS(BELT), {}},
    {{ITEM_BOOTS}, ITEM_SOUNDS(BOOTS), {}},
    {{ITEM_ARROW, ITEM_BOLT}, ITEM_SOUNDS(ARROWS), {}},
    {{ITEM_GAUNTLETS, ITEM_BRACER}, ITEM_SOUNDS(GLOVES), ITEM_SOUNDS(LEATHER_OSTRAVELLE)},
    {{ITEM_HELMET}, ITEM_SOUNDS(HELMET), {}},
    {{ITEM_KEY}, ITEM_SOUNDS(KEY), ITEM_SOUNDS(KEY_OSTRAVELLE)},
    {{ITEM_POTION}, ITEM_SOUNDS(POTION), ITEM_SOUNDS(POTION_OSTRAVELLE)},
    {{ITEM_RING}, ITEM_SOUNDS(RING), {}},
    {{ITEM_SCROLL, ITEM_BOOK}, ITEM_SOUNDS(SCROLL), {}},
    {{ITEM_SHIELD}, ITEM_SOUNDS(SHIELD), {}},
    {{ITEM_BULLET}, ITEM_SOUNDS(SLINGAMMO), {}},
    {{ITEM_BOW}, ITEM_SOUNDS(BOW), {}},
    {{ITEM_DAGGER}, ITEM_SOUNDS(DAGGER), ITEM_SOUNDS(DAGGER_OSTRAVELLE)},
    {{ITEM_MACE}, ITEM_SOUNDS(MACE), {}},
    {{ITEM_SLING}, ITEM_SOUNDS(SLING), {}},
    {{ITEM_SHORT_SWORD}, ITEM_SOUNDS(SMALLSWORD), {}},
    {{ITEM_LONG_SWORD}, ITEM_SOUNDS(LARGESWORD), {}},
    {{ITEM_HAMMER}, ITEM_SOUNDS(WARHAMMER), {}},
    {{ITEM_MORNING_STAR}, ITEM_SOUNDS(MORNINGSTAR), {}},
    {{ITEM_FLAIL}, ITEM_SOUNDS(FLAIL), {}},
    {{ITEM_AXE}, ITEM_SOUNDS(AXE), {}},
    {{ITEM_STAFF}, ITEM_SOUNDS(STAFF), {}},
    {{ITEM_CROSSBOW}, ITEM_SOUNDS(XBOW), ITEM_SOUNDS(XBOW_OSTRAVELLE)},
    {{ITEM_SPEAR}, ITEM_SOUNDS(SPEAR), {}},
    {{ITEM_POLEARM}, ITEM_SOUNDS(HALBERD), {}},
    {{ITEM_CLOAK}, ITEM_SOUNDS(CLOAK), {}},
    {{ITEM_COIN}, ITEM_SOUNDS(GOLD), ITEM_SOUNDS(GOLD_OSTRAVELLE)},
    {{ITEM_GEM}, ITEM_SOUNDS(GEM), ITEM_SOUNDS(GEM_OSTRAVELLE)},
    {{ITEM_WAND}, ITEM_SOUNDS(WAND), ITEM_SOUNDS(WAND_OSTRAVELLE)},
    {{ITEM_TATTOO}, ITEM_SOUNDS(TATTOO), {}},
    {{ITEM_LENS}, ITEM_SOUNDS(LENS), {}},
    {{ITEM_EYE}, ITEM_SOUNDS(ORGAN), {}},
    {{ITEM_EARRING}, ITEM_SOUNDS(METAL_SM), {}},
    {{ITEM_TEETH}, ITEM_SOUNDS(BONE), {}},
    {{ITEM_WRISTBAND}, ITEM_SOUNDS(BRACELET), {}},
};
#undef ITEM_SOUNDS

ItemSounds GenericSounds() {
    return IsCampaignMode() ? ItemSounds{E::RESREF_SOUND_EQUIP_DROP_GENERIC_OSTRAVELLE,
                                         E::RESREF_SOUND_EQUIP_TAKE_GENERIC_OSTRAVELLE}
                            : ItemSounds{E::RESREF_SOUND_EQUIP_DROP_GENERIC, E::RESREF_SOUND_EQUIP_TAKE_GENERIC};
}

// Armour sounds by what it is made of, which the second letter of its look says is armour at all.
ItemSounds ArmorSounds(const CItem& item) {
    const uint16_t look = item.GetAnimationType();
    const char first = static_cast<char>(look >> 8);
    const char second = static_cast<char>(look & 0xFF);
    if (second == 'W' || second == 'w') return {E::RESREF_SOUND_EQUIP_DROP_CLOAK, E::RESREF_SOUND_EQUIP_TAKE_CLOAK};
    if (second != 'A' && second != 'a') return GenericSounds();
    switch (first) {
        case '2': return {E::RESREF_SOUND_EQUIP_DROP_LEATHERARMOR, E::RESREF_SOUND_EQUIP_TAKE_LEATHERARMOR};
        case '3': return {E::RESREF_SOUND_EQUIP_DROP_CHAINARMOR, E::RESREF_SOUND_EQUIP_TAKE_CHAINARMOR};
        case '4': return {E::RESREF_SOUND_EQUIP_DROP_PLATEARMOR, E::RESREF_SOUND_EQUIP_TAKE_PLATEARMOR};
        default: return GenericSounds();
    }
}

ItemSounds SoundsOf(const CItem& item) {
    const uint16_t type = item.GetItemType();
    if (type == ITEM_ARMOR) return ArmorSounds(item);
    for (const TypeSounds& row : TYPE_SOUNDS) {
        if (std::ranges::find(row.types, type) == row.types.end()) continue;
        return IsCampaignMode() && row.campaign ? *row.campaign : row.sounds;
    }
    return GenericSounds();
}

}  // namespace

void CScreenInventory::PlaySwapSound(const CItem* put, const CItem* taken) {
    const CItem* item = put ? put : taken;
    if (!item) return;
    // The rules may name the item's own sound; "0" leaves it to its type.
    CResRef sound = put ? Rules().GetItemDropSound(*put) : Rules().GetItemTakeSound(*taken);
    if (sound == "0") sound = put ? SoundsOf(*put).drop : SoundsOf(*taken).take;
    PlayGUISound(sound);
}
