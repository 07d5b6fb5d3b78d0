// Pushing creatures aside, one cell each, so that a walker can go on without looking for another way.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "net/messages/sprite_update.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/services/sprite_services.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

using Grid = SearchGrid;

// Of OFFSET_NPCBUMP.
constexpr int32_t NPCBUMP_ALWAYS = 0x1;
constexpr int32_t NPCBUMP_NEVER = 0x2;

// Updates that a pushed creature stays aside before it goes back home.
constexpr uint8_t BUMP_COUNTDOWN = 5;

// The neighbours of a cell, by index in its 3 x 3 block, row by row from the north-west; the middle is the cell itself.
constexpr int8_t NO_CANDIDATE = -1;
constexpr int8_t MIDDLE = 4;
using CandidateOrder = std::array<int8_t, 9>;

CPoint OffsetOf(int8_t index) { return {index % 3 - 1, index / 3 - 1}; }

// The cell straight ahead of the step first and the one straight behind it last.
CandidateOrder OrderFor(CPoint from, CPoint to) {
    CandidateOrder order = {0, 1, 2, 3, NO_CANDIDATE, 5, 6, 7, 8};
    // Neighbours, normally; a longer step keeps its direction.
    const int k = std::clamp(to.x - from.x, -1, 1) + 3 * std::clamp(to.y - from.y, -1, 1);
    if (k == 0) return order;
    std::swap(order[0], order[MIDDLE + k]);
    std::swap(order[8], order[MIDDLE - k]);
    return order;
}

bool MayBump(const CGameSprite& mover) {
    const int32_t npcBump = mover.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_NPCBUMP);
    const uint8_t allegiance = mover.GetAIType().m_nEA;
    const bool held = (npcBump & NPCBUMP_NEVER) || mover.GetVertListType() == CGameObject::LIST_FLIGHT ||
                      !mover.m_animation || mover.m_animation->GetMoveScale() == 0 ||
                      allegiance == CAIObjectType::EA_ENEMY || !mover.Animate() || !isBumpableAction(mover);
    return !held || allegiance <= CAIObjectType::EA_GOODCUTOFF || (npcBump & NPCBUMP_ALWAYS);
}

// A creature of personal space `space` at `center` covers `cell`.
bool Covers(CPoint center, uint8_t space, CPoint cell) {
    const int32_t half = space / 2;
    const int32_t dx = std::abs(cell.x - center.x);
    const int32_t dy = std::abs(cell.y - center.y);
    return dx <= half && dy <= half && dx + dy <= half + 1;
}

void MarkBumped(CGameSprite& pushed, CPoint home) {
    SpriteMovement& movement = pushed.m_movement;
    if (movement.m_nBumpCountdown == 0) movement.m_bumpCell = home;
    movement.m_nBumpCountdown = BUMP_COUNTDOWN;
    pushed.SetSequence(CGameSprite::SEQ_WALK);
}

// Sets it down in the middle of `cell`, a step aside that it comes back from.
void MoveAside(CGameSprite& pushed, CPoint home, CPoint cell) {
    pushed.StepAside(Grid::CenterOf(cell));
    MarkBumped(pushed, home);
}

bool Passable(const CGameSprite& creature, CPoint cell) {
    return creature.GetArea()->GetSearchMap().GetCost(cell, creature.m_terrainTable, creature.GetPersonalSpace(),
                                                      true) != Grid::COST_IMPASSABLE;
}

// Out of the way of `mover`, which steps into `to`: into a free neighbouring cell, or, failing that, into one that
// it clears for itself.
bool Push(CGameSprite& mover, int32_t blockerId, CPoint to, const CandidateOrder& order) {
    SpriteMovement& own = mover.m_movement;
    // Its own body stands in `to` meanwhile, so that nobody is pushed into its way.
    const bool placed = own.m_bSearchMapReadd && !own.m_bOnSearchMap;
    if (placed) mover.AddObjectSearch(to, false);
    own.m_bSearchMapReadd = false;

    bool moved = false;
    CGameObject* object = nullptr;
    auto* blocker = Game().GetObjectArray().GetDeny(blockerId, &object) == CGameObjectArray::SUCCESS
                        ? ObjectAs<CGameSprite>(object)
                        : nullptr;
    if (blocker) {
        const CPoint home = Grid::CellOf(blocker->GetPos());
        blocker->RemoveObjectSearch(home);
        for (const int8_t index : order) {
            if (index == NO_CANDIDATE) continue;
            const CPoint cell = home + OffsetOf(index);
            if (!Passable(*blocker, cell)) continue;
            blocker->AddObjectSearch(home, true);
            blocker->SetFacing(blocker->GetDirection(Grid::CenterOf(cell)));
            MoveAside(*blocker, home, cell);
            moved = true;
            break;
        }
        if (!moved) {
            own.bumping = true;
            for (const int8_t index : order) {
                if (index == NO_CANDIDATE) continue;
                const CPoint cell = home + OffsetOf(index);
                if (!blocker->ClearBumpPath(home, cell)) continue;
                blocker->AddObjectSearch(home, true);
                MoveAside(*blocker, home, cell);
                moved = true;
                break;
            }
            own.bumping = false;
            if (!moved) blocker->AddObjectSearch(home, true);
        }
    }

    if (placed) mover.RemoveObjectSearch(to);
    return moved;
}

}  // namespace

void CGameSprite::StepAside(CPoint point) {
    // A jump drops the path of a creature that it moves. A push is no reason to stop: a walker goes on along its path
    // and needs no new search for it.
    SpriteMovement& movement = m_movement;
    std::vector<int32_t> path = std::exchange(movement.path, {});
    int16_t next = movement.nextPathIndex;
    JumpToPoint(point, false, true, false);
    // It sets off from where it lands for the next cell of its path that it does not stand in: the next update counts
    // it as arrived where it is.
    const int32_t here = Grid::KeyOf(Grid::CellOf(m_pos));
    while (next < static_cast<int16_t>(path.size()) && path[next] == here) ++next;
    movement.waypoint = m_pos + CPoint{4, 3};
    movement.path = std::move(path);
    movement.nextPathIndex = next;
    if (IsControlledHere()) {
        PostMessage(CMessageSpriteUpdate(this, m_nId, m_nId));
        m_network.m_bSendSpriteUpdate = false;
    }
}

bool CGameSprite::ClearBumpPath(CPoint from, CPoint to) {
    if (!MayBump(*this) || !m_pArea) return false;
    const CandidateOrder order = OrderFor(from, to);
    if (from == to) return true;

    const CSearchBitmap& map = m_pArea->GetSearchMap();
    const uint8_t space = GetPersonalSpace();
    if (map.GetCost(to, m_terrainTable, space, false) == Grid::COST_IMPASSABLE) return false;

    std::vector<int32_t> nearby;
    bool listed = false;
    const int32_t reach = (space - 2) / 2;
    for (int32_t i = -reach; i <= reach; ++i) {
        for (int32_t j = -reach; j <= reach; ++j) {
            const CPoint cell = to + CPoint{i, j};
            if (std::abs(i) + std::abs(j) > reach + 1 || !map.Contains(cell)) continue;
            const CSearchBitmap::Occupants occupants = map.GetOccupants(cell);
            if (occupants.standing != 0 || occupants.solidDoor) return false;
            int32_t left = occupants.moving;
            if (left == 0) continue;

            if (!std::exchange(listed, true)) {
                const int32_t range = (space + 15) / 2 * Grid::GRID_SQUARE_SIZEX;
                nearby = m_pArea->GetAllInRange(*this, Grid::CenterOf(to), {.range = range, .terrain = m_terrainTable});
            }
            for (auto entry = nearby.begin(); entry != nearby.end() && left > 0;) {
                CGameObject* object = nullptr;
                Game().GetObjectArray().GetShare(*entry, &object);
                const auto* other = ObjectAs<CGameSprite>(object);
                const bool candidate = other && other != this && other->m_movement.m_bBumpable &&
                                       !other->m_movement.bumping &&
                                       Covers(Grid::CellOf(other->GetPos()), other->GetPersonalSpace(), cell);
                if (candidate && Push(*this, *entry, to, order)) {
                    entry = nearby.erase(entry);
                    --left;
                } else {
                    ++entry;
                }
            }
            if (left > 0) return false;
        }
    }
    return true;
}
