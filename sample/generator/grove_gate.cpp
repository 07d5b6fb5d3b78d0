// The gate of the hermit's goat pen in the grove: a part of the grove's picture that shows it shut or swung open, with
// the cells that it stands on in each look. Nobody opens it by hand; stepping on the flat stone west of it raises it,
// and the stone east of it lets it fall to again (data/scripts/gateup.baf, gatedown.baf).
#include "generator/art/places.h"
#include "generator/wildlife.h"
#include "world/area/file/area_file.h"
#include "world/objects/trigger_region.h"

namespace {

// A stone the size of a man's stride, as the party steps on it.
void AddStone(AreaContents& grove, const char* name, CPoint at, const char* script) {
    STriggerObjectWrapper& stone = grove.regions.emplace_back();
    stone.outline = {at + CPoint{-30, 0}, at + CPoint{0, -16}, at + CPoint{30, 0}, at + CPoint{0, 16}};
    stone.record.name = name;
    stone.record.type = CAreaFileTriggerObject::PROXIMITY;
    stone.record.bounds = {CAreaPoint::From(at - CPoint{30, 16}), CAreaPoint::From(at + CPoint{30, 16})};
    stone.record.script = script;
}

}  // namespace

void AddGroveGate(AreaContents& grove) {
    const DoorPlan& plan = *Grove().door;
    // Its primary tiles show it open, as a door's do; it is read shut.
    STiledObjectWrapper& gate = grove.tiledObjects.emplace_back();
    gate.record.name = "PenGate";
    gate.record.tiledObject = plan.name;
    gate.record.flags = CAreaFileTiledObject::FLAG_SECONDARY;
    gate.primaryCells = CellsUnder(plan.open);
    gate.secondaryCells = CellsUnder(plan.closed);

    AddStone(grove, "GateUp", GROVE_GATE_UP, "GATEUP");
    AddStone(grove, "GateDown", GROVE_GATE_DOWN, "GATEDOWN");
}
