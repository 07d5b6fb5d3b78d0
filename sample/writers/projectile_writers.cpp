#include "writers/projectile_writers.h"

#include "res/res_ref.h"

namespace {

constexpr uint32_t RECORD_END = 512;

}  // namespace

Bytes WriteProjectile(const ProjectilePlan& plan) {
    ByteWriter writer;
    writer.WriteText("PRO V1.0");
    writer.WriteBytes(Bytes(RECORD_END - writer.Position(), 0));

    writer.Patch(8, plan.kind);
    writer.Patch(10, plan.speed);
    writer.Patch(12, plan.flags);
    writer.Patch(16, CResRef(plan.fireSound.c_str()));
    writer.Patch(24, CResRef(plan.arrivalSound.c_str()));
    writer.Patch(44, plan.extendedFlags);

    writer.Patch(256, plan.bamFlags);
    writer.Patch(260, CResRef(plan.animation.c_str()));
    writer.Patch(268, CResRef(plan.shadowAnimation.c_str()));
    writer.Patch(276, plan.sequence);
    writer.Patch(277, plan.shadowSequence);
    writer.Patch(307, plan.directionCount);
    return writer.Take();
}
