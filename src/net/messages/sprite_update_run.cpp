// CMessageSpriteUpdate on the machines that only watch the creature: its owner's word puts their copy where the owner
// has it, without undoing a walk that already heads the same way.
#include <algorithm>
#include <cmath>

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "net/messages/sprite_update.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/effects/persistent_effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/action_ids.h"
#include "world/script/ai_util.h"

namespace {

using Values = CGameSpriteLastUpdate;
using enum Values::Group;
using Stats = CDerivedStats;

bool IsWalking(int16_t sequence) { return sequence == CGameSprite::SEQ_WALK; }

int32_t Distance(CPoint a, CPoint b) { return CAIUtil::CountSquares(a, b); }

bool PartyIn(const CGameArea* area) {
    for (const CGameSprite* member : Game().GetPartyMembers()) {
        if (member->GetArea() == area) return true;
    }
    return false;
}

// The view goes where the party is, once nobody of it is left where it looks.
void FollowPartyWithView(const CGameArea* to) {
    CZorGame& game = Game();
    CGameArea* visible = game.GetVisibleArea();
    if (!visible || PartyIn(visible)) return;
    game.UnselectAll();
    visible->m_input.m_bOverObject = false;
    visible->ResetTooltip();
    visible->OnDeactivation();
    if (!to) return;
    game.SetVisibleArea(to->m_id);
    game.GetVisibleArea()->OnActivation();
}

const CGameArea* ProtagonistArea() {
    const CGameSprite* protagonist = FindObject<CGameSprite>(Game().GetProtagonist());
    return protagonist ? protagonist->GetArea() : nullptr;
}

// Out of every area, but kept, unless it is a global creature that is to go.
void TakeOutOfAreas(CGameSprite& creature) {
    SpritePresence& presence = creature.m_presence;
    bool& quiet = Game().m_travel.suppressAnnouncements;
    quiet = true;
    const bool deleteOnRemoval = presence.m_bDeleteOnRemove;
    if (!presence.m_bGlobal) presence.m_bDeleteOnRemove = false;
    creature.RemoveFromArea();
    presence.m_bDeleteOnRemove = deleteOnRemoval;
    quiet = false;
    FollowPartyWithView(ProtagonistArea());
}

uint8_t PersonalSpaceOf(const CGameSprite& creature) {
    const CGameAnimation& animation = creature.m_animation;
    if (animation.m_overrides & CGameAnimation::OVERRIDE_PERSONAL_SPACE) return animation.m_personalSpace;
    return animation ? animation->GetPersonalSpace() : creature.GetPersonalSpace();
}

// A global creature that is in no area is set down in the named one at the nearest free cell.
void PlaceGlobal(CGameSprite& creature, const Values& values) {
    CGameArea* area = Game().LoadArea(values.areaName);
    if (!area) return;
    const CPoint cell = area->GetSearchMap().GetNearestOpenSquare(
        SearchGrid::CellOf(values.position), creature.GetTerrainTable(), PersonalSpaceOf(creature), values.direction);
    const bool liesDead = creature.IsDead() && creature.m_animation && creature.m_animation->CanLieDown();
    bool& quiet = Game().m_travel.suppressAnnouncements;
    quiet = true;
    creature.AddToArea(area, SearchGrid::CenterOf(cell), 0,
                       liesDead ? CGameObject::LIST_BACK : CGameObject::LIST_FRONT);
    quiet = false;
}

// A global creature that stands in another area leaves it by its own action, as it would by a script's.
void SendGlobal(CGameSprite& creature, const Values& values) {
    creature.ClearActions(false);
    creature.m_bInterruptRequested = true;
    CAIAction leave(CAIAction::LEAVEAREALUA, values.position, 0, 1);
    leave.m_sString1 = values.areaName.GetResRefStr();
    creature.SetCurrAction(leave);
    creature.ExecuteAction();
    if (creature.GetArea()) FollowPartyWithView(creature.GetArea());
}

void MoveToArea(CGameSprite& creature, const Values& values) {
    const CGameArea* area = Game().GetArea(values.areaName);
    if ((area && area == creature.GetArea()) || !dimmResourceExists(values.areaName, RES_ARE)) return;
    if (!creature.m_presence.m_bGlobal) {
        creature.JumpToArea(values.areaName, values.position, 0, 0, true, creature.GetPos());
    } else if (creature.GetArea()) {
        SendGlobal(creature, values);
    } else {
        PlaceGlobal(creature, values);
    }
}

// The step of each movement update towards the waypoint, at the new pace: in 1/1024 pixel, with y counted 4/3.
CPoint WalkStep(CPoint from, CPoint to, int32_t scale) {
    const int32_t dx = to.x - from.x;
    const int32_t dy = to.y - from.y;
    const int32_t squared = dx * dx + (16 * dy * dy) / 9;
    const auto distance = static_cast<int32_t>(std::sqrt(static_cast<double>(squared)) + 0.5);
    if (distance == 0) return {};
    const int32_t stretchedY = (4 * dy) / 3;
    if (scale <= 8) return {((dx << 10) * scale) / distance, ((stretchedY << 10) * scale) / distance};
    const int32_t steps = distance < scale ? 1 : (distance + scale / 2) / scale;
    return {(dx << 10) / steps, (stretchedY << 10) / steps};
}

// A copy that walks towards where the owner's walks is left to walk; otherwise it jumps, or takes up the owner's
// path, or stands as the owner's stands.
void Walk(CMessageSpriteUpdate& update, CGameSprite& creature) {
    Values& values = update.m_values;
    const SpriteMovement& movement = creature.m_movement;
    const CPoint here = SearchGrid::CellOf(creature.GetPos());
    const CPoint there = SearchGrid::CellOf(values.position);
    const bool alive = values.hitPoints > 0;
    const bool hasPath = !values.path.empty();
    const bool positioned = update.Carries(CGAMESPRITE_UPDATEFLAG_POSITION);
    const auto jump = [&] { creature.JumpToPoint(values.position, false, false, false); };
    const auto takeSequence = [&] {
        uint8_t sequence = static_cast<uint8_t>(values.sequence);
        creature.CheckSequence(sequence);
        creature.SetSequence(sequence);
    };
    const auto takePath = [&](bool alwaysIndex) {
        const int16_t index = values.pathPosition;
        const auto length = static_cast<int16_t>(values.path.size());
        creature.SetPath(std::move(values.path));
        values.path.clear();
        if (alwaysIndex || index >= length) {
            creature.m_movement.nextPathIndex = IndexInPath(creature.m_movement.path, index);
        }
        creature.InitializeWalkingSound();
    };

    if (IsWalking(values.sequence) && !IsWalking(creature.m_pose.m_nSequence)) {
        const CPoint start = hasPath ? SearchGrid::CellOfKey(values.path.front()) : there;
        const CPoint end = PathEndCell(values.path, values.destination);
        if (Distance(here, end) > 1 && alive && hasPath) {
            const bool jumps = positioned && (Distance(here, start) >= 2 || Distance(end, start) <= 2);
            if (jumps) jump();
            takeSequence();
            takePath(jumps);
        }
    } else if (IsWalking(values.sequence)) {
        const CPoint end = PathEndCell(movement.path, movement.destination);
        if (Distance(end, PathEndCell(values.path, values.destination)) > 1 && alive && hasPath) {
            if (positioned) jump();
            takeSequence();
            takePath(true);
        }
    } else if (IsWalking(creature.m_pose.m_nSequence)) {
        if (alive && Distance(PathEndCell(movement.path, movement.destination), there) > 1) {
            takeSequence();
            if (positioned) jump();
            creature.SetDirection(values.direction);
        }
    } else {
        takeSequence();
        // A full update sets it down exactly where the owner has it; one that stands there already stays, since the
        // jump would push it off a cell that the search map counts as closed, where the owner's may stand.
        const bool elsewhere = creature.GetPos() != values.position;
        if (alive && (Distance(here, there) > 1 || (update.m_groups == CGAMESPRITE_UPDATEFLAG_ALL_FLAGS && elsewhere)))
            jump();
        creature.SetDirection(values.direction);
    }

    CGameAnimationType* animation = creature.m_animation.Get();
    if (animation && values.moveScale != animation->GetMoveScale() && !creature.m_movement.path.empty()) {
        animation->SetMoveScale(values.moveScale);
        creature.m_movement.m_stepExact = WalkStep(creature.GetPos(), creature.m_movement.waypoint, values.moveScale);
    }
}

void ApplyInfrequent(const Values& values, CGameSprite& creature) {
    creature.m_hpBonus = values.hpBonus;
    creature.m_rebuild.levelUpNoted = values.levelUpNotice;
    Stats& stats = creature.GetActiveStats();
    const auto& states = values.states;
    stats.SetAtOffset(Stats::OFFSET_SUMMONDISABLE, states[Values::SUMMON_DISABLE]);
    stats.SetAtOffset(Stats::OFFSET_DONOTJUMP, states[Values::DO_NOT_JUMP]);
    stats.SetAtOffset(Stats::OFFSET_SANCTUARY, states[Values::SANCTUARY]);
    stats.SetAtOffset(Stats::OFFSET_DISABLECIRCLE, states[Values::DISABLE_CIRCLE]);
    stats.SetAtOffset(Stats::OFFSET_HELD, states[Values::HELD]);

    if (states[Values::HELD] != 0) {
        if (creature.m_animation) creature.m_animation->SetMoveScale(0);
        creature.m_pose.m_bAnimationRunning = false;
    } else {
        const bool dead = stats.HasState(STATE_DEAD);
        const bool free = stats.GetAtOffset(Stats::OFFSET_CASTERHOLD) == 0 &&
                          !stats.HasState(STATE_STONE | STATE_FROZEN) && !CPersistantEffect::HeldByTimeStop(creature) &&
                          (!dead || creature.m_pose.m_nSequence == CGameSprite::SEQ_DIE);
        if (free) creature.m_pose.m_bAnimationRunning = true;
    }
    creature.SetActiveImprisonment(states[Values::IMPRISONMENT] != 0);
}

void ApplyAllegiance(const Values& values, CGameSprite& creature) {
    enum { EA, LIVE_EA, MORALE_FAILURE, GENERAL, LIVE_GENERAL };
    const auto& selector = values.selector;
    CAIObjectType type = creature.GetAIType();
    type.m_nEA = selector[EA];
    type.m_nGeneral = selector[GENERAL];
    creature.SetAIType(type, false, false);
    if (selector[EA] >= CAIObjectType::EA_GOODCUTOFF) Game().RemoveCharacterFromAllies(creature.GetId());
    creature.m_liveTypeAI.m_nEA = selector[LIVE_EA];
    creature.m_liveTypeAI.m_nGeneral = selector[LIVE_GENERAL];
    // Every rebuild of the copy's statistics starts its side again from the stored one, which only the owner's
    // machine changes: kept as it was, a newcomer to the party would turn neutral again here at the next rebuild.
    creature.m_startTypeAI.m_nEA = selector[LIVE_EA];
    creature.m_update.moraleFailure = selector[MORALE_FAILURE] != 0;
}

void Place(CMessageSpriteUpdate& update, CGameSprite& creature) {
    Values& values = update.m_values;
    // A familiar keeps to the protagonist, wherever its owner has it.
    const CGameSprite* protagonist = FindObject<CGameSprite>(Game().GetProtagonist());
    if (Game().IsFamiliar(creature.GetId()) && protagonist && protagonist->GetArea() &&
        protagonist->GetArea()->m_resRef != values.areaName) {
        values.areaName = protagonist->GetArea()->m_resRef;
        values.position = protagonist->GetPos();
    }

    creature.m_derivedStats.m_generalState = values.generalState;
    if ((creature.m_baseStats.m_generalState & STATE_DEAD) && !(values.generalState & STATE_DEAD)) {
        creature.m_baseStats.m_generalState &= ~STATE_DEAD;
    }
    MoveToArea(creature, values);
    if (creature.GetArea()) Walk(update, creature);

    creature.m_baseStats.m_hitPoints = values.hitPoints;
    creature.m_derivedStats.SetAtOffset(Stats::OFFSET_MAXHITPOINTS, values.maxHitPoints);
    if (update.Carries(CGAMESPRITE_UPDATEFLAG_ARMORCLASS)) {
        constexpr int16_t ARMOR_STATS[] = {Stats::OFFSET_ARMORCLASS, Stats::OFFSET_ACCRUSHINGMOD,
                                           Stats::OFFSET_ACMISSILEMOD, Stats::OFFSET_ACPIERCINGMOD,
                                           Stats::OFFSET_ACSLASHINGMOD};
        for (size_t i = 0; i < std::size(ARMOR_STATS); ++i) {
            creature.m_derivedStats.SetAtOffset(ARMOR_STATS[i], values.armorClass[i]);
        }
    }
    if (update.Carries(CGAMESPRITE_UPDATEFLAG_INFREQUENT)) ApplyInfrequent(values, creature);
    if (update.Carries(CGAMESPRITE_UPDATEFLAG_AISTATE)) ApplyAllegiance(values, creature);
    if (update.Carries(CGAMESPRITE_UPDATEFLAG_PORTRAITICONS) && values.icons != creature.GetPortraitIconIds()) {
        creature.m_status.m_portraitIcons.clear();
        for (const int32_t icon : values.icons) creature.AddPortraitIcon(icon);
    }
}

}  // namespace

CPoint PathEndCell(const std::vector<int32_t>& path, CPoint destination) {
    return path.empty() ? SearchGrid::CellOf(destination) : SearchGrid::CellOfKey(path.back());
}

int16_t IndexInPath(const std::vector<int32_t>& path, int16_t index) {
    const auto last = static_cast<int16_t>(std::max<size_t>(path.size(), 1) - 1);
    return std::clamp<int16_t>(index, 0, last);
}

void CMessageSpriteUpdate::Run() {
    CGameSprite* creature = Target<CGameSprite>(Copy::REMOTE);
    if (!creature) return;
    FillFrom(*creature);
    if (m_values.areaName == NO_AREA) {
        TakeOutOfAreas(*creature);
    } else {
        Place(*this, *creature);
    }
    if (CTavoshEngine* engine = g_pTavoshMivrel ? g_pTavoshMivrel->GetActiveEngine() : nullptr) {
        engine->UpdateCharacterStatus(m_targetId);
        engine->UpdatePersonalItemStatus(m_targetId);
    }
}

bool RunUpdateOnArrival(ByteSpan packet, const CResRef& area) {
    CMessageSpriteUpdate update;
    if (!update.UnmarshalMessage(packet) || !update.CorrectAreaTransition(area)) return false;
    update.Run();
    return true;
}
