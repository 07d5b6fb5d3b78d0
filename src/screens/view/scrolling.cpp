// CZorbelin: moving the view, by hand, toward a destination, and in a shake.
#include <algorithm>
#include <cstdlib>

#include "foundation/clock.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"

namespace {

constexpr uint32_t LONGEST_FRAME = 500;  // milliseconds
constexpr int64_t SHAKE_UNIT = 1024;
constexpr int SHAKE_REVERSE_BIT = 0x4000;
constexpr uint32_t SHAKE_REST_TICKS = 0x4;  // in half of all ticks the shake does not die down

// How far a speed goes in so many milliseconds, in exact units. The ground is seen at an angle, so vertical steps are
// shorter.
struct Strides {
    Strides(int64_t speed, int elapsed)
        : full(speed * CZorbelin::POS_EXACT_MULTIPLIER * elapsed / CZorbelin::SCROLLSPEED_FACTOR),
          threeQuarters(full * 3 / 4),
          half(full / 2) {}

    int64_t full;           // horizontally
    int64_t threeQuarters;  // vertically, and the horizontal part of a diagonal
    int64_t half;           // the vertical part of a diagonal
};

int Sign(int64_t value) { return value < 0 ? -1 : 1; }

bool CanShake(const ViewWorld& world) { return world.clockRunning && !world.timeStop; }

int64_t NextDisplacement(int64_t displacement, int64_t step, uint32_t gameTime) {
    if (displacement <= 0 || gameTime & SHAKE_REST_TICKS) return -displacement;
    const int64_t opposite = std::min(step, displacement) - displacement;
    return Rand() & SHAKE_REVERSE_BIT ? opposite : -opposite;
}

}  // namespace

void CZorbelin::SetScrollDest(CPoint dest) {
    const bool free = ViewHost::Current().Options().showBlackSpace || m_bScrollUnclamped;
    m_ptScrollDest = free ? dest : CPoint{std::clamp(dest.x, 0, m_nAreaWidth), std::clamp(dest.y, 0, m_nAreaHeight)};
    m_nLastScrollTicks = ClockMilliseconds();
}

int CZorbelin::TakeScrollTime() {
    const uint32_t now = ClockMilliseconds();
    return int(std::min(now - std::exchange(m_nLastScrollTicks, now), LONGEST_FRAME));
}

void CZorbelin::MoveToExactPosition() {
    MoveTo({int(m_ptExact.x / POS_EXACT_MULTIPLIER), int(m_ptExact.y / POS_EXACT_MULTIPLIER)});
}

void CZorbelin::Scroll(CPoint dest, int16_t speed) {
    const int elapsed = TakeScrollTime();
    if (speed > 0) return ScrollSteadily(dest, speed, elapsed);

    if (speed < 0) {
        const int64_t stepX = (int64_t(dest.x) - m_ptViewPos.x) / -speed;
        const int64_t stepY = (int64_t(dest.y) - m_ptViewPos.y) / -speed;
        if (stepX != 0 && stepY != 0) return SetViewPosition(int(m_ptViewPos.x + stepX), int(m_ptViewPos.y + stepY));
    }
    SetViewPosition(dest.x, dest.y, speed == 0);
    m_ptScrollDest = NO_POINT;
}

void CZorbelin::ScrollSteadily(CPoint dest, int speed, int elapsed) {
    // Going down, the view counts as level with its destination only this close to it.
    constexpr int64_t LEVEL = 6;
    const FinePoint goal{int64_t(dest.x) * POS_EXACT_MULTIPLIER, int64_t(dest.y) * POS_EXACT_MULTIPLIER};
    const int64_t dx = goal.x - m_ptExact.x, dy = goal.y - m_ptExact.y;
    const Strides stride(speed, elapsed);

    const bool inColumn = std::abs(dx) <= stride.full;
    const bool arrived = inColumn && std::abs(dy) <= stride.threeQuarters;
    if (arrived) {
        m_ptExact = goal;
    } else if (inColumn) {
        m_ptExact = {goal.x, m_ptExact.y + Sign(dy) * stride.threeQuarters};
    } else if (dy >= -stride.threeQuarters && dy <= LEVEL) {
        m_ptExact = {m_ptExact.x + Sign(dx) * stride.full, goal.y};
    } else {
        m_ptExact = {m_ptExact.x + Sign(dx) * stride.threeQuarters, m_ptExact.y + Sign(dy) * stride.half};
    }
    MoveToExactPosition();
    if (arrived) m_ptScrollDest = NO_POINT;
}

void CZorbelin::AdjustViewPosition(uint8_t direction) {
    constexpr CPoint HEADINGS[] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    const ViewHost& host = ViewHost::Current();
    const int elapsed = TakeScrollTime();
    if (direction == SCROLL_NONE || direction == SCROLL_BLOCKED) return;
    if (IsCampaignMode() && host.Screen().scrollLocked) return;

    m_ptScrollDest = NO_POINT;
    ResetExactPosition();
    if (direction > SCROLL_UP_LEFT) return;

    // The further out the zoom, the faster. A forced zoom may lie beyond the limit; it scrolls as the limit does.
    const int64_t speed = int64_t(host.Options().scrollSpeed) * (SCROLL_DELAY - m_nScrollDelay) / SCROLL_DELAY;
    const Strides stride(int64_t(float(speed) / (MAXZOOM_OUT + 1 - std::min(m_fZoom, MAXZOOM_OUT))), elapsed);
    const CPoint heading = HEADINGS[direction - SCROLL_UP];
    m_ptExact.x += heading.x * (heading.y == 0 ? stride.full : stride.threeQuarters);
    m_ptExact.y += heading.y * (heading.x == 0 ? stride.threeQuarters : stride.half);
    MoveToExactPosition();
}

void CZorbelin::SetScreenShake(bool active, uint16_t steps, CPoint amplitude) {
    m_bShake = active && steps > 0;
    if (!m_bShake) return;
    m_ptShake = {amplitude.x * SHAKE_UNIT, amplitude.y * SHAKE_UNIT};
    // With a step of 0 it would never end.
    const auto step = [steps](int64_t displacement) { return std::max<int64_t>(1, std::abs(displacement) / steps); };
    m_ptShakeStep = {step(m_ptShake.x), step(m_ptShake.y)};
    m_ptShakeSaved = m_ptViewPos;
}

void CZorbelin::RenderShakeDisplace() {
    if (!m_bShake) return;
    const ViewWorld world = ViewHost::Current().World();
    if (!CanShake(world)) return;
    m_ptShakeSaved = m_ptViewPos;
    const auto displaced = [](int position, int64_t by) {
        return int(std::clamp<int64_t>(position + by / SHAKE_UNIT, INT32_MIN, INT32_MAX));
    };
    SetViewPosition(displaced(m_ptViewPos.x, m_ptShake.x), displaced(m_ptViewPos.y, m_ptShake.y));
    m_ptShake.x = NextDisplacement(m_ptShake.x, m_ptShakeStep.x, world.gameTime);
    m_ptShake.y = NextDisplacement(m_ptShake.y, m_ptShakeStep.y, world.gameTime);
}

void CZorbelin::RenderShakeRestore() {
    if (!m_bShake || !CanShake(ViewHost::Current().World())) return;
    SetViewPosition(m_ptShakeSaved.x, m_ptShakeSaved.y);
    m_bShake = m_ptShake.x != 0 || m_ptShake.y != 0;
}
