// Small steps that the campaign's spell scenes take again and again: a picture put down and left to play, a sound
// that nobody follows, and the id-1 projectile that carries a scene's effects to each one it reaches.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "world/projectiles/animating_object.h"

class CGameArea;
class CGameEffect;
class CProjectile;
struct ObjectQuery;

namespace ScenePieces {

constexpr int32_t EFFECTS_HEIGHT = 45;  // the height of a carrier fired at a creature

// A picture that plays once where it is put and goes; its id, or NO_OBJECT when it could not be placed. With a fade
// step it fades out at its end, by that much translucency an update.
int32_t ShowPicture(CGameArea* area, const char* name, CPoint at, int32_t height, uint8_t drawList,
                    const char* sound = "", bool clippedByWalls = false,
                    uint32_t renderFlags = CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL, uint8_t fadeStep = 0);
// Once, through a sound of its own, on the area's channel; at the point, or everywhere for null.
void PlayLoose(CGameArea& area, const CResRef& name, int32_t channel, const CPoint* at = nullptr);
inline void PlayLoose(CGameArea& area, const char* name, int32_t channel, const CPoint* at = nullptr) {
    PlayLoose(area, CResRef(name), channel, at);
}
// The objects that the query finds around the projectile, searched from its own place in the lists when it has one.
std::vector<int32_t> FindAround(const CProjectile& from, int32_t range, bool checkSight);
// An id-1 projectile with the given one's effects, from `sourceId` (who counts as its caster) to `targetId`, fired
// at the target's place with `height`; `extra` joins what it carries. Nothing for a target that is gone.
void CarryEffects(const CProjectile& from, int32_t sourceId, int32_t targetId, int32_t height, bool hitTrigger,
                  std::unique_ptr<CGameEffect> extra = nullptr);
// Whether a picture that stepped from frame `before` to frame `now` reached or passed `mark` on this step. A picture
// loops, or skips a frame at a speed above one, past a test for one frame; this one acts once, on the first step that
// gets there.
constexpr bool Reached(int before, int now, int mark) { return before < mark && mark <= now; }
// 77 red, 154 green and 25 blue, with red in the low byte.
constexpr uint32_t Luminance(uint32_t color) {
    return 77 * (color & 0xFF) + 154 * ((color >> 8) & 0xFF) + 25 * ((color >> 16) & 0xFF);
}

}  // namespace ScenePieces
