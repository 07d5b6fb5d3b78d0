// The actions that work the view and the pointer as a player would: scrolls of the view, which every machine sees, and
// clicks, which reach this machine's world screen alone and are taken there as the player's own.
//
// The pointer is the one the engine draws, in interface units. A scripted move steps it over the world of the actor's
// area, so that it really comes to the point it is sent to, and the click follows where it has arrived.
#include <cstdlib>
#include <span>

#include "app/tavosh_mivrel.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"

namespace {

enum class Event { LeftDown, LeftUp, LeftDouble, RightDown, RightUp, RightDouble };

constexpr Event LEFT_CLICK[] = {Event::LeftDown, Event::LeftUp};
constexpr Event LEFT_DOUBLE_CLICK[] = {Event::LeftDown, Event::LeftUp, Event::LeftDouble, Event::LeftUp};
constexpr Event RIGHT_CLICK[] = {Event::RightDown, Event::RightUp};
constexpr Event RIGHT_DOUBLE_CLICK[] = {Event::RightDown, Event::RightUp, Event::RightDouble, Event::RightUp};

// Of the pointer's step, the horizontal part is this many times the vertical's, as the world's cells are.
constexpr int32_t VERTICAL_STEP_SHARE = 3;
constexpr int32_t DIAGONAL_VERTICAL_SHARE = 2;
// A pointer this far below its point, or less, has only to go sideways.
constexpr int32_t LEVEL_BELOW = 6;

CZorbelin* ViewOf(const CGameAIBase& actor) {
    CGameArea* area = actor.GetArea();
    return area ? &area->GetView() : nullptr;
}

// Half the size of the actor's area's view: of the one the player sees when the actor stands in none.
CPoint HalfViewOf(const CGameAIBase& actor) {
    const CGameArea* area = actor.GetArea() ? actor.GetArea() : Game().GetVisibleArea();
    if (!area) return {};
    const CRect& rect = area->GetView().m_rectView;
    return {(rect.right - rect.left) >> 1, (rect.bottom - rect.top) >> 1};
}

// The view's scale between the interface and its world pixels; 1 for a view that has not been laid out.
struct Scale {
    int32_t world = 1;
    int32_t interface = 1;

    static Scale Of(const CZorbelin& view, bool vertical) {
        const int32_t world = vertical ? view.m_rectView.Height() : view.m_rectView.Width();
        const int32_t interface = vertical ? view.m_rectScreen.Height() : view.m_rectScreen.Width();
        return world > 0 && interface > 0 ? Scale{world, interface} : Scale{};
    }
};

CPoint InterfaceToWorld(const CZorbelin& view, CPoint point) {
    const Scale x = Scale::Of(view, false);
    const Scale y = Scale::Of(view, true);
    const CPoint inside = point - view.m_rectScreen.TopLeft();
    return view.m_ptViewPos + CPoint{static_cast<int32_t>(int64_t{inside.x} * x.world / x.interface),
                                     static_cast<int32_t>(int64_t{inside.y} * y.world / y.interface)};
}

CPoint WorldToInterface(const CZorbelin& view, CPoint point) {
    const Scale x = Scale::Of(view, false);
    const Scale y = Scale::Of(view, true);
    const CPoint inside = point - view.m_ptViewPos;
    return view.m_rectScreen.TopLeft() + CPoint{static_cast<int32_t>(int64_t{inside.x} * x.interface / x.world),
                                                static_cast<int32_t>(int64_t{inside.y} * y.interface / y.world)};
}

// Where the world screen's handlers take a click on that point of the world, which is in interface units. A point
// beyond the view's edge stays beyond the screen's.
CPoint ClickPointOf(const CZorbelin& view, CPoint world) { return WorldToInterface(view, world); }

int32_t Toward(int64_t distance, int32_t step) {
    if (distance == 0) return 0;
    return distance > 0 ? step : -step;
}

// One step of the pointer from `from` toward `to`, both in the world, at speed s: straight down or up once it is above
// or below the point, sideways once level with it, and otherwise slantwise.
CPoint StepToward(CPoint from, CPoint to, int32_t speed) {
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    const int32_t across = CZorGame::MIN_CURSOR_SPEED * speed;
    if (std::abs(dx) <= across) return from + CPoint{0, Toward(dy, VERTICAL_STEP_SHARE * speed)};
    if (dy >= -VERTICAL_STEP_SHARE * speed && dy <= LEVEL_BELOW) return from + CPoint{Toward(dx, across), 0};
    return from + CPoint{Toward(dx, VERTICAL_STEP_SHARE * speed), Toward(dy, DIAGONAL_VERTICAL_SHARE * speed)};
}

bool Arrived(CPoint pointer, CPoint point, int32_t speed) {
    return std::abs(int64_t{point.x} - pointer.x) <= CZorGame::MIN_CURSOR_SPEED * speed &&
           std::abs(int64_t{point.y} - pointer.y) <= VERTICAL_STEP_SHARE * speed;
}

// The pointer after a step of the world from `from` to `to`. A view that shows the world smaller than it is can hold
// a whole step inside one of its pixels, and the pointer would stand still for ever: it then moves by that pixel.
CPoint PointerAfter(const CZorbelin& view, CPoint pointer, CPoint from, CPoint to) {
    CPoint next = WorldToInterface(view, to);
    if (next.x == pointer.x) next.x += Toward(int64_t{to.x} - from.x, 1);
    if (next.y == pointer.y) next.y += Toward(int64_t{to.y} - from.y, 1);
    return next;
}

int16_t SpeedOf(const CGameAIBase& actor) { return static_cast<int16_t>(actor.m_curAction.m_nParam1); }

void Deliver(std::span<const Event> events, CPoint point) {
    CScreenWorld& world = WorldScreen();
    for (const Event event : events) {
        switch (event) {
            case Event::LeftDown: world.OnLButtonDown(point); break;
            case Event::LeftUp: world.OnLButtonUp(point); break;
            case Event::LeftDouble: world.OnLButtonDblClk(point); break;
            case Event::RightDown: world.OnRButtonDown(point); break;
            case Event::RightUp: world.OnRButtonUp(point); break;
            case Event::RightDouble: world.OnRButtonDblClk(point); break;
        }
    }
}

int16_t ClickAtPoint(CGameAIBase& actor, std::span<const Event> events) {
    const CPoint point = actor.m_curAction.m_ptDest;
    const int16_t moved = actor.MoveCursor(point, SpeedOf(actor));
    if (moved != CGameAIBase::ACTION_DONE) return moved;
    if (const CZorbelin* view = ViewOf(actor)) Deliver(events, ClickPointOf(*view, point));
    return CGameAIBase::ACTION_DONE;
}

int16_t ClickOnObject(CGameAIBase& actor, CGameObject* target, std::span<const Event> events, bool pointFirst) {
    if (!target) return CGameAIBase::ACTION_ERROR;
    if (pointFirst) {
        const int16_t moved = actor.MoveCursor(target->GetPos(), SpeedOf(actor));
        if (moved != CGameAIBase::ACTION_DONE) return moved;
    }
    CGameArea* area = actor.GetArea();
    if (!area) return CGameAIBase::ACTION_DONE;
    // The world screen takes it as a click on whatever is under the pointer. The pointer counts as over the target,
    // so that the press neither looks about for something nearer nor keeps what was pressed before.
    area->m_input.m_bOverObject = true;
    area->m_input.m_idUnderPointer = target->GetId();
    area->m_input.m_nTooltipWait = 0;
    Deliver(events, ClickPointOf(area->GetView(), target->GetPos()));
    return CGameAIBase::ACTION_DONE;
}

}  // namespace

int16_t CGameAIBase::MoveView(CPoint topLeft, int16_t speed) {
    const CPoint half = HalfViewOf(*this);
    const CGameArea* visible = Game().GetVisibleArea();
    CPoint viewPosition;
    if (visible) visible->GetView().GetViewPosition(viewPosition.x, viewPosition.y);
    const CResRef shown = visible ? visible->m_resRef : CResRef();
    PostMessage(
        CMessageStartScroll(shown, viewPosition + half, topLeft + half, static_cast<uint8_t>(speed), GetId(), GetId()));
    return ACTION_DONE;
}

// The pointer mover. Speed 0 puts the view's corner on the point at once, and is done.
int16_t CGameAIBase::MoveCursor(CPoint point, int16_t speed) {
    CZorbelin* view = ViewOf(*this);
    if (speed == 0) {
        if (view) view->SetViewPosition(point.x, point.y, true);
        return ACTION_DONE;
    }
    // Nowhere to point at: there is nothing to wait for.
    if (!view) return ACTION_DONE;
    // A negative speed would step away from the point for ever.
    const int32_t pace = std::abs(int32_t{speed});
    CPoint& pointer = g_pTavoshMivrel->m_ptPointer;
    const CPoint at = InterfaceToWorld(*view, pointer);
    // On the point's own pixel the pointer is as near as it can come, though the box be smaller than the pixel.
    if (Arrived(at, point, pace) || pointer == WorldToInterface(*view, point)) return ACTION_DONE;
    pointer = PointerAfter(*view, pointer, at, StepToward(at, point, pace));
    return ACTION_INTERRUPTABLE;
}

int16_t CGameAIBase::MoveViewPoint() { return MoveView(m_curAction.m_ptDest - HalfViewOf(*this), SpeedOf(*this)); }

int16_t CGameAIBase::MoveViewObject(CGameObject* target) {
    if (!target) return ACTION_ERROR;
    return MoveView(target->GetPos() - HalfViewOf(*this), SpeedOf(*this));
}

int16_t CGameAIBase::MoveCursorPoint() { return MoveCursor(m_curAction.m_ptDest, SpeedOf(*this)); }

int16_t CGameAIBase::ClickLButtonPoint() { return ClickAtPoint(*this, LEFT_CLICK); }
int16_t CGameAIBase::DoubleClickLButtonPoint() { return ClickAtPoint(*this, LEFT_DOUBLE_CLICK); }
int16_t CGameAIBase::ClickRButtonPoint() { return ClickAtPoint(*this, RIGHT_CLICK); }
int16_t CGameAIBase::DoubleClickRButtonPoint() { return ClickAtPoint(*this, RIGHT_DOUBLE_CLICK); }

// Only the plain left click on an object does not wait for the pointer.
int16_t CGameAIBase::ClickLButtonObject(CGameObject* target) { return ClickOnObject(*this, target, LEFT_CLICK, false); }
int16_t CGameAIBase::DoubleClickLButtonObject(CGameObject* target) {
    return ClickOnObject(*this, target, LEFT_DOUBLE_CLICK, true);
}
int16_t CGameAIBase::ClickRButtonObject(CGameObject* target) { return ClickOnObject(*this, target, RIGHT_CLICK, true); }
int16_t CGameAIBase::DoubleClickRButtonObject(CGameObject* target) {
    return ClickOnObject(*this, target, RIGHT_DOUBLE_CLICK, true);
}

int16_t CGameAIBase::ClickLButton(CPoint point) {
    Deliver(LEFT_CLICK, point);
    return ACTION_DONE;
}
int16_t CGameAIBase::DoubleClickLButton(CPoint point) {
    Deliver(LEFT_DOUBLE_CLICK, point);
    return ACTION_DONE;
}
int16_t CGameAIBase::ClickRButton(CPoint point) {
    Deliver(RIGHT_CLICK, point);
    return ACTION_DONE;
}
int16_t CGameAIBase::DoubleClickRButton(CPoint point) {
    Deliver(RIGHT_DOUBLE_CLICK, point);
    return ACTION_DONE;
}
