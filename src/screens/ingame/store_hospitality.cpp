// A tavern's drinks and rumours, a temple's donations and an inn's rooms, where the party rests.
#include <algorithm>
#include <limits>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "foundation/random.h"
#include "screens/ingame/store_screen.h"
#include "world/creature/sprite.h"
#include "world/dialog/dialog_sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/rules/store.h"
#include "world/rules/timer_world.h"

namespace {

constexpr uint32_t ENGINE_STRING = 0xF00000;
constexpr uint32_t STRREF_DRINK_GOLD = ENGINE_STRING + 865;
constexpr uint32_t STRREF_ROOM_GOLD = ENGINE_STRING + 868;
constexpr uint32_t STRREF_TOO_DRUNK = ENGINE_STRING + 1032;
constexpr uint32_t STRREF_DONATION_THANKS = ENGINE_STRING + 957;
constexpr uint32_t STRREF_DONATION_NOTED = ENGINE_STRING + 958;
constexpr uint32_t STRREF_REST_QUESTION = ENGINE_STRING + 927;
constexpr uint32_t STRREF_RESTED = ENGINE_STRING + 1154;
constexpr const char* SOUND_DRINK = "ITE_02";
constexpr const char* SOUND_DONATION = "ACT_03";
constexpr const char* PARAGRAPH = "\n\n";

struct Room {
    uint32_t availableBit;
    int32_t hitPoints;  // each rest period
    uint32_t text;      // engine string
};
constexpr Room ROOMS[CScreenStore::NUM_ROOMTYPES] = {{0x1, 1, 445}, {0x2, 2, 430}, {0x4, 3, 439}, {0x8, 4, 454}};

const Room* RoomOf(int64_t type) {
    return type >= CScreenStore::ROOMTYPE_PEASANT && type <= CScreenStore::ROOMTYPE_ROYAL ? &ROOMS[type - 1] : nullptr;
}

int32_t RoomHitPoints(const Room& room) { return IsCampaignMode() ? room.hitPoints * 10 : room.hitPoints; }

uint32_t PartyGold() { return Game().m_party.gold; }

int32_t Roll100() { return Rand() % 100 + 1; }

CString StoreText(const char* field) { return LuaGetGlobal<CString>(FormatString("store.%s", field).View()); }

void SetStoreText(const char* field, const CString& text) { LuaTable::OpenGlobal("store").Set(field, text.View()); }

// A rumour of the dialogue, for the character, from where `position` stands; empty when there is none.
CString FetchRumor(const CResRef& dialogue, CGameSprite& character, int32_t& position) {
    CGameDialogSprite talk;
    STR_RES rumour;
    return talk.FetchRumor(dialogue, &character, position, rumour) ? rumour.text + PARAGRAPH : CString();
}

}  // namespace

// ---- Drinks

void CScreenStore::UpdateBuyDrinksPanel() {
    if (!m_pStore) return;
    const bool usable = IsSelectedUsable();
    const StoreHeader& header = m_pStore->GetHeader();
    const LuaStackGuard guard;
    LuaTable store = LuaTable::OpenGlobal("store");
    store.Set("qualityIcon", FormatString("TVRNQUL%d", (header.flags >> 9) & 3).View());
    LuaTable drinks = store.NewTable("drinks");
    const bool inRange = IsCharacterInRange(static_cast<int16_t>(m_nSelectedCharacter));
    for (int32_t index = 0; const StoreDrink* drink = m_pStore->GetDrink(index); ++index) {
        LuaTable entry = drinks.AppendTable();
        if (!inRange) continue;
        entry.Set("name", FetchString(drink->name).View());
        entry.Set("value", drink->price);
        entry.Set("valid", usable ? 1 : 0);
    }
}

void CScreenStore::OnBuyDrinkButtonClick(int32_t index) {
    if (!m_pStore || !IsCharacterInRange(static_cast<int16_t>(m_nSelectedCharacter))) return;
    const StoreDrink* drink = m_pStore->GetDrink(index);
    if (!drink) return;
    CString text = StoreText("drinkText");

    if (PartyGold() < drink->price) {
        LuaCall("popupInfo", STRREF_DRINK_GOLD);
    } else {
        CGameSprite* character = SelectedCharacter();
        if (!character) return;
        const IntoxicationInfo limits = Rules().GetIntoxicationInfo(
            static_cast<uint8_t>(character->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_CON)));
        uint8_t& intoxication = character->m_baseStats.m_intoxication;
        if (intoxication < limits.cap) {
            PlayGUISound(SOUND_DRINK);
            // Held at the byte's top: wrapped round, the drink would leave its drinker sober.
            intoxication = static_cast<uint8_t>(std::min(intoxication + limits.rate, 255));
            character->m_rebuild.m_bEffectsChanged = true;
            character->ProcessEffectList(true);
            if (Roll100() <= static_cast<int64_t>(drink->rumorChance))
                text += FetchRumor(m_pStore->GetHeader().tavernRumors, *character, m_nDrinkRumor);
            Game().AddPartyGold(-static_cast<int32_t>(std::min<uint32_t>(drink->price, INT32_MAX)));
        } else {
            text += FetchString(STRREF_TOO_DRUNK) + PARAGRAPH;
        }
        UpdateBuyDrinksPanel();
    }
    SetStoreText("drinkText", text);
}

// ---- Donations

int32_t CScreenStore::GetDonationAmount() const { return ReadAmount("return storeDonateAmountEdit"); }

void CScreenStore::SetDonationAmount(uint32_t amount) {
    if (PartyGold() >= amount) LuaSetGlobal("storeDonateAmountEdit", FormatString("%u", amount).View());
}

bool CScreenStore::IsDonateButtonClickable() const {
    // A typed amount below nothing would give the party gold.
    const int32_t amount = GetDonationAmount();
    return amount >= 1 && static_cast<uint32_t>(amount) <= PartyGold();
}

void CScreenStore::OnDonateButtonClick() {
    if (!IsDonateButtonClickable()) return;
    const int32_t amount = GetDonationAmount();
    Game().AddPartyGold(-amount);
    PlayGUISound(SOUND_DONATION);
    LuaTable::OpenGlobal("store").Set("hasDonated", 1);

    CGameSprite* character = SelectedCharacter();
    if (!character) return;

    const C2DArray& table = Rules().Table(CRuleTables::REPUTATION_MOD);
    const int row = Game().m_party.reputation / CZorGame::REPUTATION_MULTIPLIER - 1;
    const bool hasCell = table.GetWidth() > CZorGame::BASE_CHURCH && row >= 0 && row < table.GetHeight();
    const int32_t needed = ParseInt((hasCell ? table.GetAt(CZorGame::BASE_CHURCH, row) : table.GetDefault()).View());

    CString text = StoreText("donateText");
    if (needed != 0 && amount >= needed) {
        text += FetchString(STRREF_DONATION_THANKS) + PARAGRAPH;
        Game().ChangeReputation(CZorGame::MONEY_CHURCH);
    } else {
        text += FetchString(STRREF_DONATION_NOTED) + PARAGRAPH;
    }
    if (Roll100() <= Rules().GetDonateRumorChance(amount))
        text += FetchRumor(m_pStore->GetHeader().templeRumors, *character, m_nDonateRumor);

    SetStoreText("donateText", text);
    if (PartyGold() < static_cast<uint32_t>(std::max(GetDonationAmount(), 0)))
        LuaSetGlobal("storeDonateAmountEdit", FormatString("%u", PartyGold()).View());
}

// ---- Rooms

void CScreenStore::SetRoomType(int32_t type) {
    // Only the rooms on offer, or none: another number would rest the party for nothing.
    if (type == ROOMTYPE_NONE || IsRoomTypeClickable(static_cast<uint32_t>(type))) m_nRoomType = type;
    UpdateRentRoomPanel();
}

void CScreenStore::UpdateRentRoomPanel() {
    {
        const LuaStackGuard guard;
        LuaTable store = LuaTable::OpenGlobal("store");
        UpdateEncumbranceDisplay();
    }
    if (const Room* room = RoomOf(m_nRoomType)) SetStoreText("roomText", FetchString(ENGINE_STRING + room->text));
}

bool CScreenStore::IsRoomTypeClickable(uint32_t type) const {
    const Room* room = RoomOf(type);
    return room && m_pStore && (m_pStore->GetHeader().roomFlags & room->availableBit) != 0;
}

int32_t CScreenStore::GetRoomCost() const {
    if (!m_pStore || !RoomOf(m_nRoomType)) return 0;
    const uint32_t price = m_pStore->GetHeader().roomPrices[static_cast<size_t>(m_nRoomType - 1)];
    return static_cast<int32_t>(std::min<uint32_t>(price, INT32_MAX));
}

void CScreenStore::OnRentRoomButtonClick() {
    if (m_nRoomType == ROOMTYPE_NONE) return;
    if (PartyGold() < static_cast<uint32_t>(GetRoomCost())) {
        LuaCall("popupInfo", STRREF_ROOM_GOLD);
        return;
    }
    uint32_t reason = 0;
    if (!Game().CanRestParty(reason, 1)) {
        LuaCall("popupInfo", reason);
        return;
    }
    if (!Options().m_bOverConfirmEverything) {
        RestParty();
        UpdateRentRoomPanel();
        return;
    }
    const std::optional<CString> button = LuaCallFor<CString>("t", "REST_BUTTON");
    if (LuaPushFunction(g_lua, "popup2Button")) {
        LuaPush(g_lua, STRREF_REST_QUESTION);
        LuaPush(g_lua, button.value_or(CString()).View());
        LuaPushGlobal(g_lua, "storeRest");
        LuaProtectedCall(g_lua, 3, 0);
    }
}

void CScreenStore::RestParty() {
    const int32_t price = GetRoomCost();
    if (PartyGold() < static_cast<uint32_t>(price)) {
        m_nRoomType = ROOMTYPE_NONE;
        UpdateRentRoomPanel();
        return;
    }
    const Room* room = RoomOf(m_nRoomType);
    const int32_t hitPoints = room ? RoomHitPoints(*room) : 0;
    const uint32_t before = Game().m_worldTime.m_gameTime;
    Game().RestParty(255, hitPoints, true, true, price);
    m_nRoomType = ROOMTYPE_NONE;
    UpdateRentRoomPanel();

    const uint32_t elapsed = Game().m_worldTime.m_gameTime - before;
    const uint32_t hours = (elapsed + 1) / CTimerWorld::TIMESCALE_MIN_PER_HOUR / CTimerWorld::TIMESCALE_SEC_PER_MIN /
                           CTimerWorld::TIMESCALE_MSEC_PER_SEC;
    Game().SetToken(CTimerWorld::TOKEN_HOUR, FormatString("%u", hours));
    Game().SetToken(TOKEN_HP, FormatString("%u", hitPoints * (elapsed / CRuleTables::TIME_RESTING)));
    SetStoreText("roomText", FetchString(STRREF_RESTED));
}
