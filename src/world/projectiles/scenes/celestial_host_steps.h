// What the stages of Celestial Host share: how often they run, the tint that darkens the view, and the small
// look-ups on the scene's pictures.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "world/projectiles/scenes/celestial_host.h"

namespace celestial_host {

using Picture = CProjectileOVKGameAnimatingObject;

inline constexpr uint8_t EVERY_TICK = 0;
inline constexpr uint8_t SCENE_MASK = 2;
inline constexpr uint16_t TINT_RUNS = 225;
inline constexpr CPoint NO_SCROLL{-1, -1};

Picture* PictureOf(int32_t id);
Picture* Make(const char* animation, uint32_t renderFlags, ProjectileOVKAnimObjLoop loop);
void SceneSound(int32_t id, const char* sound);
// A picture that has gone, or has played its sequence out, is done: a stage that waited on it for a frame it never
// reaches would hold the game frozen for good.
bool Played(int32_t id);
int16_t FrameOf(int32_t id);
CPoint CentreOf(const Picture& picture);
void SetPosition(CGameObject& object, CPoint at);

}  // namespace celestial_host
