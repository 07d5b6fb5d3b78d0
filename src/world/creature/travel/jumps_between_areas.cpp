// A creature put straight into another area, loaded or not: by a jump, through a region, as a global creature, and the
// arrival itself.
#include "app/tavosh_mivrel.h"
#include "net/messages/action_messages.h"
#include "net/messages/movement_messages.h"
#include "net/messages/sprite_update.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/weather/weather.h"
#include "world/creature/sprite.h"
#include "world/creature/travel/travel.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/trigger_region.h"
#include "world/rules/move_list.h"
#include "world/script/action.h"
#include "world/script/ai_util.h"

namespace {

// How far a creature looks for the way to an area that it only pretends to walk to, in pixels.
constexpr int32_t TRANSITION_SEARCH_RANGE = 5120;

void AddToMoveList(CMoveList& list, const CGameSprite& creature, const CResRef& area, CPoint point, int16_t facing,
                   int32_t delay, CPoint source) {
    list.AddTail({.creatureId = creature.GetId(),
                  .area = area,
                  .destination = point,
                  .origin = source,
                  .facing = facing,
                  .delay = delay});
}

}  // namespace

namespace travel {

void SendFamiliarsAfterProtagonist(const CGameSprite& protagonist, const CResRef& area, CPoint point, int16_t facing,
                                   const CResRef& parchment, bool local) {
    if (!protagonist.IsControlledHere() || Game().GetProtagonist() != protagonist.GetId()) return;
    CAIAction exit(CAIAction::LEAVEAREALUA, point, facing, local);
    exit.m_sString1 = area.GetResRefStr();
    exit.m_sString2 = parchment.GetResRefStr();
    for (const int32_t familiar : Game().m_party.familiars)
        PostMessage(CMessageAddAction(exit, protagonist.GetId(), familiar));
}

}  // namespace travel

int16_t CGameSprite::JumpToArea(const CResRef& area, CPoint point, int16_t facing, int16_t delay, bool force,
                                CPoint source) {
    CZorGame& game = Game();
    if (m_presence.m_bGlobal) {
        PostMessage(CMessageMoveGlobal(area, point, m_nId, m_nId));
        return ACTION_DONE;
    }
    CGameArea* there = game.GetArea(area);
    if (!m_pArea) {
        if (!force && (m_baseStats.m_flags & CCreatureFileHeader::FLAG_WAITING_TO_MOVE) == 0) return ACTION_ERROR;
        if (delay > 0) {
            AddToMoveList(game.GetDelayedMoves(), *this, area, point, facing, delay, source);
        } else if (there) {
            MoveOntoArea(there, point, static_cast<uint8_t>(facing));
        } else {
            AddToMoveList(game.GetWaitingMoves(), *this, area, point, facing, 0, source);
        }
        return ACTION_DONE;
    }
    if (m_pArea->m_resRef == area) {
        JumpToPoint(point, true, false, false);
        return ACTION_DONE;
    }
    if (m_rebuild.m_bUnmarshalling && !m_posVertList) m_pArea->SortLists();
    if (delay > 0) {
        AddToMoveList(game.GetDelayedMoves(), *this, area, point, facing, delay, source);
        travel::StepOut(*this);
        return ACTION_DONE;
    }
    if (there) {
        m_membership.m_bClearAIOnRemove = false;
        travel::StepOut(*this);
        MoveOntoArea(there, point, static_cast<uint8_t>(facing));
        return ACTION_DONE;
    }
    AddToMoveList(game.GetWaitingMoves(), *this, area, point, facing, 0, source);
    travel::StepOut(*this);
    if (IsControlledHere()) PostMessage(CMessageSpriteUpdate(this, m_nId, m_nId));
    return ACTION_DONE;
}

int16_t CGameSprite::JumpThroughTransition(CGameTrigger* region, int32_t delay) {
    if (!region) return ACTION_ERROR;
    const CResRef destination = region->m_resDestinationArea;
    const std::string_view entrance = region->m_szDestinationEntrance.View();
    CPoint point;
    int16_t facing = 0;
    const CGameArea* there = Game().GetArea(destination);
    const bool found = there ? there->GetEntryPoint(entrance, point, facing)
                             : CGameArea::GetEntryPointFromFile(destination, entrance, point, facing);
    if (!found) return ACTION_ERROR;
    return JumpToArea(destination, point, facing, static_cast<int16_t>(delay), false, m_pos);
}

void CGameSprite::MoveOntoArea(CGameArea* area, CPoint point, uint8_t facing) {
    if (!area) return;
    if (GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_DONOTJUMP) == 0)
        point = travel::CellCentre(travel::NearestOpenCell(*this, *area, SearchGrid::CellOf(point), facing));
    travel::Place(*this, *area, point, facing);
    SetFacing(facing);
    travel::AnnounceMove(*this);
    if (m_pArea) m_pArea->m_objectNames.SetKeyValue(m_szScriptName, m_nId);
    m_placement.m_homePoint = m_pos;
}

void CGameSprite::LeaveAreaGlobal(const CResRef& area, CPoint point) {
    travel::SendFamiliarsAfterProtagonist(*this, area, point, 0, {}, false);
    if (!m_presence.m_bGlobal) return;
    CZorGame& game = Game();
    CGameArea* there = game.GetArea(area);
    bool& changing = game.m_travel.changingArea;
    if (there) changing = true;

    CGameArea* from = m_pArea;
    if (from) {
        if (from == there) {
            changing = false;
            JumpToPoint(point, true, false, true);
            return;
        }
        if (m_presence.m_bSelected) {
            Unselect();
            game.SelectToolbar();
        }
        RemoveFromArea();
    }
    if (!there) {
        // It arrives when the area is next loaded.
        m_presence.m_savedAreaName = area;
        m_pos = point;
        if (!Contains(game.m_travel.awaitingArea, m_nId)) game.m_travel.awaitingArea.push_back(m_nId);
        return;
    }
    const bool lies = IsDead() && m_animation && m_animation->CanLieDown();
    AddToArea(there, point, 0, lies ? LIST_BACK : LIST_FRONT);
    if (from && from == game.GetVisibleArea() && game.IsPartyMember(m_nId)) {
        CZorbelin& view = there->GetView();
        view.InitViewPort(WorldScreen().GetNewViewSize());
        view.SetViewPosition(point.x - view.m_rectView.Width() / 2, point.y - view.m_rectView.Height() / 2, true);
        if (IsControlledHere()) game.UnselectAll();
        game.SelectCharacter(m_nId, false);
        game.SelectToolbar();
        travel::FollowIntoView(*this, from, *there);
        travel::RestoreSoundAndWeather();
    }
    changing = false;
}

int16_t CGameSprite::FakeWalkToArea(const CResRef& area) {
    CGameTrigger* region = travel::TransitionTo(*this, area);
    const uint8_t moveScale = m_animation ? m_animation->GetMoveScale() : 0;
    if (!region || moveScale == 0) return ACTION_ERROR;
    const int32_t cells = CAIUtil::CountSquares(SearchGrid::CellOf(m_pos), SearchGrid::CellOf(region->GetPos()));
    // It is gone as long as the walk would have taken.
    return JumpThroughTransition(region, cells * SearchGrid::GRID_SQUARE_SIZEX / moveScale);
}

int16_t CGameSprite::WalkToArea(const CResRef& area) {
    CGameTrigger* region = travel::TransitionTo(*this, area);
    if (!region) return ACTION_ERROR;
    if (region->IsOver(m_pos)) return JumpThroughTransition(region, 0);
    const int16_t walked = MoveToObject(region);
    if (walked == ACTION_DONE) return JumpThroughTransition(region, 0);
    return walked == ACTION_INTERRUPTABLE ? ACTION_NORMAL : walked;
}

namespace travel {

CGameTrigger* TransitionTo(CGameSprite& creature, const CResRef& area) {
    auto* remembered = FindObject<CGameTrigger>(creature.m_travel.transitionId);
    if (remembered && remembered->m_resDestinationArea.View() == area.View()) return remembered;
    if (!creature.GetArea()) return nullptr;
    creature.m_travel.transitionId =
        creature.GetArea()->GetNearestTransitionPoint(creature.GetId(), area, TRANSITION_SEARCH_RANGE);
    return FindObject<CGameTrigger>(creature.m_travel.transitionId);
}

}  // namespace travel
