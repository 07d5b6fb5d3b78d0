#include "support/damage.h"
#include "support/game/test_creature.h"
#include "world/game/object_array.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/projectile_bam.h"
#include "writers/projectile_writers.h"

namespace {

using ProjectileDamage = CreatureTest;

// A damaged resource of each kind flies from a creature at a point, draws its picture's rectangle and goes.
TEST_F(ProjectileDamage, DamagedResourcesFlyAndGoWithoutHarm) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(), {100, 100});
    const auto fly = [&](ByteSpan bytes) {
        dimmServiceFromMemory("DAMAGED", RES_PRO, bytes);
        const CResHelper<CResPRO> holder("DAMAGED");
        const CResPRO* resource = holder.DemandRes();
        if (!resource) return false;
        const CProjectileBAMFileFormat& record = resource->GetRecord();
        if (record.common.kind != CProjectileFileCommon::KIND_BAM) return true;
        auto* projectile = new CProjectileBAM(record);
        projectile->AddEffect(CGameEffect::Create({.opcode = 65, .targetType = 2, .duration = 6}));
        if (projectile->Fire(m_area, caster.GetId(), NO_OBJECT, {180, 140}, 0, 0)) {
            const int32_t id = projectile->GetId();
            for (int tick = 0; tick < 30 && FindObject(id); ++tick) {
                CRect rect;
                CPoint centre;
                projectile->CalculateFXRect(rect, centre, projectile->m_nHeight);
                projectile->AIUpdate();
            }
            if (CGameObject* left = FindObject(id)) left->Destroy();
        }
        Game().GetObjectArray().FreeDeleted();
        return true;
    };
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.speed = 9;
    record.common.flags = CProjectile::FLAG_SPARKLES;
    record.common.extendedFlags = CProjectile::EXTENDED_THREE_PHASE | CProjectile::EXTENDED_WOBBLE |
                                  CProjectile::EXTENDED_TIME_FROM_DISTANCE | CProjectile::EXTENDED_BOUNCING;
    record.bam.bamFlags = CProjectileFileBAM::BAM_SHADOW | CProjectileFileBAM::BAM_LIGHT_SPOT |
                          CProjectileFileBAM::BAM_SMOKE | CProjectileFileBAM::BAM_COLOR_RANGES;
    record.bam.animation = "ARROW";
    record.bam.secondAnimation = "SHADOW";
    record.bam.directionCount = 5;
    record.bam.smokePeriod = 2;
    record.bam.trailPeriods = {2, 3, 0};
    ExpectSurvivesDamage(WritePro(record), fly, {.rounds = 60});
}

}  // namespace
