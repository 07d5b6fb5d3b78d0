// The scripted ways out: a global creature goes to a point in a named area, or to an entry of the "Entries" table,
// asking the host first in a session, and taking the protagonist's familiars along.
#include <charconv>

#include "app/cache_status.h"
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/host/host_messages.h"
#include "net/messages/movement_messages.h"
#include "net/messages/sprite_update.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/weather/weather.h"
#include "world/creature/sprite.h"
#include "world/creature/travel/travel.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/world_map.h"
#include "world/script/action.h"
#include "world/script/group.h"

namespace {

// The campaign's fixed area, which the party follows the protagonist into.
constexpr std::string_view FIXED_CAMPAIGN_AREA = "AR4000";
constexpr const char* DEFAULT_JOIN_DIALOG = "MULTIG";

// An exit that was given up while it waited for the host left the familiars marked as sent; a new one sends them again.
void BeginExit(CGameSprite& creature) {
    if (creature.m_nActionTicks == 0) creature.m_travel.familiarsSent = false;
}

// A party member that leaves the campaign's fixed area for another no longer draws the party after it. The
// destination is compared as it was written.
void LeaveFixedArea(const CGameSprite& creature, const CString& destination) {
    const CGameArea* here = creature.GetArea();
    if (!Game().IsPartyMember(creature.GetId()) || !here || here->m_resRef.View() != FIXED_CAMPAIGN_AREA) return;
    if (destination.View() != FIXED_CAMPAIGN_AREA) WorldScreen().m_bProtagonistArrivedAR4000 = false;
}

void TakeJoinDialog(CGameSprite& creature) {
    if (!Game().IsPartyMember(creature.GetId())) return;
    const CRuleTables& rules = Rules();
    const CString dialog = rules.GetJoinDialogFile(creature.m_szScriptName.View());
    const bool listed = dialog != rules.Table(CRuleTables::POST_DIALOG).GetDefault();
    creature.m_talk.m_dialog = listed ? CResRef(dialog.View()) : CResRef(DEFAULT_JOIN_DIALOG);
}

// In its own area the view first scrolls to where it goes.
void ShowPointInOwnArea(CGameSprite& creature, const CString& area, CPoint point) {
    CGameArea* here = creature.GetArea();
    if (!here || here->m_resRef != CResRef(area.View())) return;
    const CRect& view = here->GetView().m_rectView;
    constexpr int16_t AT_ONCE = 255;
    creature.MoveView(point - CPoint{view.Width() / 2, view.Height() / 2}, AT_ONCE);
}

// "x.y"; nothing when either is not a number.
std::optional<CPoint> ParseEntry(std::string_view cell) {
    const size_t dot = cell.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const auto number = [](std::string_view text) -> std::optional<int32_t> {
        int32_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end == text.data()) return std::nullopt;
        return value;
    };
    const std::optional<int32_t> x = number(cell.substr(0, dot));
    const std::optional<int32_t> y = number(cell.substr(dot + 1));
    if (!x || !y) return std::nullopt;
    return CPoint{*x, *y};
}

constexpr int16_t ACTION_DONE = CGameAIBase::ACTION_DONE;
constexpr int16_t ACTION_ERROR = CGameAIBase::ACTION_ERROR;
constexpr int16_t ACTION_NORMAL = CGameAIBase::ACTION_NORMAL;

// The exit itself, once the familiars have been sent along.
int16_t TakeScriptedExit(CGameSprite& creature, const CResRef& area, CPoint point, int16_t facing,
                         const CResRef& parchment, bool local);

}  // namespace

int16_t CGameSprite::LeaveAreaLUA() {
    const CAIAction& action = m_curAction;
    const CResRef area(action.m_sString1.View());
    const CResRef parchment(action.m_sString2.View());
    const CPoint point = action.m_ptDest;
    const auto facing = static_cast<int16_t>(action.m_nParam1);
    const bool local = action.m_nParam2 != 0;
    BeginExit(*this);
    LeaveFixedArea(*this, action.m_sString1);
    TakeJoinDialog(*this);
    ShowPointInOwnArea(*this, action.m_sString1, point);
    return LeaveAreaLUA(area, point, facing, parchment, local);
}

int16_t CGameSprite::LeaveAreaLUAEntry() {
    const CAIAction& action = m_curAction;
    const CResRef area(action.m_sString1.View());
    const auto facing = static_cast<int16_t>(action.m_nParam1);
    const bool local = action.m_nParam2 != 0;
    BeginExit(*this);
    LeaveFixedArea(*this, action.m_sString1);

    // An entry that is no point leaves the creature where it is.
    const C2DArray& entries = Rules().Table(CRuleTables::ENTRIES);
    const std::optional<CPoint> entry =
        ParseEntry(entries.GetAt(action.m_sString2.View(), action.m_sString1.View()).View());
    if (!entry) return ACTION_ERROR;
    ShowPointInOwnArea(*this, action.m_sString1, *entry);

    // Each member takes its own place about the entry.
    const std::vector<CPoint> offsets = travel::TravelOffsets(facing);
    const int16_t portrait = Game().GetCharacterPortraitNum(m_nId);
    const auto place = static_cast<size_t>(std::max<int16_t>(portrait, 0));
    const CPoint offset = place < offsets.size() ? offsets[place] : CPoint{};
    const CPoint point = *entry + CPoint{offset.x / travel::OFFSET_MULTIPLIER * SearchGrid::GRID_SQUARE_SIZEX,
                                         offset.y / travel::OFFSET_MULTIPLIER * SearchGrid::GRID_SQUARE_SIZEY};
    return LeaveAreaLUA(area, point, facing, {}, local);
}

int16_t CGameSprite::LeaveAreaLUA(const CResRef& area, CPoint point, int16_t facing, const CResRef& parchment,
                                  bool local) {
    if (!area.IsValid()) return ACTION_ERROR;
    if (!std::exchange(m_travel.familiarsSent, true))
        travel::SendFamiliarsAfterProtagonist(*this, area, point, facing, parchment, local);
    const int16_t result = TakeScriptedExit(*this, area, point, facing, parchment, local);
    // Whatever ends this exit, the next one sends them again.
    if (result != ACTION_NORMAL) m_travel.familiarsSent = false;
    return result;
}

namespace {

int16_t TakeScriptedExit(CGameSprite& creature, const CResRef& area, CPoint point, int16_t facing,
                         const CResRef& parchment, bool local) {
    CGameArea* here = creature.GetArea();
    const int32_t id = creature.GetId();
    if (here && here->m_resRef == area) {
        if (IsCampaignMode() && !here->GetVisibility().IsCharacterIdOnMap(id))
            PostMessage(CMessageVisibilityMapMove(true, id, id));
        return creature.JumpToPoint(point, true, false, true);
    }
    if (IsCampaignMode() && WorldScreen().m_pending.m_bGameOverPending) travel::MarkLeft(here, area);
    if (!creature.m_presence.m_bGlobal) return ACTION_ERROR;

    CZorGame& game = Game();
    const bool ask = !local && InSession();
    const CGameArea* there = game.GetArea(area);
    // The host moved it: it is done once its destination is here.
    if (creature.m_travel.luaExitPending) {
        if (!there) return ACTION_NORMAL;
        creature.m_travel.luaExitPending = false;
        return ACTION_DONE;
    }
    if (ask && !there) {
        const uint8_t answer = HostMessages().SendLeaveAreaLuaRequestToServer(id, point, facing, area, parchment);
        if (!FindObject<CGameSprite>(id)) return ACTION_ERROR;
        switch (answer) {
            case CTavoshMessage::TRAVEL_WAITING:
            case CTavoshMessage::TRAVEL_HOST_BUSY: return ACTION_NORMAL;
            case CTavoshMessage::TRAVEL_HOST_MOVES: creature.m_travel.luaExitPending = true; return ACTION_NORMAL;
            case CTavoshMessage::TRAVEL_MOVE_LOCALLY: break;
            default: return ACTION_ERROR;
        }
    }
    // It waits while the players vote on unloading where it goes.
    if (there && creature.IsControlledHere() && !there->m_session.m_bDeletePollMark) return ACTION_NORMAL;
    return travel::MoveByScript(creature, area, point, facing, parchment);
}

}  // namespace

namespace travel {

int16_t MoveByScript(CGameSprite& creature, const CResRef& area, CPoint point, int16_t facing,
                     const CResRef& parchment) {
    CZorGame& game = Game();
    const int32_t id = creature.GetId();
    HostMessages().CleanLeaveAreaLuaRequest();
    if (InSession() && g_pTavoshMivrel->IsActive(Screen::Map))
        g_pTavoshMivrel->GetActiveEngine()->SelectEngine(g_pTavoshMivrel->GetEngineWorld());
    LeaveSound();
    LeaveWeather();

    TravelState& journey = game.m_travel;
    if (parchment.IsValid()) {
        journey.loadingParchment = parchment;
        journey.loadingScreenIndex = CZorGame::PARCHMENT_SPECIFIED;
    } else {
        journey.loadingScreenIndex = RandMod(CCacheStatus::NUM_RANDOM_SCREENS);
    }
    Progress progress;
    const bool loading = game.GetArea(area) == nullptr;
    if (loading) progress.Start(Progress::AREA_LOAD, game.GetParchmentCaption(parchment));

    CGameArea* there = game.LoadArea(area);
    if (!there || !FindObject<CGameSprite>(id)) {
        progress.Off();
        RestoreSoundAndWeather();
        return CGameAIBase::ACTION_ERROR;
    }

    // It keeps what it was doing, and the music of where it was.
    creature.m_membership.m_bClearAIOnRemove = false;
    CGameArea* from = creature.GetArea();
    if (from) {
        there->m_music.m_nBattleSongCounter = from->m_music.m_nBattleSongCounter;
        there->m_activity.m_nCombatCounter = from->m_activity.m_nCombatCounter;
    }
    const bool saved = SaveAreaLeft(from, progress, !loading);

    const Arrival arrival = MoveIntoArea(
        creature, *there, facing, [&] { return NearestOpenCell(creature, *there, SearchGrid::CellOf(point), facing); });
    // Taken out of an area again, it will forget what it was doing.
    if (arrival != Arrival::None) creature.m_membership.m_bClearAIOnRemove = true;
    const CPoint centre = arrival == Arrival::None ? point : creature.GetPos();
    creature.SetFacing(facing);
    game.GetWorldMap().EnableArea(0, area, true);

    if (creature.GetArea() != game.GetVisibleArea()) {
        CZorbelin& view = there->GetView();
        view.InitViewPort(WorldScreen().GetNewViewSize());
        view.SetViewPosition(centre.x - view.m_rectView.Width() / 2, centre.y - view.m_rectView.Height() / 2, true);
        if (creature.IsControlledHere()) game.UnselectAll();
        FollowIntoView(creature, from, *there);
    } else if (there == from) {
        CZorbelin& view = there->GetView();
        view.SetViewPosition(centre.x - view.m_rectView.Width() / 2, centre.y - view.m_rectView.Height() / 2, true);
    }
    game.SelectCharacter(id, false);
    game.SelectToolbar();
    AnnounceMove(creature);

    if (saved || loading) {
        progress.Complete();
        progress.Off();
    }
    RestoreSoundAndWeather();
    return CGameAIBase::ACTION_DONE;
}

}  // namespace travel
