// The pick-party panel: when more characters want to be in the party than it holds, the player sends members away
// until the rest fit. In a session only the host chooses; the clients watch.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/util.h"
#include "net/host/host_messages.h"
#include "net/messages/action_messages.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "sound/sound.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/action.h"

namespace {

// Engine mode 3: what each companion says on leaving, by character id.
constexpr const char* ROVOV_FAREWELLS[] = {"ROV456D", "ROV457B", "ROV457C", "ROV458A", "ROV458B"};
constexpr const char* VUZAR_FAREWELLS[] = {"VUZ150"};
constexpr const char* ZEZAR_FAREWELLS[] = {"ZEZ248"};
constexpr const char* DEDEZA_FAREWELLS[] = {"DED176", "DED177", "DED178", "DED179", "MOR180"};
constexpr const char* VEVOV_FAREWELLS[] = {"VEV179", "VEV180", "VEV181"};
constexpr const char* ZODEZ_FAREWELLS[] = {"ZOD345", "ZOD346", "ZOD347"};
constexpr const char* VEZERI_FAREWELLS[] = {"VEZ112"};

std::span<const char* const> Farewells(COstravelle::CharacterId character) {
    switch (character) {
        case COstravelle::CHARACTER_ROVOV: return ROVOV_FAREWELLS;
        case COstravelle::CHARACTER_VUZAR: return VUZAR_FAREWELLS;
        case COstravelle::CHARACTER_ZEZAR: return ZEZAR_FAREWELLS;
        case COstravelle::CHARACTER_DEDEZA: return DEDEZA_FAREWELLS;
        case COstravelle::CHARACTER_VEVOV: return VEVOV_FAREWELLS;
        case COstravelle::CHARACTER_ZODEZ: return ZODEZ_FAREWELLS;
        case COstravelle::CHARACTER_VEZERI: return VEZERI_FAREWELLS;
        default: return {};
    }
}

constexpr int FAREWELL_RANGE = 6000;
constexpr int FAREWELL_CHANNEL = 8;  // plus the portrait

CZorGame& G() { return Game(); }

void ResetPointer() {
    G().m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
    g_pTavoshMivrel->GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW, true);
}

void SayFarewell(const CGameSprite& member) {
    uint32_t reason = 0;
    if (!member.CanSpeak(false, reason)) return;
    const auto lines = Farewells(COstravelle::OVGetCharacterIDFromScriptName(member.m_szScriptName.View()));
    if (lines.empty()) return;
    const auto pick = lines.size() > 1 ? CUtil::UtilRandInt(static_cast<int32_t>(lines.size())) : 0;
    const CResRef name = lines[pick];
    const int channel = FAREWELL_CHANNEL + G().GetCharacterPortraitNum(member.GetId());
    CSound line(name, FAREWELL_RANGE, channel, false, CSound::HIGHEST_PRIORITY);
    line.SetFireForget(true);
    line.Play();
}

}  // namespace

void CScreenWorld::ResetPickParty() {
    WorldPanels& panels = m_panels;
    if (panels.m_nPickPartyCount < 0) {
        CZorGame& game = G();
        panels.m_pickPartyIds.clear();
        const int32_t protagonist = game.GetProtagonist();
        for (const int32_t id : game.m_party.members)
            if (id != protagonist) panels.m_pickPartyIds.push_back(id);
        panels.m_pickPartyIds.insert(panels.m_pickPartyIds.end(), game.m_party.overflow.begin(),
                                     game.m_party.overflow.end());
        panels.m_nPickPartyCount = static_cast<int32_t>(panels.m_pickPartyIds.size());
    }
    panels.m_nPickPartyRemoveId = NO_OBJECT;
    UpdateGroundItems();
}

void CScreenWorld::StartPickParty(bool /*unused*/) {
    ResetPointer();
    if (m_pause.m_bPaused) {
        // The clock is stopped already, so the panel shows the hidden menus itself.
        if (uiIsHidden()) {
            ++m_panels.m_nUnhideCount;
            UnhideInterface();
        }
    } else {
        G().m_worldTime.StopTime();
        m_pause.m_bPaused = true;
    }
    G().m_gameSave.SetInputMode(CGameSave::MODE_PICK_PARTY);
    ResetPickParty();
    m_panels.m_bPickPartyShown = true;
    uiPop("WORLD_ACTIONBAR");
    uiPush("WORLD_PICKPARTY");
}

void CScreenWorld::StopPickParty() {
    CZorGame& game = G();
    WorldPanels& panels = m_panels;
    if (!IsSessionClient() && game.m_party.overflowCount <= 0) {
        if (IsSessionHost()) HostMessages().CharacterPartyRemovePickPanel(panels.m_bPausedBeforePickParty);
        panels.m_nPickPartyCount = -1;
        // Those sent away leave on their next turns; until they have, those who wait for their places still wait,
        // and the panel would open again at once over a party that is about to fit.
        panels.m_nPartySizeCheckDelay = PARTYSIZECHECKDELAY;
        if (panels.m_bPausedBeforePickParty) {
            if (panels.m_nUnhideCount != 0) {
                --panels.m_nUnhideCount;
                HideInterface();
            }
        } else {
            game.m_worldTime.StartTime();
            m_pause.m_bPaused = false;
        }
    }
    game.m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
    game.m_gameSave.SetInputMode(CGameSave::MODE_NORMAL);
    panels.m_bPickPartyShown = false;
    uiPop("WORLD_PICKPARTY");
    uiPush("WORLD_ACTIONBAR");
}

bool CScreenWorld::IsPickPartyRemoveButtonClickable() const {
    return !IsSessionClient() && m_panels.m_nPickPartyRemoveId != NO_OBJECT;
}

bool CScreenWorld::IsPickPartyDoneButtonClickable() const {
    return !IsSessionClient() && G().m_party.overflowCount < 1;
}

void CScreenWorld::OnPickPartyPortraitButtonClick(int32_t index) {
    const int32_t id = GetPickPartyCharacterId(index);
    if (IsSessionClient() || id == NO_OBJECT) return;
    int32_t& chosen = m_panels.m_nPickPartyRemoveId;
    chosen = chosen == id ? NO_OBJECT : id;
    UpdateGroundItems();
}

int32_t CScreenWorld::GetPickPartyCharacterId(int32_t index) const {
    // A list that waits to be built offers nobody.
    const auto& ids = m_panels.m_pickPartyIds;
    const int32_t count = std::min(m_panels.m_nPickPartyCount, static_cast<int32_t>(ids.size()));
    return index >= 0 && index < count ? ids[index] : NO_OBJECT;
}

CString CScreenWorld::GetPickPartyPortrait(int32_t index) const {
    const auto* creature = FindObject<CGameSprite>(GetPickPartyCharacterId(index));
    if (!creature) return {};
    const CResRef& portrait =
        IsCampaignMode() ? creature->m_baseStats.m_largePortrait : creature->m_baseStats.m_smallPortrait;
    return portrait.GetResRefStr();
}

void CScreenWorld::RemovePickPartyCharacterId(int32_t id) {
    auto& ids = m_panels.m_pickPartyIds;
    if (const auto found = std::ranges::find(ids, id); found != ids.end()) {
        ids.erase(found);
        if (m_panels.m_nPickPartyCount > 0) --m_panels.m_nPickPartyCount;
    }
}

bool CScreenWorld::IsPickPartySpriteDead(int32_t index) const {
    const auto* creature = FindObject<CGameSprite>(GetPickPartyCharacterId(index));
    return creature && creature->m_baseStats.m_hitPoints < 1;
}

void CScreenWorld::RemoveCharacterFromParty() {
    const int32_t id = m_panels.m_nPickPartyRemoveId;
    if (id == NO_OBJECT) return;
    PostMessage(CMessageAddAction(CAIAction(CAIAction::LEAVEPARTY, {-1, -1}, 0, -1), id, id));
    int16_t& stillToGo = G().m_party.overflowCount;
    stillToGo = static_cast<int16_t>(std::max(stillToGo - 1, 0));
    RemovePickPartyCharacterId(id);
    m_panels.m_nPickPartyRemoveId = NO_OBJECT;
    if (!IsCampaignMode()) return;
    if (const auto* member = FindObject<CGameSprite>(id)) SayFarewell(*member);
}
