// How the raise-dead picture raises its creature, or fizzles.
#include "world/projectiles/raise_dead.h"

#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/scenes/scene_pieces.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr int16_t SCROLL_SPEED = 8;

void RestoreTint(CGameArea* area) {
    if (area && area->GetView().m_pFlashTint) area->GetView().m_pFlashTint->RestoreTint();
}

}  // namespace

CProjectileRaiseDead::CProjectileRaiseDead(const CResRef& animation)
    : CProjectileOVKGameAnimatingObject(animation, false, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE) {
    m_animation->SequenceSet(0);
}

bool CProjectileRaiseDead::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint, int32_t, int16_t) {
    CGameObject* target = FindObject(targetId);
    CGameArea* visible = Game().GetVisibleArea();
    if (!target) {
        RestoreTint(visible);
        return Leave(), false;
    }
    CGameArea* place = area ? area : target->GetArea();
    const bool cutScene = Game().m_scene.cutScene;
    auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature || !creature->IsDead() || !(Game().IsPartyMember(targetId) || cutScene) || !place) {
        auto* fizzle = new CProjectileOVKGameAnimatingObject(CResRef("SE10FIZZ"), false, RENDER_FADING_CELL, 0, 0,
                                                             PLAY_ONCE_REMOVE);
        fizzle->AddToArea(place, target->GetPos(), target->m_nHeight, LIST_FLIGHT, CResRef("MAGIC01"), SOUND_CHANNEL,
                          false, 1);
        RestoreTint(visible);
        // What it carried is deleted with it, never applied.
        return Leave(), false;
    }

    // Straight onto the creature, not through its lists.
    for (const auto& effect : m_effectList) effect->ApplyEffect(creature);
    m_effectList.ClearAll();
    auto* behind = new CProjectileOVKGameAnimatingObject(m_animation->GetResRef(), m_bClippedByWalls, m_renderFlags,
                                                         m_effectFlags, m_translucency, PLAY_ONCE_REMOVE);
    behind->m_animation->SequenceSet(1);

    const CPoint at = creature->GetPos();
    if (!AddToArea(place, at, creature->m_nHeight, LIST_FLIGHT, CResRef("STORI05"), SOUND_CHANNEL, false, 1)) {
        delete behind;
        return false;
    }
    behind->AddToArea(place, at, creature->m_nHeight, LIST_BACK, CResRef(), SOUND_CHANNEL, false, 1);
    m_casterId = casterId;
    m_targetId = targetId;
    if (!cutScene && visible) {
        CScreenWorld& world = WorldScreen();
        world.EnableCharacterCentering(false);
        const CSize view = visible->GetView().m_rectView.Size();
        world.StartScroll({at.x - (view.cx >> 1), at.y - (view.cy >> 1)}, SCROLL_SPEED);
    }
    return true;
}

void CProjectileRaiseDead::AIUpdate() {
    const int before = m_animation->GetCurrentFrame();
    m_animation->FrameAdvance();
    // The end is tested apart from the frame of the getting up: a picture whose last frame is that one would loop,
    // never leave, and stand the creature up again on every round.
    if (ScenePieces::Reached(before, m_animation->GetCurrentFrame(), GET_UP_FRAME)) {
        PlaySound(CResRef("BLESS03"), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
        if (auto* creature = FindObject<CGameSprite>(m_targetId)) creature->SetSequence(CGameSprite::SEQ_GETUP);
    }
    if (SequenceEnded()) {
        RestoreTint(Game().GetVisibleArea());
        if (!Game().m_scene.cutScene) WorldScreen().EnableCharacterCentering(true);
        RemoveSelf();
    }
}
