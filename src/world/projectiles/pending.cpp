#include "foundation/pending.h"
#include "world/effects/effect.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/attached_object.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/projectile_area.h"

// clang-format off
CProjectile* CProjectile::DecodeProjectile(uint16_t, CGameAIBase*, int32_t, const CSpell*) { NOT_YET_BUILT(); return {}; }
int32_t CProjectile::DetermineHeight(CGameObject* target) { NOT_YET_BUILT(); return {}; }
CPoint CProjectile::GetStart(int32_t, CPoint, bool) { NOT_YET_BUILT(); return {}; }
bool CProjectile::Fire(CGameArea*, int32_t, int32_t, CPoint, int32_t, int16_t) { NOT_YET_BUILT(); return false; }
CAIObjectType CProjectile::GetTargetType() const { NOT_YET_BUILT(); return {}; }
void CProjectileOVKSpriteAttachedObject::AIUpdate(CGameSprite* creature) { NOT_YET_BUILT(); }
void CProjectileOVKSpriteAttachedObject::SetPosition(CGameSprite* creature, const CRect& rFx, CPoint ptReference) { NOT_YET_BUILT(); }
void CProjectileOVKSpriteAttachedObject::Render(CGameArea* area, CVidMode* mode, bool back) { NOT_YET_BUILT(); }
CProjectileOVKGameAnimatingObject::CProjectileOVKGameAnimatingObject(const CResRef&, const CResRef&) { NOT_YET_BUILT(); }
int32_t CProjectileOVKGameAnimatingObject::GetSequenceLength(uint16_t) const { NOT_YET_BUILT(); return {}; }
void CProjectileOVKGameAnimatingObject::AddToArea(CGameArea*, CPoint, int32_t, uint8_t) { NOT_YET_BUILT(); }
CProjectileArea* CProjectileArea::CreateObject(CGameArea*, const CAreaFileProjectileObject&, ByteSpan, uint32_t) { NOT_YET_BUILT(); return {}; }
bool CProjectileArea::SaveProjectile() const { NOT_YET_BUILT(); return {}; }
void CProjectileArea::Marshal(SProjectileWrapper*) { NOT_YET_BUILT(); }
