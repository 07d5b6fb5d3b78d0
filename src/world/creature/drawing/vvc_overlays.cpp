// The effect cells that ride on a creature: one composite effect holds them all, follows the creature and is kept
// until the creature leaves its area.
#include "net/messages/appearance_messages.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/visuals/visual_effect.h"

namespace {

constexpr int32_t OVERLAY_HEIGHT = 32;

}  // namespace

void CGameSprite::AddVVC(const CResRef& name) {
    if (!m_pArea) return;
    auto* holder = dynamic_cast<CVisualEffect*>(FindObject(m_highlight.m_nVisualEffectId));
    bool made = false;
    if (!holder) {
        std::unique_ptr<CVEFVidCell> cell = CVEFVidCell::FromName(name);
        if (!cell) return;
        auto effect = std::make_unique<CVisualEffect>();
        effect->m_flags |= CVisualEffect::FLAG_KEEP | CVisualEffect::FLAG_FOLLOW_TARGET;
        effect->m_followMode = 1;
        effect->m_speed = -1;
        effect->m_targetId = GetId();
        effect->m_targetPoint = GetPos();
        holder = CVisualEffect::Activate(std::move(effect), m_pArea, GetPos(), OVERLAY_HEIGHT, LIST_FRONT);
        if (!holder) return;
        holder->AddCell(std::move(cell), LIST_FRONT, false);
        m_highlight.m_nVisualEffectId = holder->GetId();
        made = true;
    }
    const bool held = holder->CheckAndAdd(name);
    if ((!held || made) && IsControlledHere()) PostMessage(CMessageAddVVCInternal(name, GetId(), GetId()));
}

int CGameSprite::RemoveVVC(const CResRef& name, uint8_t mode) {
    auto* holder = dynamic_cast<CVisualEffect*>(FindObject(m_highlight.m_nVisualEffectId));
    if (!holder) return 0;
    holder->Remove(name, mode);
    return 1;
}
