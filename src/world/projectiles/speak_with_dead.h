// The campaign's speak with dead: a shadow that spirals in onto a creature and either opens it to conversation for a
// while or fizzles.
#pragma once

#include "world/projectiles/missile.h"

class CProjectileSpeakWithDead : public CProjectileOVKMissile {
public:
    CProjectileSpeakWithDead();

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    bool m_bArrived = false;

private:
    // Whether the creature may be spoken with: a living one of the campaign's people, while nobody else is.
    static bool MaySpeak(CGameObject* target);
    void Fizzle(CGameObject& target);
    void OpenToConversation(CGameSprite& target);
};
