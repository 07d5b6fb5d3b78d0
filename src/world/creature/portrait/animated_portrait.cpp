// Engine mode 3: the large portrait, whose pose follows the creature's condition and which blinks and fidgets.
#include "app/tavosh_mivrel.h"
#include "foundation/random.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

struct PoseRange {
    int first = 0;
    int last = 0;
};

constexpr uint32_t TINT_GREYED = 0xA0A0A0;
constexpr uint32_t OUTLINE_SELECTED = 0x00FA00;
constexpr uint32_t OUTLINE_MODAL_2 = 0x01CDE5;
constexpr uint32_t OUTLINE_MODAL_3 = 0xFF00FF;

int16_t NewFidget() {
    return static_cast<int16_t>(CGameSprite::PSEQ_MIN_FIDGET_COUNTER +
                                Rand() %
                                    (CGameSprite::PSEQ_MAX_FIDGET_COUNTER - CGameSprite::PSEQ_MIN_FIDGET_COUNTER + 1));
}
int16_t NewBlink() { return static_cast<int16_t>(Rand() % (CGameSprite::PSEQ_MAX_BLINK_COUNTER + 1)); }

PoseRange PosesFor(const CGameSprite& creature) {
    using S = CGameSprite;
    if ((creature.m_baseStats.m_generalState & STATE_DEAD) != 0) return {S::PSEQ_DEAD, S::PSEQ_DEAD};
    const CDerivedStats& stats = creature.m_derivedStats;
    if (stats.HasState(STATE_STONE | STATE_STUNNED)) return {S::PSEQ_PETRIFIED, S::PSEQ_PETRIFIED};
    if (stats.HasState(STATE_SLEEPING)) return {S::PSEQ_UNCONSCIOUS, S::PSEQ_UNCONSCIOUS};
    if (stats.GetAtOffset(CDerivedStats::OFFSET_HELD) != 0 || stats.HasState(STATE_PANIC))
        return {S::PSEQ_PARALYZED, S::PSEQ_PARALYZED};
    if (stats.HasState(STATE_POISONED)) return {S::PSEQ_POISONED, S::PSEQ_POISONED + 1};
    if (creature.m_baseStats.m_hitPoints < stats.GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS) / 4)
        return {S::PSEQ_NEAR_DEATH, S::PSEQ_NEAR_DEATH + 1};
    return {S::PSEQ_NORMAL, S::PSEQ_NORMAL + 1};
}

}  // namespace

bool CGameSprite::UpdatePortraitOVK() {
    SpriteAnimatedPortrait& portrait = m_animatedPortrait;
    CVidCell& cell = portrait.cell;
    // A portrait chosen after the creature was read, as character creation chooses one, or changed since, is taken up
    // here; the pose goes on as it was.
    const CResRef boundBefore = cell.GetResRef();
    if (boundBefore != m_baseStats.m_largePortrait) cell.SetResRef(m_baseStats.m_largePortrait);
    const bool rebound = cell.GetResRef() != boundBefore;
    const uint16_t poseBefore = cell.m_nCurrentSequence;
    const int frameBefore = cell.m_nCurrentFrame;
    const PoseRange range = PosesFor(*this);

    // A fidget or a blink plays to its end.
    if (portrait.fidgetCountdown < 0) {
        cell.FrameAdvance();
        if (cell.IsEndOfSequence()) portrait.fidgetCountdown = NewFidget();
    } else if (portrait.blinkCountdown < 0) {
        cell.FrameAdvance();
        if (cell.IsEndOfSequence()) portrait.blinkCountdown = NewBlink();
    }
    if (portrait.blinkCountdown > 0 && portrait.fidgetCountdown > 0) {
        --portrait.blinkCountdown;
        if (portrait.blinkCountdown > 0 && portrait.fidgetCountdown > 0) --portrait.fidgetCountdown;
    }

    const int pose = cell.m_nCurrentSequence;
    if (pose < range.first || pose > range.last) {
        cell.SequenceSet(static_cast<uint16_t>(range.first + Rand() % (range.last - range.first + 1)));
        cell.FrameSet(0);
        portrait.blinkCountdown = NewBlink();
        portrait.fidgetCountdown = NewFidget();
    } else if (portrait.fidgetCountdown == 0 && range.first < range.last) {
        cell.SequenceSet(static_cast<uint16_t>(range.first + 1 + Rand() % (range.last - range.first)));
        cell.FrameSet(0);
        portrait.fidgetCountdown = -1;
    } else if (portrait.blinkCountdown == 0) {
        cell.SequenceSet(static_cast<uint16_t>(range.first));
        cell.FrameSet(0);
        portrait.blinkCountdown = -1;
    }
    return rebound || cell.m_nCurrentSequence != poseBefore || cell.m_nCurrentFrame != frameBefore;
}

void CGameSprite::RenderPortraitOVK(const CPoint&, const CSize&, bool tinted, bool, bool markerColour,
                                    const CRect& rect, bool) {
    uint32_t frameColor = 0;
    if (markerColour) {
        const bool pointed = GetArea() && GetArea()->m_input.m_idUnderPointer == GetId();
        if (pointed || m_voice.m_nTalkCountdown > 0) {
            frameColor = m_marking.m_marker.m_rgbColor;
        } else if (m_presence.m_bSelected) {
            frameColor = OUTLINE_SELECTED;
        }
    } else if (g_pTavoshMivrel->IsActive(Screen::Map)) {
        frameColor = GetMapScreenColor();
    } else if (CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine();
               screen && Game().GetCharacterPortraitNum(GetId()) == screen->GetSelectedCharacter()) {
        frameColor = OUTLINE_SELECTED;
    }

    CRect box = rect;
    CVidCell& cell = m_animatedPortrait.cell;
    uint32_t flags = RENDER_SCALED | RENDER_COLOR_KEY | (Options().m_bLinearScaling ? 0 : RENDER_NEAREST);
    if (tinted) {
        cell.SetTintColor(TINT_GREYED);
        flags |= RENDER_TINT;
        box.left += 2;
        box.top += 2;
    }
    cell.Render(box.left, box.top, box, flags, RENDER_OPAQUE);
    CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
    if (!mode) return;
    mode->DrawRect(box, box, frameColor);
    CRect inner = box;
    inner.DeflateRect(1, 1, 1, 1);
    if (m_nModalState == 2) mode->DrawRect(inner, box, OUTLINE_MODAL_2);
    if (m_nModalState == 3) mode->DrawRect(inner, box, OUTLINE_MODAL_3);
}
