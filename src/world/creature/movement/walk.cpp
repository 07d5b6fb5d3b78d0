// A creature's walk along its path, one update at a time: the answer of the path search taken in, the step towards the
// next cell, the footprint moved with it, footsteps, and the fog of war lifted as it goes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/messages/movement_messages.h"
#include "net/messages/sprite_update.h"
#include "screens/ingame/map_screen.h"
#include "sound/sound_mixer.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/area/search/search_request.h"
#include "world/creature/movement/walking.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

using Grid = SearchGrid;

// How many updates a party member waits before a creature that cannot be pushed aside, before it looks for
// another way.
constexpr int32_t MAX_WAIT_FOR_OCCUPIED = 24;
constexpr int FOOTSTEP_VOLUME = 100;
constexpr int32_t FOG_CELL = 32;
// Steps are taken in 1/1024 of a unit.
constexpr int SCALE = CGameSprite::EXACT_SCALE;
constexpr int32_t ONE = 1 << SCALE;
// A move scale above this reaches its waypoint in a whole number of updates; below, it walks at that speed.
constexpr uint8_t CONSTANT_SPEED_MAX = 8;

// Cells are square in walking space, where a row of pixels counts four thirds.
CPoint WalkingSpace(CPoint pixel) { return {pixel.x, 4 * pixel.y / 3}; }
CPoint WalkingCenterOf(CPoint cell) {
    return {cell.x * Grid::GRID_SQUARE_SIZEX + Grid::GRID_SQUARE_SIZEX / 2,
            cell.y * Grid::GRID_SQUARE_SIZEX + Grid::GRID_SQUARE_SIZEX / 2};
}

int32_t RoundedLength(CPoint delta) {
    return static_cast<int32_t>(std::floor(std::sqrt(double(delta.x) * delta.x + double(delta.y) * delta.y) + 0.5));
}

// The step of one update along `delta`, `length` long, at move scale `scale`.
CPoint Velocity(CPoint delta, int32_t length, uint8_t scale) {
    if (scale <= CONSTANT_SPEED_MAX) {
        if (length == 0) return {};
        return {static_cast<int32_t>(int64_t{delta.x} * ONE * scale / length),
                static_cast<int32_t>(int64_t{delta.y} * ONE * scale / length)};
    }
    const int32_t updates = length < scale ? 1 : (length + scale / 2) / scale;
    return {delta.x * ONE / updates, delta.y * ONE / updates};
}

CPoint PixelOf(CPoint fine) { return {fine.x >> SCALE, (3 * fine.y) >> (SCALE + 2)}; }

CPoint FineOf(const SpriteMovement& movement) { return {movement.m_fineX, movement.m_fineY}; }
void SetFine(SpriteMovement& movement, CPoint fine) {
    movement.m_fineX = fine.x;
    movement.m_fineY = fine.y;
}

uint8_t MoveScale(const CGameSprite& creature) {
    return creature.m_animation ? creature.m_animation->GetMoveScale() : 0;
}

CResRef WalkSoundUnder(const CGameSprite& creature) {
    const CGameArea* area = creature.GetArea();
    if (!creature.m_animation || !area) return {};
    return creature.m_animation->GetSndWalk(area->GetSearchMap().GetTerrain(Grid::CellOf(creature.GetPos())));
}

void EndOfWalk(CGameSprite& creature) {
    creature.DropPath();
    creature.SetSequence(creature.m_movement.request ? CGameSprite::SEQ_READY : CGameSprite::SEQ_HEAD_TURN);
}

// ---- The answer of the path search

enum class Serviced { Nothing, Walk };

void Queue(const std::shared_ptr<CSearchRequest>& request) { Game().GetSearchQueue().Add(request); }

void TakePath(CGameSprite& creature, std::shared_ptr<CSearchRequest> request) {
    SpriteMovement& movement = creature.m_movement;
    const int32_t id = creature.GetId();
    std::vector<int32_t> path = std::exchange(request->m_path, {});
    PostMessage(CMessageSetPath(Grid::KeyOf(Grid::CellOf(creature.GetPos())), path, 1, movement.destination, id, id));
    if (InSession()) {
        PostMessage(CMessageSpriteUpdate(&creature, id, id));
        creature.m_network.m_bSendSpriteUpdate = false;
    }

    // A path of one cell, or none, goes nowhere: the creature stands in the goal's cell, or off the grid.
    const bool reached = request->m_nResult == CPathSearch::REACHED;
    if (path.size() <= 1 || reached) movement.request = nullptr;
    if (path.size() <= 1) {
        PostMessage(CMessageDropPath(id, id));
        if (creature.m_pose.m_nSequence != CGameSprite::SEQ_HEAD_TURN)
            PostMessage(CMessageSetSequence(CGameSprite::SEQ_HEAD_TURN, id, id));
        return;
    }
    if (!reached) {
        // The rest is searched from the end of this part while the creature walks it.
        request->m_ptStart = Grid::CellOfKey(path.back());
        creature.SetTarget(request, false, CSearchRequest::LIST_BACK_PROMOTE);
    }
    creature.SetSequence(CGameSprite::SEQ_WALK);
    creature.InitializeWalkingSound();
    OnPathFound(creature, path);
}

Serviced ServiceRequest(CGameSprite& creature) {
    SpriteMovement& movement = creature.m_movement;
    const std::shared_ptr<CSearchRequest> request = movement.request;
    if (!request) return Serviced::Nothing;
    switch (request->m_serviceState) {
        case CSearchRequest::STATE_WAITING:
            if (request->m_queueDelay > 1) {
                --request->m_queueDelay;
            } else if (request->m_queueDelay == 1) {
                request->m_queueDelay = 0;
                Queue(request);
            } else if (request->m_list == CSearchRequest::LIST_BACK_PROMOTE) {
                // The part that it has is walked, and the rest not found yet: the rest is wanted now.
                request->m_serviceState = CSearchRequest::STATE_STALE;
                const std::shared_ptr<CSearchRequest> promoted = request->Renewed();
                movement.request = promoted;
                creature.SetTarget(promoted, false, CSearchRequest::LIST_FRONT);
            }
            return Serviced::Nothing;
        case CSearchRequest::STATE_NO_TARGET: movement.noTarget = true; [[fallthrough]];
        case CSearchRequest::STATE_ERROR:
            movement.request = nullptr;
            creature.SetSequence(CGameSprite::SEQ_HEAD_TURN);
            return Serviced::Nothing;
        case CSearchRequest::STATE_DONE:
            TakePath(creature, request);
            return movement.path.empty() ? Serviced::Nothing : Serviced::Walk;
        default: return Serviced::Nothing;
    }
}

// ---- Footsteps and sight

void PlayFootsteps(CGameSprite& creature) {
    SpriteMovement& movement = creature.m_movement;
    SpriteSounds& sounds = creature.m_sounds;
    const CPoint at = creature.GetPos();
    if (creature.FootstepsAllowed() && creature.GetArea() && creature.GetArea() == Game().GetVisibleArea()) {
        const int32_t count = movement.footstepCount++;
        // A frequency of 0 would divide by zero; it plays with every update, as -1 does.
        const int32_t frequency = creature.m_animation ? creature.m_animation->GetSndWalkFreq() : 0;
        if (frequency == 0 || count % frequency == 0) {
            const uint8_t previous = movement.footstepIndex;
            movement.footstepIndex ^= 1;
            CSound& step = sounds.m_walkSounds[movement.footstepIndex];
            step.Stop();
            step.SetResRef(sounds.m_walkSounds[previous].GetResRef());
            CPoint listener;
            int height = 0;
            if (CSound::m_pMixer) CSound::m_pMixer->GetListenPosition(listener, height);
            const int64_t dx = at.x - listener.x;
            const int64_t dy = at.y - listener.y;
            step.SetPriority(
                static_cast<uint8_t>(std::max<int64_t>(0, 99 - (dx * dx / 256 + dy * dy / 144) * 99 / 6400)));
            step.SetVolume(FOOTSTEP_VOLUME);
            step.SetLoopingFlag(false);
            step.Play(at.x, at.y, creature.m_nHeight);
        }
    }
    sounds.m_readySound.SetCoordinates(at.x, at.y, creature.m_nHeight);
    creature.m_visuals.sound.SetCoordinates(at.x, at.y, creature.m_nHeight);
}

void MoveSight(CGameSprite& creature) {
    CGameArea* area = creature.GetArea();
    if (!area) return;
    CVisibilityMap& fog = area->GetVisibility();
    const CPoint at = creature.GetPos();
    CPoint& seenFrom = creature.m_membership.m_visionPoint;
    const bool left = at.x / FOG_CELL != seenFrom.x / FOG_CELL || at.y / FOG_CELL != seenFrom.y / FOG_CELL;
    if (!left || !fog.IsCharacterIdOnMap(creature.GetId())) return;
    if (InSession() && Game().m_session.ownVisionOnly && !creature.IsControlledHere()) return;

    int16_t terrain = 0;
    if (area->GetSearchMap().GetLOSCost(Grid::CellOf(at), creature.m_terrainTable, terrain, false) ==
        Grid::COST_IMPASSABLE) {
        creature.m_membership.m_bVisionSeeing = false;
    } else {
        fog.UpDate(seenFrom, at, creature.GetId(), creature.m_visibleTerrainTable, creature.m_visualRange, false);
        creature.m_membership.m_bVisionSeeing = true;
        seenFrom = at;
    }

    const bool pausingMap = Options().m_bPausingMap && !InSession();
    const int16_t portrait = Game().GetCharacterPortraitNum(creature.GetId());
    if (!pausingMap && portrait >= 0 && g_pTavoshMivrel->IsActive(Screen::Map))
        g_pTavoshMivrel->GetEngineMap()->m_nCharacterRedrawMask |= 1u << portrait;
}

// At the end of the path, it looks round from where it stands, even where it saw from last.
void LookRoundOnArrival(CGameSprite& creature) {
    CGameArea* area = creature.GetArea();
    if (!area || creature.m_membership.m_bVisionSeeing) return;
    CVisibilityMap& fog = area->GetVisibility();
    if (!fog.IsCharacterIdOnMap(creature.GetId())) return;
    fog.UpDate(creature.m_membership.m_visionPoint, creature.GetPos(), creature.GetId(), creature.m_visibleTerrainTable,
               creature.m_visualRange, false);
    creature.m_membership.m_bVisionSeeing = true;
    creature.m_membership.m_visionPoint = creature.GetPos();
}

// ---- The step

// A new way, after the step was found blocked.
void RePath(CGameSprite& creature) {
    SpriteMovement& movement = creature.m_movement;
    const std::shared_ptr<CSearchRequest> request = movement.request;
    if (!request) {
        creature.SetTarget(Grid::CenterOf(Grid::CellOfKey(movement.path.back())), true);
        return;
    }
    const bool queued = request->m_serviceState == CSearchRequest::STATE_WAITING && request->m_queueDelay == 0;
    if (queued || request->m_serviceState == CSearchRequest::STATE_PROCESSING) {
        // The search still holds it; it is answered with a copy.
        request->m_serviceState = CSearchRequest::STATE_STALE;
        const std::shared_ptr<CSearchRequest> copy = request->Renewed();
        movement.request = copy;
        creature.SetTarget(copy, true, CSearchRequest::LIST_FRONT);
    } else {
        request->m_path.clear();
        creature.SetTarget(request, true, CSearchRequest::LIST_FRONT);
    }
}

// Waited: it stays where it was this update, in front of a creature that it must not push.
enum class Step { Walked, Waited, Blocked };

// Whether the move from `from` (exact) to the creature's new cell may be made, cell by cell.
Step CheckCells(CGameSprite& creature, CPoint fromFine, CPoint velocity, CPoint before) {
    SpriteMovement& movement = creature.m_movement;
    const CSearchBitmap& map = creature.GetArea()->GetSearchMap();
    const CPoint oldCell = Grid::CellOf(before);
    const CPoint newCell = Grid::CellOf(creature.GetPos());
    const int32_t parts = std::max(std::abs(newCell.x - oldCell.x), std::abs(newCell.y - oldCell.y));
    const bool member = Game().IsPartyMember(creature.GetId());

    CPoint previous = oldCell;
    for (int32_t part = 1; part <= parts; ++part) {
        const CPoint fine = fromFine + CPoint{velocity.x / parts * part, velocity.y / parts * part};
        const CPoint cell = Grid::CellOf(PixelOf(fine));
        if (map.GetOccupants(cell).standing != 0 && member && movement.m_nWalkBumpCount <= MAX_WAIT_FOR_OCCUPIED) {
            // It waits a little for a creature that may not be pushed to move on. It stays where it was, so the cells
            // beyond are no concern of this update: were they looked at, a free one would end the wait, and it would
            // wait for ever in front of the first.
            creature.m_pos = before;
            SetFine(movement, fromFine);
            if (creature.m_pose.m_nSequence != CGameSprite::SEQ_READY) creature.SetSequence(CGameSprite::SEQ_READY);
            ++movement.m_nWalkBumpCount;
            return Step::Waited;
        }
        if (map.GetMobileCost(cell, creature.m_terrainTable, creature.GetPersonalSpace(), true) ==
                Grid::COST_IMPASSABLE &&
            !creature.ClearBumpPath(previous, cell))
            return Step::Blocked;
        movement.m_nWalkBumpCount = 0;
        creature.SetSequence(CGameSprite::SEQ_WALK);
        previous = cell;
    }
    return Step::Walked;
}

void WalkStep(CGameSprite& creature) {
    SpriteMovement& movement = creature.m_movement;
    const uint8_t scale = MoveScale(creature);
    const CPoint at = creature.GetPos();
    const CPoint target = movement.waypoint;
    const bool arrived = target.x / 8 == (at.x + 4) / 8 && target.y / 6 == (at.y + 3) / 6;

    if (arrived) {
        if (movement.nextPathIndex >= static_cast<int16_t>(movement.path.size())) {
            EndOfWalk(creature);
            LookRoundOnArrival(creature);
            return;
        }
        const CPoint cell = Grid::CellOfKey(movement.path[movement.nextPathIndex++]);
        movement.waypoint = Grid::CenterOf(cell);
        const CPoint delta = WalkingCenterOf(cell) - WalkingSpace(at);
        const int32_t length = RoundedLength(delta);
        if (length == 0) return EndOfWalk(creature);
        movement.m_stepExact = Velocity(delta, length, scale);
        creature.SetDirection(creature.GetDirection(movement.waypoint));
    } else if (movement.nextPathIndex >= 1 && movement.nextPathIndex <= static_cast<int16_t>(movement.path.size())) {
        // Steered again every update, so that a push aside or a rounding does not take it off its way.
        const CPoint cell = Grid::CellOfKey(movement.path[movement.nextPathIndex - 1]);
        const CPoint delta = WalkingCenterOf(cell) - WalkingSpace(at);
        const int32_t length = RoundedLength(delta);
        if (scale > CONSTANT_SPEED_MAX || length != 0) movement.m_stepExact = Velocity(delta, length, scale);
    }

    const int16_t turn = creature.m_pose.m_nDesiredDirection - creature.m_pose.m_nDirection;
    movement.m_bWalkBackwards2 = !movement.m_bWalkBackwards && turn >= -8 && turn <= 8 && std::abs(turn) > 4;

    creature.m_pose.m_posLastStep = at;
    const CPoint fromFine = FineOf(movement);
    const CPoint velocity = movement.m_stepExact;
    SetFine(movement, fromFine + velocity);
    creature.m_pos = PixelOf(FineOf(movement));

    const CPoint oldCell = Grid::CellOf(at);
    if (Grid::CellOf(creature.GetPos()) == oldCell || creature.GetVertListType() == CGameObject::LIST_FLIGHT) {
        creature.SetSequence(CGameSprite::SEQ_WALK);
        PlayFootsteps(creature);
        return MoveSight(creature);
    }

    creature.RemoveObjectSearch(oldCell);
    const bool othersWalk = InSession() && !creature.IsControlledHere();
    if (othersWalk || CheckCells(creature, fromFine, velocity, at) != Step::Blocked) {
        creature.AddObjectSearch(Grid::CellOf(creature.GetPos()), false);
        creature.m_sounds.m_walkSounds[movement.footstepIndex].SetResRef(WalkSoundUnder(creature));
        PlayFootsteps(creature);
        return MoveSight(creature);
    }

    creature.m_pos = at;
    creature.AddObjectSearch(oldCell, false);
    creature.InitBlur();
    movement.m_nWalkBumpCount = 0;
    SetFine(movement, fromFine);
    RePath(creature);
    creature.SetSequence(CGameSprite::SEQ_WALK);
    MoveSight(creature);
}

}  // namespace

void CGameSprite::AIUpdateWalk() {
    if (m_movement.path.empty() && ServiceRequest(*this) == Serviced::Nothing) return;
    if (!m_movement.path.empty()) WalkStep(*this);
}

void CGameSprite::InitializeWalkingSound() {
    m_movement.footstepCount = 0;
    m_movement.footstepIndex = 0;
    m_sounds.m_walkSounds[0].SetResRef(WalkSoundUnder(*this));
}
