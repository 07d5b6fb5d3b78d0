// Where each member of the group stands in a formation, and which way it faces, for a group that faces any way.
#include <algorithm>
#include <array>
#include <cmath>

#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/script/group.h"

namespace {

using Slots = std::array<CPoint, CAIGroup::FORMATION_MAX_SIZE>;
using Facings = std::array<int16_t, CAIGroup::FORMATION_MAX_SIZE>;

// Whole cells for a group that faces up the screen: x grows to the leader's right, y behind it.
constexpr Slots FORMATION_T_OFFSETS = {{{0, 0}, {5, 0}, {-5, 0}, {0, 5}, {0, 10}, {0, 15}, {0, 20}}};
constexpr Slots FORMATION_GATHER_OFFSETS = {{{0, 0}, {4, 2}, {-4, 2}, {4, 6}, {-4, 6}, {0, 8}, {4, 10}}};
constexpr Slots FORMATION_4AND2_OFFSETS = {{{0, 0}, {4, 0}, {-4, 0}, {8, 0}, {0, 4}, {4, 4}, {0, 8}}};
constexpr Slots FORMATION_3BY2_OFFSETS = {{{0, 0}, {4, 0}, {-4, 0}, {0, 4}, {4, 4}, {-4, 4}, {0, 8}}};
constexpr Slots FORMATION_PROTECT_OFFSETS = {{{0, 0}, {0, -4}, {4, -1}, {-4, -1}, {2, 4}, {-2, 4}, {0, 2}}};
constexpr Slots FORMATION_2BY3_OFFSETS = {{{0, 0}, {4, 0}, {0, 4}, {4, 4}, {0, 8}, {4, 8}, {0, 12}}};
constexpr Slots FORMATION_RANK_OFFSETS = {{{0, 0}, {4, 0}, {-4, 0}, {8, 0}, {-8, 0}, {12, 0}, {-12, 0}}};
constexpr Slots FORMATION_V_OFFSETS = {{{0, 0}, {4, 0}, {-1, 4}, {5, 4}, {-2, 8}, {6, 8}, {-3, 12}}};
constexpr Slots FORMATION_WEDGE_OFFSETS = {{{0, 0}, {2, 4}, {-2, 4}, {-4, 8}, {0, 8}, {4, 8}, {0, 12}}};
constexpr Slots FORMATION_S_OFFSETS = {{{0, 0}, {4, 2}, {0, 4}, {4, 6}, {0, 8}, {4, 10}, {0, 12}}};
constexpr Slots FORMATION_LINE_OFFSETS = {{{0, 0}, {0, 4}, {0, 8}, {0, 12}, {0, 16}, {0, 20}, {0, 24}}};

// Sixteenths of a turn for a group that faces up the screen (8); most look ahead, a guard or a gathering looks out.
constexpr Facings FACING_AHEAD = {8, 8, 8, 8, 8, 8, 8};
constexpr Facings FORMATION_T_FACE = FACING_AHEAD;
constexpr Facings FORMATION_GATHER_FACE = {8, 10, 6, 14, 2, 0, 8};
constexpr Facings FORMATION_4AND2_FACE = FACING_AHEAD;
constexpr Facings FORMATION_3BY2_FACE = FACING_AHEAD;
constexpr Facings FORMATION_PROTECT_FACE = {8, 8, 6, 10, 2, 14, 8};
constexpr Facings FORMATION_2BY3_FACE = FACING_AHEAD;
constexpr Facings FORMATION_RANK_FACE = FACING_AHEAD;
constexpr Facings FORMATION_V_FACE = FACING_AHEAD;
constexpr Facings FORMATION_WEDGE_FACE = FACING_AHEAD;
constexpr Facings FORMATION_S_FACE = FACING_AHEAD;
constexpr Facings FORMATION_LINE_FACE = FACING_AHEAD;

struct FormationTable {
    const Slots* offsets;
    const Facings* facings;
};

// By formation id; FOLLOW borrows T's places but keeps no facings, NONE has no table.
constexpr std::array<FormationTable, CAIGroup::FORMATION_NONE> FORMATION_TABLES = {{
    {&FORMATION_T_OFFSETS, nullptr},
    {&FORMATION_T_OFFSETS, &FORMATION_T_FACE},
    {&FORMATION_GATHER_OFFSETS, &FORMATION_GATHER_FACE},
    {&FORMATION_4AND2_OFFSETS, &FORMATION_4AND2_FACE},
    {&FORMATION_3BY2_OFFSETS, &FORMATION_3BY2_FACE},
    {&FORMATION_PROTECT_OFFSETS, &FORMATION_PROTECT_FACE},
    {&FORMATION_2BY3_OFFSETS, &FORMATION_2BY3_FACE},
    {&FORMATION_RANK_OFFSETS, &FORMATION_RANK_FACE},
    {&FORMATION_V_OFFSETS, &FORMATION_V_FACE},
    {&FORMATION_WEDGE_OFFSETS, &FORMATION_WEDGE_FACE},
    {&FORMATION_S_OFFSETS, &FORMATION_S_FACE},
    {&FORMATION_LINE_OFFSETS, &FORMATION_LINE_FACE},
}};

const FormationTable* TableOf(int16_t formation) {
    return formation >= 0 && formation < CAIGroup::FORMATION_NONE ? &FORMATION_TABLES[formation] : nullptr;
}

constexpr double PI = 3.1415926535;
constexpr double TWO_PI = 6.283185307;
constexpr int DIRECTIONS = 16;
constexpr int DEGREES = 360;

// The members that still exist, in group order. Those that have gone take no place: the leader is the first found.
std::vector<const CGameSprite*> LiveMembers(const std::vector<int32_t>& ids) {
    std::vector<const CGameSprite*> members;
    for (const int32_t id : ids) {
        if (const auto* member = FindObject<CGameSprite>(id)) members.push_back(member);
    }
    return members;
}

// In whole cells, from the leader's cell to the member's. Cut from the pixels between them, two that stand three cells
// apart could come out two apart, where their footprints overlap and one is pushed off its place by the other.
CPoint CellsFrom(const CGameSprite& leader, const CGameSprite& member) {
    return SearchGrid::CellOf(member.GetPos()) - SearchGrid::CellOf(leader.GetPos());
}

}  // namespace

std::vector<CPoint> CAIGroup::GetOffsets(int16_t formation, int16_t angle, bool atLeastFull) const {
    const size_t count = std::max(m_memberList.size(), static_cast<size_t>(atLeastFull ? FORMATION_MAX_SIZE : 1));
    std::vector<CPoint> offsets(count);
    if (count == 1) return offsets;
    // An empty group still lays a full table out about its point, as spawning and travel ask of it; a group whose
    // members have all gone has nobody to take the places.
    const std::vector<const CGameSprite*> members = LiveMembers(m_memberList);
    if (members.empty() && (!m_memberList.empty() || formation == FORMATION_NONE)) return offsets;
    const CGameSprite* leader = members.empty() ? nullptr : members.front();

    // Kept as they stand, as the leader sees it.
    if (formation == FORMATION_NONE)
        angle =
            static_cast<int16_t>((angle + leader->m_pose.m_nDirection * DEGREES / DIRECTIONS + DEGREES / 2) % DEGREES);
    const FormationTable* table = TableOf(formation);
    for (size_t slot = 0; slot < count; ++slot) {
        CPoint cells;
        if (slot >= static_cast<size_t>(FORMATION_MAX_SIZE) || formation == FORMATION_NONE) {
            if (slot < members.size()) cells = CellsFrom(*leader, *members[slot]);
        } else if (table) {
            cells = (*table->offsets)[slot];
        }
        offsets[slot] = {cells.x * OFFSET_MULTIPLIER, cells.y * OFFSET_MULTIPLIER};
    }
    RotateOffsets(offsets, angle);
    return offsets;
}

std::vector<int16_t> CAIGroup::GetFacings(int16_t formation, int16_t angle) const {
    std::vector<int16_t> facings(m_memberList.size());
    const std::vector<const CGameSprite*> members = LiveMembers(m_memberList);
    if (members.empty()) return facings;

    const int ahead = angle * DIRECTIONS / DEGREES;
    const FormationTable* table = TableOf(formation);
    for (size_t slot = 0; slot < facings.size(); ++slot) {
        int facing = 0;
        if (slot >= static_cast<size_t>(FORMATION_MAX_SIZE) || formation == FORMATION_NONE) {
            // As it stands now; a slot without a member keeps 0.
            if (slot < members.size()) facing = ahead + members[slot]->m_pose.m_nDirection;
        } else if (table && table->facings) {
            facing = ahead + (*table->facings)[slot];
        } else {
            facing = ahead;
        }
        facings[slot] = static_cast<int16_t>(facing % DIRECTIONS);
    }
    return facings;
}

void CAIGroup::RotateOffsets(std::span<CPoint> points, int16_t angle) {
    const double turn = 2.0 * angle * PI / DEGREES;
    for (CPoint& point : points) {
        const double x = point.x;
        const double y = point.y;
        // Cut to whole units, which never makes it shorter than |x|, so the arc cosine stays defined.
        const auto radius = static_cast<int32_t>(std::sqrt(x * x + y * y));
        if (radius == 0) continue;
        double theta = std::acos(std::abs(x) / radius);
        if (x < 0 && y < 0) {
            theta += PI;
        } else if (x < 0) {
            theta = PI - theta;
        } else if (y < 0) {
            theta = TWO_PI - theta;
        }
        theta += turn;
        point = {static_cast<int32_t>(radius * std::cos(theta)), static_cast<int32_t>(radius * std::sin(theta))};
    }
}
