// The hollow oak east of the fire: a region before the old tree whose hollow talks (ACHOLLOW), nothing to see but
// the tree. Scripts use it and call on it to talk, and one makes it forget who stands before it; its own script
// counts each time it is used and each time one of the party is noticed in it.
#include "generator/hollow_oak.h"

#include <algorithm>

#include "generator/art/places.h"
#include "generator/sample.h"
#include "world/area/file/area_file.h"
#include "world/objects/trigger_region.h"

namespace {

using Region = CAreaFileTriggerObject;

// Before the oak at 450,720, on open ground: its middle, where a creature stands to use it.
constexpr CPoint BEFORE_THE_OAK{450, 760};

AreaFileBox BoxAround(const Outline& outline) {
    const auto [left, right] = std::ranges::minmax(outline, {}, &CPoint::x);
    const auto [top, bottom] = std::ranges::minmax(outline, {}, &CPoint::y);
    return {CAreaPoint::From({left.x, top.y}), CAreaPoint::From({right.x, bottom.y})};
}

}  // namespace

void AddHollowOak(Sample& sample, AreaContents& village) {
    STriggerObjectWrapper& wrapper = village.regions.emplace_back();
    const CPoint at = BEFORE_THE_OAK;
    wrapper.outline = {at + CPoint{-40, -20}, at + CPoint{40, -20}, at + CPoint{40, 20}, at + CPoint{-40, 20}};
    Region& hollow = wrapper.record;
    hollow.name = "AcHollow";
    hollow.type = Region::PROXIMITY;
    hollow.bounds = BoxAround(wrapper.outline);
    hollow.script = "ACHOLLOW";
    hollow.dialog = "ACHOLLOW";
    hollow.speakerName = sample.StrRef("hollow.name");
}
