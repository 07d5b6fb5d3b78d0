#include "world/projectiles/scenes/scene_pieces.h"

#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/effects/effect.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/projectiles/projectile.h"

namespace ScenePieces {

int32_t ShowPicture(CGameArea* area, const char* name, CPoint at, int32_t height, uint8_t drawList, const char* sound,
                    bool clippedByWalls, uint32_t renderFlags, uint8_t fadeStep) {
    auto* picture =
        new CProjectileOVKGameAnimatingObject(CResRef(name), clippedByWalls, renderFlags, 0, 0, PLAY_ONCE_REMOVE);
    picture->m_fadeStep = fadeStep;
    if (!picture->AddToArea(area, at, height, drawList, CResRef(sound), CProjectile::SOUND_CHANNEL, false, 1))
        return NO_OBJECT;
    return picture->GetId();
}

void PlayLoose(CGameArea& area, const CResRef& name, int32_t channel, const CPoint* at) {
    CSound sound;
    sound.SetResRef(name);
    sound.SetFireForget(true);
    sound.SetChannel(channel, area.GetSoundAreaId());
    if (at) {
        sound.Play(at->x, at->y, 0);
    } else {
        sound.Play();
    }
}

std::vector<int32_t> FindAround(const CProjectile& from, int32_t range, bool checkSight) {
    CGameArea* area = from.GetArea();
    if (!area) return {};
    const ObjectQuery query{
        .type = from.m_affectedType, .range = range, .terrain = from.m_terrainTable, .checkSight = checkSight};
    if (from.GetVertListType() == CGameObject::LIST_FRONT && from.GetVertListPos())
        return area->GetAllInRange(from.GetVertListPos(), from.GetPos(), query);
    return area->GetAllInRange(from.GetPos(), query);
}

void CarryEffects(const CProjectile& from, int32_t sourceId, int32_t targetId, int32_t height, bool hitTrigger,
                  std::unique_ptr<CGameEffect> extra) {
    CGameObject* target = FindObject(targetId);
    if (!target || !from.GetArea()) return;
    auto* source = dynamic_cast<CGameAIBase*>(FindObject(sourceId));
    std::unique_ptr<CProjectile> carrier(CProjectile::DecodeProjectile(1, source, 1, nullptr));
    for (const auto& effect : from.m_effectList) carrier->m_effectList.AddTail(effect->Copy());
    if (extra) carrier->AddEffect(std::move(extra));
    carrier->SetSendsHitTrigger(hitTrigger);
    carrier.release()->Fire(from.GetArea(), from.m_casterId, targetId, target->GetPos(), height, 0);
}

}  // namespace ScenePieces
