// CGameAnimationTypeOstravelleCharacter: frames, colours, drawing and sounds.
#include "world/animation/types/ostravelle_character.h"

#include <algorithm>

#include "campaign/ostravelle.h"
#include "foundation/util.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/animation/drawing.h"

namespace {

// These figures sound on metal as they do on stone, and are not heard on its twin.
constexpr int16_t TERRAIN_METAL = 2;
constexpr int16_t TERRAIN_STONE = 6;
constexpr int16_t TERRAIN_SILENT = 11;

constexpr int ACTION_SOUND_RETRIES = 3;
constexpr size_t MAX_ACTION_SOUNDS = 4;

}  // namespace

void CGameAnimationTypeOstravelleCharacter::ChangeDirection(int16_t direction) {
    m_direction = direction & DIR_MASK;
    const int west = IsMirroring() ? DIR_COUNT - m_direction : m_direction;
    const bool hasAllDirections = m_state % MIMED == WALK || m_state % MIMED == RUN;
    GetCurrentVidCell().SequenceSet(uint16_t(hasAllDirections ? west : west / 2));
    if (m_falseColor) m_clown.UpdateStaticRegion(GetCurrentVidCell());
}

void CGameAnimationTypeOstravelleCharacter::IncrementFrame() {
    GetCurrentVidCell().FrameAdvance();
    if (m_falseColor) m_clown.AnimatePalettes();
}

void CGameAnimationTypeOstravelleCharacter::DecrementFrame() {
    GetCurrentVidCell().FrameSet(GetCurrentFrameId() - 1);
    if (m_falseColor) m_clown.AnimatePalettes();
}

bool CGameAnimationTypeOstravelleCharacter::IsAnimOnFootstep(bool running) const {
    const FootFrames& frames = running ? m_runFootFrames : m_walkFootFrames;
    return GetCurrentFrameId() != NONE && std::count(frames.begin(), frames.end(), GetCurrentFrameId()) > 0;
}

void CGameAnimationTypeOstravelleCharacter::SetRunning(bool running, bool dropsDisguise) {
    m_running = running;
    if (running && dropsDisguise) DropDisguise();
    TakeMoveScale();
}

bool CGameAnimationTypeOstravelleCharacter::SetColorRange(uint16_t slot, int16_t value) {
    if (!m_falseColor && m_weaponClownRange == NONE) return false;
    return m_clown.SetSlotColor(slot & 0xF, value);
}

void CGameAnimationTypeOstravelleCharacter::SetColorRangeAll(uint16_t value) {
    if (!m_falseColor) return;
    for (uint16_t slot = 0; slot < CVidPalette::NUM_RANGES; ++slot) SetColorRange(slot, int16_t(value));
}

void CGameAnimationTypeOstravelleCharacter::SetWeaponRangeMode(bool pulses) {
    if (m_weaponClownRange != NONE) m_clown.SetPulsing(m_weaponClownRange, pulses);
}

void CGameAnimationTypeOstravelleCharacter::SetColorEffectAll(uint8_t kind, uint32_t color, uint8_t period) {
    for (StateData& state : m_states) {
        if (!state.cell) continue;
        if (kind == PaletteAffect::TINT) {
            state.cell->SetTintColor(color);
        } else {
            state.cell->AddResPaletteAffect(kind, color, period);
        }
    }
}

void CGameAnimationTypeOstravelleCharacter::ClearColorEffectsAll() {
    for (StateData& state : m_states) {
        if (!state.cell) continue;
        state.cell->SetTintColor(RGB_WHITE);
        state.cell->DeleteResPaletteAffect();
    }
}

void CGameAnimationTypeOstravelleCharacter::CalculateFxRect(CRect& rFx, CPoint& ptReference, int) {
    FrameExtent extent;
    extent.Add(GetCurrentVidCell());
    rFx = extent.GetRect();
    ptReference = extent.GetCenter();
    m_frameSize = rFx.Size();
    m_frameCenter = ptReference;
    InflateFxRectForEffects(rFx, ptReference);
}

bool CGameAnimationTypeOstravelleCharacter::GetCurrentFrameInfo(CSize& size, CPoint& center) const {
    size = m_frameSize;
    center = m_frameCenter;
    return true;
}

void CGameAnimationTypeOstravelleCharacter::Render(CZorbelin& view, const AnimationDraw& asked) {
    if (m_underConstruction) return;
    AnimationDraw draw = asked;
    ApplySurface(draw, false);
    if (m_fades) draw.flags |= RENDER_FADE;
    if (draw.flags & RENDER_TINT) {
        draw.flags |= RENDER_GLOBAL_TINT;
    } else {
        draw.tint = RGB_WHITE;
    }

    CSize limit;
    CVidMode::GetFXSize(limit);
    if (draw.rFx.Width() > limit.cx || draw.rFx.Height() > limit.cy) {
        RenderLarge(view, draw, limit);
    } else {
        FigurePass pass(view, draw);
        if (!pass) return;
        pass.Add(GetCurrentVidCell(), draw.tint, draw.transparency);
        pass.CutOutWalls();
        // A dark edge would give a ghost away.
        const DrawTone tone = GetOutlineTone(draw.flags);
        const bool ghostly = tone == DrawTone::Outline && draw.flags & RENDER_FADE;
        pass.Show(DeflateFxRectForRender(draw.rFx), ghostly ? DrawTone::None : tone);
    }
    if (g_OVK && m_bestiaryEntry != NONE) g_OVK->SetBestiaryKnown(m_bestiaryEntry);
}

void CGameAnimationTypeOstravelleCharacter::RenderLarge(CZorbelin& view, const AnimationDraw& whole, CSize pieceSize) {
    for (int top = 0; top < whole.rFx.Height(); top += pieceSize.cy) {
        for (int left = 0; left < whole.rFx.Width(); left += pieceSize.cx) {
            const CRect piece = CRect::FromSize({left, top}, pieceSize).Intersection(whole.rFx);
            const AnimationDraw draw = WithPicture(whole, piece - piece.TopLeft(), whole.ptReference - piece.TopLeft());
            FigurePass pass(view, draw);
            if (!pass) continue;
            pass.Add(GetCurrentVidCell(), draw.tint, draw.transparency);
            pass.CutOutWalls();
            pass.Show(draw.rFx);
        }
    }
}

CResRef CGameAnimationTypeOstravelleCharacter::GetSndWalk(int16_t terrain) const {
    return terrain == TERRAIN_SILENT ? CResRef() : PickTerrainStep(terrain == TERRAIN_METAL ? TERRAIN_STONE : terrain);
}

void CGameAnimationTypeOstravelleCharacter::SetActionSounds(std::span<const CResRef> names, int count) {
    const size_t taken = std::min({size_t(std::max(count, 0)), names.size(), MAX_ACTION_SOUNDS});
    m_actionSounds.assign(names.begin(), names.begin() + ptrdiff_t(taken));
}

CResRef CGameAnimationTypeOstravelleCharacter::GetActionSound() {
    const auto pick = [&] {
        const size_t index = size_t(CUtil::UtilRandInt(int32_t(m_actionSounds.size())));
        return m_actionSounds.empty() ? CResRef() : m_actionSounds[index];
    };
    CResRef sound = pick();
    for (int retry = 0; retry < ACTION_SOUND_RETRIES && m_actionSounds.size() > 1 && sound == m_lastActionSound;
         ++retry) {
        sound = pick();
    }
    return m_lastActionSound = sound;
}
