// The creatures that the player has selected: party members in portrait order, then the others as they came. The first
// is the leader. The game object holds the one group there is.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/geometry.h"

class CAIAction;
class CAITrigger;
class CGameEffect;
class CGameSprite;

class CAIGroup {
public:
    // Formations. FOLLOW walks in single file behind the leader; NONE keeps the places the members stand in.
    static constexpr int16_t FORMATION_FOLLOW = 0;
    static constexpr int16_t FORMATION_T = 1;
    static constexpr int16_t FORMATION_GATHER = 2;
    static constexpr int16_t FORMATION_4AND2 = 3;
    static constexpr int16_t FORMATION_3BY2 = 4;
    static constexpr int16_t FORMATION_PROTECT = 5;
    static constexpr int16_t FORMATION_2BY3 = 6;
    static constexpr int16_t FORMATION_RANK = 7;
    static constexpr int16_t FORMATION_V = 8;
    static constexpr int16_t FORMATION_WEDGE = 9;
    static constexpr int16_t FORMATION_S = 10;
    static constexpr int16_t FORMATION_LINE = 11;
    static constexpr int16_t FORMATION_NONE = 12;
    static constexpr int FORMATION_MAX_SIZE = 7;
    static constexpr int32_t OFFSET_MULTIPLIER = 1000;
    static constexpr CPoint NO_FACING = {-1, -1};

    // ---- Membership. An id stays until it is removed or sorted out, even when its creature has gone.

    // A member that is added again moves to its proper place.
    void Add(int32_t id);
    void Add(const CGameSprite* creature);
    void Remove(int32_t id);
    void Remove(const CGameSprite* creature);
    // After the portraits have changed places.
    void Sort();

    int GetCount() const { return static_cast<int>(m_memberList.size()); }
    // A copy, since an order may change the group.
    std::vector<int32_t> GetGroupList() const { return m_memberList; }
    bool InList(int32_t id) const;
    int32_t GetGroupLeader() const;
    // Whether the leader is a party member or a familiar.
    bool IsPartyLeader() const;

    // ---- Orders

    // Every member stops where it stands.
    void ClearActions();
    // At the head of each queue; the leader's own in place of it, if there is one. A conversation as the leader's own
    // goes to the protagonist instead, selected or not. Clearing the queues first, the leader answers.
    void GroupAction(const CAIAction& action, bool clearFirst, const CAIAction* firstAction = nullptr);
    // An attack on that object: a lone member drops what it was doing, a group does not. A member that is the target
    // is told so too, and its attack on itself fails at once.
    void GroupSetTarget(int32_t targetId);
    // Each member gets the event, and a copy of the effect.
    void AddTrigger(const CAITrigger& trigger);
    void AddEffect(std::unique_ptr<CGameEffect> effect);
    void SetGroupTriggerId(int32_t id);

    // ---- Moves in formation, which faces the point `orient`

    void GroupSetTarget(CPoint dest, bool append, int16_t formation, CPoint orient);
    void GroupDrawMove(CPoint dest, int16_t formation, CPoint orient);
    void GroupCancelMove();
    void GroupProtectPoint(CPoint dest, int16_t formation, CPoint orient, int32_t range);
    // In single file behind the leader.
    void FollowLeader(CPoint dest, bool append);
    // A leader's new path, from `leaderPos` towards `dest`, for the members that walk behind it.
    void HandleFollowPath(std::span<const int32_t> path, CPoint dest, CPoint leaderPos, int32_t append);
    // Every member's footprint off the search map while the places are chosen, and back on.
    void RemoveFromSearch();
    void AddToSearch();

    // Each member's place in cells, times OFFSET_MULTIPLIER. The angle is in degrees, clockwise from up the screen.
    // There are as many as members, but at least one, or FORMATION_MAX_SIZE when `atLeastFull`.
    std::vector<CPoint> GetOffsets(int16_t formation, int16_t angle, bool atLeastFull) const;
    // The way each member faces at its place, 0 to 15; one for each member.
    std::vector<int16_t> GetFacings(int16_t formation, int16_t angle) const;
    // Clockwise on the screen by `angle` degrees, in place. Lengths are cut to whole units.
    static void RotateOffsets(std::span<CPoint> points, int16_t angle);
    static int16_t AngleOfDirection(int16_t direction) {
        return static_cast<int16_t>((direction + 8) * 360 / 16 % 360);
    }

    bool m_bGroupChanged = false;  // since the area's last click

private:
    // False when the member carries too much to take a step; it says so either way.
    static bool MayWalk(CGameSprite& member);

    std::vector<int32_t> m_memberList;
};
