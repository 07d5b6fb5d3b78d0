// Who goes along on a journey between areas, what the party is told when it may not go, and how each traveller is put
// down where it arrives.
#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "net/messages/sprite_update.h"
#include "res/tlk_table.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/area/weather/weather.h"
#include "world/creature/sprite.h"
#include "world/creature/travel/travel.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/object_id.h"
#include "world/script/group.h"

namespace travel {

// ---- The company

bool MayLead(const CGameSprite& leader) {
    const CZorGame& game = Game();
    const int32_t id = leader.GetId();
    return (game.IsPartyMember(id) || game.IsFamiliar(id)) && leader.Orderable(false);
}

std::vector<CGameSprite*> OtherMembers(const CGameSprite& leader) {
    std::vector<CGameSprite*> others;
    for (CGameSprite* member : Game().GetPartyMembers())
        if (member != &leader) others.push_back(member);
    return others;
}

std::vector<CGameSprite*> OtherFamiliars(const CGameSprite& leader) {
    std::vector<CGameSprite*> others;
    for (const int32_t id : Game().m_party.familiars) {
        auto* familiar = FindObject<CGameSprite>(id);
        if (familiar && familiar != &leader) others.push_back(familiar);
    }
    return others;
}

bool IsPresent(const CGameSprite& member) {
    return member.Orderable(false) || (InSession() && !member.IsControlledHere());
}

bool IsWithin(const CGameSprite& creature, CPoint point, int64_t range) {
    return PerspectiveDistanceSquared(creature.GetPos(), point) <= range;
}

bool HoldsBack(const CGameSprite& member) {
    uint32_t reason = 0;
    if (!Game().m_session.machineStates.CheckValidForDialog(member.GetId())) {
        reason = MEMBER_BUSY;
    } else if (member.m_talk.inStore) {
        reason = MEMBER_IN_STORE;
    } else {
        return false;
    }
    WorldScreen().DisplayText({}, CTavoshEngine::FetchString(EngineString(reason)));
    return true;
}

// ---- What the party is told

void Notify(uint32_t engineString) {
    CSound& voice = Game().m_travel.noticeSound;
    if (voice.IsSoundPlaying()) return;
    STR_RES notice;
    TalkTable().Fetch(EngineString(engineString), notice);
    voice.SetResRef(notice.sound);
    voice.SetChannel(0);
    voice.Play();
    WorldScreen().DisplayText({}, notice.text);
}

// ---- The journey

std::vector<CPoint> TravelOffsets(int16_t facing) {
    const int16_t formation = InSession() ? SESSION_FORMATION : Game().m_party.formation;
    // The entrance faces into the area; the party's formation faces the other way.
    const auto angle = static_cast<int16_t>((facing * 360 + 2880) / 16 % 360);
    return Game().GetGroup().GetOffsets(formation, angle, true);
}

void Progress::Start(int32_t total, uint32_t travelCaption) {
    CTavoshMivrel& app = *g_pTavoshMivrel;
    app.SetProgressBar(true, static_cast<int32_t>(EngineString(LOADING_CAPTION)), 0, total, true,
                       static_cast<int32_t>(travelCaption), false, 0, false, 0, 255);
    m_on = true;
}

void Progress::Complete() {
    if (!m_on) return;
    CProgressBar& bar = g_pTavoshMivrel->m_progressBar;
    bar.m_nActionProgress = bar.m_nActionTarget;
    g_pTavoshMivrel->m_bRedrawRequested = true;
}

void Progress::Off() {
    if (!m_on) return;
    g_pTavoshMivrel->SetProgressBar(false, 0, 0, 0, false, 0, false, 0, false, 0, 255);
    m_on = false;
}

bool SaveAreaLeft(CGameArea* area, Progress& progress, bool showProgress) {
    if (!area || IsSessionClient()) return false;
    if ((area->m_header.flags & AreaHeader::FLAG_NO_SAVING) != 0 || area->m_writeBack.m_bMarshalled) return false;
    if (showProgress) progress.Start(Progress::AREA_SAVE);
    // One that cannot be written stays unmarked, and the journey goes on.
    if (!area->Marshal()) return false;
    area->m_writeBack.m_bMarshalled = true;
    area->m_writeBack.m_nMarshalTime = GameTime();
    return true;
}

CPoint NearestOpenCell(const CGameSprite& creature, const CGameArea& area, CPoint cell, int16_t direction) {
    return area.GetSearchMap().GetNearestOpenSquare(cell, creature.GetTerrainTable(), creature.GetPersonalSpace(),
                                                    direction);
}

CPoint CellCentre(CPoint cell) { return SearchGrid::CenterOf(cell); }

bool Place(CGameSprite& creature, CGameArea& area, CPoint point, int16_t facing) {
    if (creature.IsDead() && creature.m_animation && creature.m_animation->CanLieDown()) {
        creature.AddToArea(&area, point, 0, CGameObject::LIST_BACK);
        return false;
    }
    creature.AddToArea(&area, point, 0, CGameObject::LIST_FRONT);
    creature.SetFacing(facing);
    return true;
}

void StepOut(CGameSprite& creature) {
    creature.m_presence.m_bDeleteOnRemove = false;
    creature.RemoveFromArea();
    creature.m_presence.m_bDeleteOnRemove = true;
}

Arrival MoveIntoArea(CGameSprite& creature, CGameArea& destination, int16_t facing,
                     const std::function<CPoint()>& cellFor) {
    if (!creature.GetArea()) return Arrival::None;
    bool& changing = Game().m_travel.changingArea;
    changing = true;
    StepOut(creature);
    const bool stands = Place(creature, destination, CellCentre(cellFor()), facing);
    changing = false;
    return stands ? Arrival::Standing : Arrival::Lying;
}

void AnnounceMove(CGameSprite& creature) {
    if (creature.IsControlledHere() && (creature.GetArea() || creature.GetPos() != CPoint{-1, -1}))
        PostMessage(CMessageSpriteUpdate(&creature, creature.GetId(), creature.GetId()));
}

CompanyMove::CompanyMove(CGameSprite& leader, CGameArea& destination, CPoint entryCell, int16_t facing,
                         Progress& progress, bool progressForLoad)
    : m_leader(leader),
      m_destination(destination),
      m_entryCell(entryCell),
      m_facing(facing),
      m_progress(progress),
      m_progressForLoad(progressForLoad) {}

CPoint CompanyMove::ChooseCell(const CGameSprite& member, CPoint offset) const {
    const CPoint wanted = m_entryCell + CPoint{offset.x / OFFSET_MULTIPLIER, offset.y / OFFSET_MULTIPLIER};
    const CPoint cell = NearestOpenCell(member, m_destination, wanted, -1);
    if (!m_previousCell) return cell;
    // Nobody is put behind a wall from the one before.
    const auto inSight = [&](CPoint candidate) {
        return m_destination.CheckLOS(CellCentre(*m_previousCell), CellCentre(candidate),
                                      m_leader.GetVisibleTerrainTable(), true, m_leader.GetVisualRange());
    };
    if (inSight(cell)) return cell;
    const CPoint besidePrevious = NearestOpenCell(member, m_destination, *m_previousCell, -1);
    if (inSight(besidePrevious)) return besidePrevious;
    return NearestOpenCell(member, m_destination, m_entryCell, -1);
}

CompanyMove::Arrival CompanyMove::Move(CGameSprite& member, CPoint offset) {
    CZorGame& game = Game();
    member.m_movement.travelRegionId = NO_OBJECT;
    member.ClearActions(false);
    member.m_movement.destination = {-1, -1};
    CGameArea* oldArea = member.GetArea();

    if (!m_saved) m_saved = SaveAreaLeft(oldArea, m_progress, !m_progressForLoad);

    const Arrival arrival = MoveIntoArea(member, m_destination, m_facing, [&] {
        m_previousCell = ChooseCell(member, offset);
        return *m_previousCell;
    });
    // One who arrives lying down is followed too: a machine whose only character arrives dead would otherwise go on
    // showing the area that the party has left.
    if (arrival != Arrival::None) FollowArrival(member, m_destination, oldArea, game.IsPartyMember(member.GetId()));
    AnnounceMove(member);
    return arrival;
}

void FollowArrival(CGameSprite& creature, CGameArea& destination, const CGameArea* from, bool sizeView) {
    CZorGame& game = Game();
    const bool stayed = from == &destination;
    CZorbelin& view = destination.GetView();
    const CPoint point = creature.GetPos();
    const auto centre = [&] {
        view.SetViewPosition(point.x - view.m_rectView.Width() / 2, point.y - view.m_rectView.Height() / 2, true);
    };
    if (game.GetVisibleArea() == &destination) {
        if (stayed) {
            centre();
        } else {
            game.SelectCharacter(creature.GetId(), false);
        }
        return;
    }
    if (sizeView) view.InitViewPort(WorldScreen().GetNewViewSize());
    centre();
    if (stayed) return;
    game.UnselectAll();
    game.SelectCharacter(creature.GetId(), false);
    // The others who follow it find the destination on screen, and are chosen along with it.
    FollowIntoView(creature, from, destination);
}

void FollowIntoView(const CGameSprite& creature, const CGameArea* from, CGameArea& destination) {
    CZorGame& game = Game();
    CGameArea* shown = game.GetVisibleArea();
    if (!from || from != shown || shown == &destination || !game.IsPartyMember(creature.GetId()) ||
        !creature.IsControlledHere())
        return;
    shown->m_input.m_idUnderPointer = NO_OBJECT;
    shown->ResetTooltip();
    shown->OnDeactivation();
    game.SetVisibleArea(destination.m_id);
    destination.OnActivation();
}

void LeaveWeather() { WorldScreen().GetWeather().OnAreaChange(true); }

void LeaveSound() {
    if (CSoundMixer* mixer = g_pTavoshMivrel->GetSoundMixer()) mixer->SetActiveArea(SOUND_AREA_NONE);
}

void RestoreSoundAndWeather() {
    const CGameArea* shown = Game().GetVisibleArea();
    if (CSoundMixer* mixer = g_pTavoshMivrel->GetSoundMixer())
        mixer->SetActiveArea(shown ? shown->GetSoundAreaId() : SOUND_AREA_NONE);
    WorldScreen().GetWeather().OnAreaChange(false);
}

void MarkLeft(CGameArea* area, const CResRef& destination) {
    if (area && !EqualsNoCase(area->m_resRef.View(), destination.View())) area->m_bPartyLeft = true;
}

}  // namespace travel
