// Flying: a scripted glide with no path, straight ahead along a main direction or along an arc of quarter turns.
// Angles follow the screen, where a circle is drawn three quarters as high as it is wide.
#include <cmath>

#include "foundation/random.h"
#include "screens/view/zorbelin.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"

namespace {

constexpr double PI = 3.1415926535;
// The file flag that holds off script interruption; a flight that the script asked for gives it back.
constexpr uint32_t FLAG_NO_INTERRUPT = 0x80000000;
// A random flight that finds no end inside the area in so many draws is set down inside it.
constexpr int RANDOM_FLY_TRIES = 1000;
constexpr int32_t EDGE_MARGIN = 10;

// The nearest of south, west, north and east.
int16_t MainDirection(int16_t direction) { return ((direction + 2) & ~3) % 16; }

int32_t Trunc(double value) { return static_cast<int32_t>(value); }

int8_t TurnOf(uint8_t byte) { return static_cast<int8_t>(byte); }

// The centre of the circle that an arc facing `facing` turns about, from where it starts. Divisions truncate towards
// zero, as a negative turn needs.
CPoint ArcCentre(CPoint start, int16_t facing, int32_t signedRadius) {
    switch (facing) {
        case 0: return {start.x + signedRadius, start.y};
        case 4: return {start.x, start.y + 3 * signedRadius / 4};
        case 8: return {start.x - signedRadius, start.y};
        default: return {start.x, start.y - 3 * signedRadius / 4};
    }
}

// Where a random flight would end; the facing is a main direction.
CPoint FlightEnd(CPoint start, int16_t facing, int quarterTurns, int8_t turn, int32_t radius) {
    if (quarterTurns == CGameSprite::FLY_0) {
        switch (facing) {
            case 4: return {start.x - radius, start.y};
            case 8: return {start.x, start.y - 3 * radius / 4};
            case 12: return {start.x + radius, start.y};
            default: return {start.x, start.y + (3 * radius >> 2)};
        }
    }
    const CPoint centre = ArcCentre(start, facing, radius * turn);
    double angle = (8 - facing) * PI / 8;
    if (turn == CGameSprite::FLY_RIGHT) angle += PI;
    angle += turn * quarterTurns * PI / 2;
    return centre + CPoint{Trunc(radius * std::cos(angle)), -Trunc(radius * std::sin(angle) * 3 / 4)};
}

bool Inside(CPoint point, const CZorbelin& view) {
    return point.x >= 0 && point.x < view.m_nAreaWidth && point.y >= 0 && point.y < view.m_nAreaHeight;
}

}  // namespace

void CGameSprite::SetTargetFly(uint8_t quarterTurns, uint8_t turn, int32_t radius) {
    SpriteMovement& movement = m_movement;
    SpriteFlight& flight = m_flight;
    movement.noTarget = false;
    DropPath();
    DropSearchRequest();

    movement.m_flightProgress = 0.0;
    flight.radius = static_cast<int16_t>(radius);
    flight.turn = TurnOf(turn);
    flight.origin = m_pos;
    movement.m_bWalkBackwards = false;
    movement.m_bWalkBackwards2 = false;
    SetSequence(SEQ_WALK);

    const int32_t scale = m_animation ? m_animation->GetMoveScale() : 0;
    if (scale == 0 || flight.radius == 0) {
        // A creature that cannot move, or a flight of no size, is there already.
        movement.m_flightLength = 0.0;
    } else if (quarterTurns == FLY_0) {
        flight.turn = 0;
        movement.m_flightLength = flight.radius / scale;
    } else {
        movement.m_flightLength = quarterTurns * PI * flight.radius / scale * 0.5;
        const int16_t facing = m_pose.m_nDirection;
        flight.origin = ArcCentre(m_pos, MainDirection(facing), flight.radius * flight.turn);
        flight.startAngle = (8 - facing) * PI * 0.125;
        if (flight.turn == FLY_RIGHT) flight.startAngle += PI;
    }
    if (movement.m_flightLength <= 0.0) {
        movement.m_flightLength = 0.0;
        SetSequence(SEQ_READY);
    }
}

void CGameSprite::AIUpdateFly() {
    SpriteMovement& movement = m_movement;
    const SpriteFlight& flight = m_flight;
    if (movement.m_flightProgress >= movement.m_flightLength) return;
    if (flight.radius == 0) {
        movement.m_flightProgress = movement.m_flightLength;
        SetSequence(SEQ_READY);
        return;
    }
    const double n = std::min(movement.m_flightLength, movement.m_flightProgress + 1);
    const CPoint origin = flight.origin;
    const int32_t radius = flight.radius;

    if (flight.turn != 0) {
        const int32_t scale = m_animation ? m_animation->GetMoveScale() : 0;
        const double angle = scale * n * flight.turn / radius + flight.startAngle;
        const int32_t u = Trunc(radius * std::cos(angle));
        const int32_t w = Trunc(radius * std::sin(angle) * 3 * 0.25);
        m_pos = {origin.x + u, origin.y - w};
        // It faces along the circle: a quarter turn from the way to the centre.
        const int16_t quarter = flight.turn == FLY_LEFT ? 4 : 12;
        const CPoint walked = {m_pos.x, 4 * m_pos.y / 3};
        const CPoint centre = {origin.x, 4 * origin.y / 3};
        const int16_t towardsCentre = u == 0 && w == 0 ? m_pose.m_nDesiredDirection : directionBetween(walked, centre);
        SetDirection((towardsCentre + quarter) % 16);
    } else {
        const double along = n * radius / movement.m_flightLength;
        switch (m_pose.m_nDirection) {
            case 0: m_pos = {origin.x, origin.y + Trunc(along * 3 * 0.25)}; break;
            case 4: m_pos = {origin.x - Trunc(along), origin.y}; break;
            case 12: m_pos = {origin.x + Trunc(along), origin.y}; break;
            default: m_pos = {origin.x, origin.y - Trunc(along * 3 * 0.25)}; break;
        }
    }
    SetExactPosition();

    movement.m_flightProgress += 1;
    if (movement.m_flightLength <= movement.m_flightProgress + 1) SetSequence(SEQ_READY);
}

int16_t CGameSprite::Fly() {
    if (m_nActionTicks == 0) {
        // The shape rides in the target selector: its allegiance is the turn, its general the quarter turns.
        const CAIObjectType& shape = m_curAction.m_target;
        SetTargetFly(shape.m_nGeneral, shape.m_nEA, m_curAction.m_nParam1);
        return ACTION_NORMAL;
    }
    if (m_pose.m_nSequence != SEQ_READY) return ACTION_NORMAL;
    m_baseStats.m_flags &= ~FLAG_NO_INTERRUPT;
    return ACTION_DONE;
}

int16_t CGameSprite::RandomFly() {
    if (!m_pArea) return ACTION_ERROR;
    CAIAction again = m_aiDoAction;
    again.m_nActionID = CAIAction::RANDOMFLY;
    again.m_ptDest = {-1, -1};
    again.m_nParam2 = -1;
    AddAction(again);

    const int16_t facing = MainDirection(m_pose.m_nDesiredDirection);
    SetFacing(facing);

    const CZorbelin& view = m_pArea->GetView();
    CPoint end;
    for (int attempt = 0; attempt < RANDOM_FLY_TRIES; ++attempt) {
        const int quarterTurns = (Rand() & RANDOM_MAX) * 5 >> 15;
        const int8_t turn = (Rand() & 0x4000) ? FLY_LEFT : FLY_RIGHT;
        const int32_t radius = ((Rand() & RANDOM_MAX) * FLY_RADIUS_RANDOM >> 15) + FLY_RADIUS_BASE;
        end = FlightEnd(m_pos, facing, quarterTurns, turn, radius);
        if (!Inside(end, view)) continue;
        CAIAction flight = m_aiDoAction;
        flight.m_nActionID = CAIAction::FLY;
        flight.m_nParam1 = radius;
        flight.m_target.m_nEA = static_cast<uint8_t>(turn);
        flight.m_target.m_nGeneral = static_cast<uint8_t>(quarterTurns);
        AddAction(flight);
        return ACTION_DONE;
    }
    const auto clamp = [](int32_t value, int32_t size) {
        if (value < 0) return EDGE_MARGIN;
        return value >= size ? size - EDGE_MARGIN : value;
    };
    JumpToPoint({clamp(end.x, view.m_nAreaWidth), clamp(end.y, view.m_nAreaHeight)}, true, false, false);
    return ACTION_DONE;
}
