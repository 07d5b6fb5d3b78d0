// A creature leaves the player's sight: by the nearest way out that it may use, or off the part of the area that is
// shown, and then goes to the area that the action names, or is gone.
#include "net/messages/movement_messages.h"
#include "screens/view/zorbelin.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/action.h"

namespace {

// The other kinds give up after so many updates; ESCAPEAREADESTROY names its own limit, in seconds.
constexpr int16_t ESCAPE_TICKS = 119;
// Where it walks to is chosen again this often while that place is still in sight.
constexpr int16_t REPLAN_TICKS = 16;
// A place just off the screen is pulled in towards the creature by at most so many cells to find ground.
constexpr int16_t ADJUST_STEPS = 10;

// The part of the creature's area that the view shows, in area pixels.
CRect VisibleRect(const CGameArea& area) {
    const CZorbelin& view = area.GetView();
    int x = 0;
    int y = 0;
    view.GetViewPosition(x, y);
    const CRect shown = CRect::FromSize({x, y}, view.m_rectView.Size());
    return {std::max(shown.left, 0), std::max(shown.top, 0), shown.right, shown.bottom};
}

// The search for a place to walk to, off the visible part of the area.
class Getaway {
public:
    Getaway(const CGameSprite& creature, const CGameArea& area, const CRect& visible)
        : m_creature(creature),
          m_area(area),
          m_visible(visible),
          m_width(area.GetView().m_nAreaWidth),
          m_height(area.GetView().m_nAreaHeight) {}

    // Just outside the rectangle on the nearer side, then its far corner.
    std::optional<CPoint> NearOrFarSide() const {
        CRect effect;
        CPoint reference;
        if (m_creature.m_animation) m_creature.m_animation->CalculateFxRectMax(effect, reference, 0);
        const CPoint pos = m_creature.GetPos();
        const CPoint centre = m_visible.CenterPoint();
        const bool leftOfCentre = pos.x < centre.x;
        const bool aboveCentre = pos.y < centre.y;
        const int w = effect.Width();
        const int h = effect.Height();
        const CPoint near = {leftOfCentre ? m_visible.left - w - 1 : m_visible.right + w + 1,
                             aboveCentre ? m_visible.top - h - 1 : m_visible.bottom + h + 1};
        const CPoint nearOther = {leftOfCentre ? m_visible.right + w + 1 : m_visible.left - w - 1,
                                  aboveCentre ? m_visible.bottom + h + 1 : m_visible.top - h - 1};
        if (auto found = Accept(AwayFromEdges(near, nearOther))) return found;
        const CPoint far = {leftOfCentre ? m_visible.right : m_visible.left,
                            aboveCentre ? m_visible.bottom : m_visible.top};
        const CPoint farOther = {leftOfCentre ? m_visible.left : m_visible.right,
                                 aboveCentre ? m_visible.top : m_visible.bottom};
        return Accept(AwayFromEdges(far, farOther));
    }

    // Along the edges of the rectangle: the top and the bottom, then the sides. Its top left corner when none will do.
    CPoint AlongTheEdges() const {
        for (int x = m_visible.left; x < m_visible.right; x += SearchGrid::GRID_SQUARE_SIZEX) {
            for (const int y : {m_visible.top, m_visible.bottom})
                if (auto found = Accept(Clamped({x, y}))) return *found;
        }
        for (int y = m_visible.top; y < m_visible.bottom; y += SearchGrid::GRID_SQUARE_SIZEY) {
            for (const int x : {m_visible.left, m_visible.right})
                if (auto found = Accept(Clamped({x, y}))) return *found;
        }
        return Clamped(m_visible.TopLeft());
    }

private:
    // A coordinate in the area's first or last column or row goes to the other side.
    CPoint AwayFromEdges(CPoint point, CPoint otherSide) const {
        const auto flip = [](int value, int other, int cellSize, int size) {
            const int cell = value / cellSize;
            return cell <= 0 || cell >= size / cellSize ? other : value;
        };
        return Clamped({flip(point.x, otherSide.x, SearchGrid::GRID_SQUARE_SIZEX, m_width),
                        flip(point.y, otherSide.y, SearchGrid::GRID_SQUARE_SIZEY, m_height)});
    }
    CPoint Clamped(CPoint point) const {
        return {std::clamp(point.x, 0, std::max(m_width - 1, 0)), std::clamp(point.y, 0, std::max(m_height - 1, 0))};
    }
    std::optional<CPoint> Accept(CPoint point) const {
        CPoint cell = SearchGrid::CellOf(point);
        if (!m_area.AdjustTarget(SearchGrid::CellOf(m_creature.GetPos()), cell, m_creature.GetPersonalSpace(),
                                 ADJUST_STEPS))
            return std::nullopt;
        return SearchGrid::CenterOf(cell);
    }

    const CGameSprite& m_creature;
    const CGameArea& m_area;
    CRect m_visible;
    int m_width;
    int m_height;
};

}  // namespace

int16_t CGameSprite::EscapeArea(CGameAIBase* exit) {
    if (!m_pArea) return ACTION_ERROR;
    CAIAction& action = m_curAction;
    const int16_t kind = action.m_nActionID;
    const bool areaNamed = !action.m_sString1.IsEmpty();
    CZorGame& game = Game();

    PostMessage(CMessageEscapeArea(m_nId, m_nId));
    m_presence.m_bEscapingArea = true;
    if (game.IsPartyMember(m_nId)) LeaveParty();

    // It reappears where the action says, or is gone.
    const auto finish = [&] {
        if (!areaNamed) {
            m_presence.m_bRemoveRequest = true;
            return ACTION_DONE;
        }
        PostMessage(CMessageStopEscapeArea(m_nId, m_nId));
        m_presence.m_bEscapingArea = false;
        return JumpToArea(CResRef(action.m_sString1.View()), {action.m_nParam1, action.m_nParam2},
                          static_cast<int16_t>(action.m_nParam3), 0, false, m_pos);
    };
    const bool outOfTime = kind == CAIAction::ESCAPEAREADESTROY
                               ? m_nActionTicks >= int64_t{action.m_nParam1} * TICKS_PER_SECOND
                               : m_nActionTicks > ESCAPE_TICKS;
    if (outOfTime || m_nVisibleTimer < 1) return finish();
    if (!areaNamed) m_placement.m_removalTime = GameTime();
    const CRect visible = VisibleRect(*m_pArea);
    if (!visible.PtInRect(m_pos)) return finish();

    const bool replan = visible.PtInRect(action.m_ptDest) && m_nActionTicks % REPLAN_TICKS == 0;
    const bool walking = !m_movement.path.empty();
    if (!walking && !areaNamed) action.m_nParam2 = 0;

    // To a way out, or the object it was given.
    const auto walkTo = [&](CGameAIBase* target) {
        const int16_t result = MoveToObject(target);
        return result == ACTION_DONE || result == ACTION_ERROR ? finish() : ACTION_NORMAL;
    };
    if (kind == CAIAction::ESCAPEAREABYOBJECT && exit) return walkTo(exit);
    if (kind != CAIAction::ESCAPEAREAOFFSCREEN && kind != CAIAction::ESCAPEAREABYOBJECT) {
        const bool member = game.IsPartyMember(m_nId);
        const int32_t range = member ? GetVisualRange() : static_cast<int16_t>(GetVisualRange() * GetVisualRange());
        const int32_t region =
            m_pArea->GetNearestAreaTransition(m_nId, {.range = range, .terrain = GetTerrainTable()}, !member);
        if (auto* way = FindObject<CGameAIBase>(region)) return walkTo(way);
    }

    // Off the screen.
    if ((walking || m_movement.request) && !replan) return ACTION_NORMAL;
    const Getaway getaway(*this, *m_pArea, visible);
    // With an area named the second integer is where it arrives there, and nothing marks a choice.
    const bool chosenBefore = !areaNamed && action.m_nParam2 != 0;
    std::optional<CPoint> target;
    if (!chosenBefore) target = getaway.NearOrFarSide();
    if (!target) {
        if (walking) return ACTION_NORMAL;
        target = getaway.AlongTheEdges();
        if (!areaNamed) action.m_nParam2 = 1;
    }
    if (SearchGrid::CellOf(m_pos) == SearchGrid::CellOf(*target)) return finish();
    action.m_ptDest = *target;
    switch (const int16_t result = MoveToPoint(*target)) {
        case ACTION_DONE:
        case ACTION_INTERRUPTABLE: m_placement.m_homePoint = *target; return ACTION_NORMAL;
        case ACTION_ERROR:
            // One that cannot walk away is gone, even one that had somewhere to be: only time running out, or being
            // out of sight, takes it there.
            m_presence.m_bRemoveRequest = true;
            return ACTION_ERROR;
        default: return result;
    }
}
