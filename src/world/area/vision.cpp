#include "world/area/vision.h"

#include <cmath>

#include "foundation/containers.h"

namespace {

int AngleOf(int64_t dx, int64_t dy) {
    constexpr double NEARLY_ZERO = 0.0001;
    const double slope =
        std::atan(static_cast<double>(dy) / (dx != 0 ? static_cast<double>(dx) : NEARLY_ZERO)) * CVision::RadToDeg;
    return static_cast<int>(dx < 0 ? 180 - slope : dy < 0 ? -slope : 360 - slope);
}

}  // namespace

int CVision::GetAngle(CPoint from, CPoint to) { return AngleOf(int64_t{to.x} - from.x, int64_t{to.y} - from.y); }

bool CVision::InView(CPoint from, int facing, int fieldWidth, CPoint to, bool perspective) {
    if (!IsIndexOf(ViewArcs, fieldWidth)) return true;
    const auto depth = [&](int64_t y) { return perspective ? y * 4 / 3 : y; };
    const int angle = AngleOf(int64_t{to.x} - from.x, depth(to.y) - depth(from.y));
    const int turn = (angle - FaceAngle[facing & 15] + 360) % 360;
    const int half = ViewArcs[fieldWidth] / 2;
    return turn <= half || turn >= 360 - half;
}
