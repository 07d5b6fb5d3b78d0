// The creature's short reactions on its own body: blood, fire, sparks, frost, acid, a rebus and a teleport flash.
// An impact cell plays once; flames, sparks and frost then leave a cover of small cells over the body, a column of it
// renewed every other tick, for as long as the effect lasts.
#include <algorithm>
#include <iterator>

#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/messages/effect_messages.h"
#include "net/messages/scene_messages.h"
#include "screens/view/zorbelin.h"
#include "video/vid_mode.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/drawing/attached_objects.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/attached_object.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/visuals/blood.h"

namespace {

// The rows of the damage-type table that name the pictures of each kind of harm.
constexpr int DAMAGE_ROW_FIRE = 0;
constexpr int DAMAGE_ROW_ELECTRICITY = 5;
constexpr int DAMAGE_ROW_COLD = 6;
constexpr int DAMAGE_ROW_ACID = 8;

// Drawn additively.
constexpr uint32_t GLOWING = RENDER_BLEND_BRIGHTEST;
constexpr uint32_t TABLE_COVER_FLAGS = RENDER_BLEND_GLOW | RENDER_BLEND_BRIGHTEST;

// Rows of the gradient bitmap for the built-in fire and frost pictures.
constexpr uint8_t FIRE_INNER = 67;
constexpr uint8_t FIRE_OUTER = 65;
constexpr uint8_t FROST_INNER = 71;

constexpr const char* PORTAL_SOUND = "AR_PORT";

// The shares of a column that a cover of each strength fills: the base count, and how many more chance may add.
struct IntensityPair {
    int8_t base;
    uint8_t random;
};
using S = CGameSprite;
constexpr IntensityPair FLAMES_INTENSITY[] = {
    {S::FLAMES_INTENSITY_LOW_BASE, S::FLAMES_INTENSITY_LOW_RANDOM},
    {S::FLAMES_INTENSITY_MEDIUM_BASE, S::FLAMES_INTENSITY_MEDIUM_RANDOM},
    {S::FLAMES_INTENSITY_HIGH_BASE, S::FLAMES_INTENSITY_HIGH_RANDOM},
};
constexpr IntensityPair SPARKS_INTENSITY[] = {
    {S::SPARKS_INTENSITY_LOW_BASE, S::SPARKS_INTENSITY_LOW_RANDOM},
    {S::SPARKS_INTENSITY_MEDIUM_BASE, S::SPARKS_INTENSITY_MEDIUM_RANDOM},
    {S::SPARKS_INTENSITY_HIGH_BASE, S::SPARKS_INTENSITY_HIGH_RANDOM},
};
constexpr IntensityPair COLD_INTENSITY[] = {
    {S::COLD_INTENSITY_LOW_BASE, S::COLD_INTENSITY_LOW_RANDOM},
    {S::COLD_INTENSITY_MEDIUM_BASE, S::COLD_INTENSITY_MEDIUM_RANDOM},
    {S::COLD_INTENSITY_HIGH_BASE, S::COLD_INTENSITY_HIGH_RANDOM},
};
// Any other strength.
constexpr IntensityPair OTHER_INTENSITY = {0, 1};

IntensityPair IntensityOf(const IntensityPair (&table)[3], uint8_t value) {
    return value < std::size(table) ? table[value] : OTHER_INTENSITY;
}

// The blood kinds and what each shows; a kind that is not here starts nothing.
struct BloodPicture {
    int16_t kind;
    const char* impact;  // null empties the impact cell
    bool bloodColored;
};
constexpr BloodPicture BLOOD_PICTURES[] = {
    {CBlood::GUSH_LOW, "BLOODS", true},
    {CBlood::GUSH_MEDIUM, "BLOODM", true},
    {CBlood::GUSH_HIGH, "BLOODL", true},
    {CBlood::PULSATING_ARTERY, "BLOODCR", true},
    {CBlood::EXPLODING_DEATH, "BLOODL", true},
    {CBlood::WHIFF_EFFECT, nullptr, false},
    {CBlood::GLANCING_SPARKS, "DMGSPARK", false},
    {CBlood::CRITICAL_EFFECT1, "CH01NUKE", false},
    {CBlood::CRITICAL_EFFECT1 + 1, "CRITROVO", false},
    {CBlood::CRITICAL_EFFECT1 + 2, "CRITZEZA", false},
    {CBlood::CRITICAL_EFFECT1 + 3, "CRITDEDE", false},
    {CBlood::CRITICAL_EFFECT1 + 4, "CRITVEVO", false},
    {CBlood::CRITICAL_EFFECT1 + 5, "CRITZODE", false},
    {CBlood::CRITICAL_EFFECT1 + 6, "CRITVEZE", false},
    {CBlood::CRITICAL_EFFECT8, "CRITVUZA", false},
};

const BloodPicture* FindBloodPicture(int16_t kind) {
    const auto found = std::ranges::find(BLOOD_PICTURES, kind, &BloodPicture::kind);
    return found == std::end(BLOOD_PICTURES) ? nullptr : &*found;
}

constexpr const char* REBUS_PICTURES[] = {"REBUS1", "REBUS2", "REBUS3", "REBUS4", "REBUS5"};

// A draw scaled into 0 .. count - 1, as the animation code draws.
int RandomBelow(int count) { return (Rand() & RANDOM_MAX) * count >> 15; }

void StartCell(CVidCell& cell, const CResRef& name) {
    cell.SetResRef(name);
    cell.SequenceSet(0);
    cell.FrameSet(0);
}

// Back to the colours the picture was painted in.
void UseOwnPalette(CVidCell& cell) { cell.SetPalette(nullptr, 0); }

void UseRangePalette(CVidCell& cell, CVidPalette& palette, std::initializer_list<std::pair<uint16_t, uint8_t>> rows) {
    palette = CVidPalette(CVidPalette::TYPE_RANGE);
    for (auto [range, row] : rows) palette.SetRange(range, row, Game().GetRangeColorBitmap());
    cell.SetPalette(palette);
}

int SequenceLengthOf(const CVidCell& cell) { return cell.GetSequenceLength(cell.m_nCurrentSequence); }

// A cover cell's place over the body, relative to the foot point of the picture `rect`: the middle third across, and
// the lower four fifths.
CPoint RandomCoverOffset(const CRect& rect, CPoint reference) {
    const int width = rect.Width();
    const int height = rect.Height();
    const int x = width / 3 + ((width / 3 + 1) * (Rand() & RANDOM_MAX) >> 15) - reference.x;
    const int y = height - reference.y - ((Rand() & RANDOM_MAX) * (height * 4 / 5 + 1) >> 15);
    return {x, y};
}

bool IsWithinCover(CPoint offset, const CRect& rect, CPoint reference) {
    const int width = rect.Width();
    const int height = rect.Height();
    return offset.x >= width / 3 - reference.x && offset.x <= 2 * width / 3 - reference.x &&
           offset.y >= height - reference.y - height * 4 / 5 - 1 && offset.y <= height - reference.y;
}

void StartBloodImpact(CGameSprite& sprite, const BloodPicture& picture, uint8_t kind) {
    SpriteEffectState& effect = sprite.m_spriteEffect;
    effect.impactFlags = GLOWING;
    effect.coverFlags = GLOWING;
    if (!picture.impact) {
        effect.impact = CVidCell();
    } else {
        effect.impact.SetResRef(picture.impact);
    }
    if (!picture.bloodColored) {
        UseOwnPalette(effect.impact);
    } else if (!IsCampaignMode()) {
        UseRangePalette(effect.impact, effect.impactPalette, {{0, sprite.m_animation.GetColorBlood()}});
    }
    if (kind >= CBlood::CRITICAL_EFFECT1 && Options().m_bCriticalHitScreenShake) {
        PostMessage(CMessageScreenShake(20, 1, 1, true, sprite.GetId(), sprite.GetId()));
    }
    effect.impactPriority = kind;
    effect.impact.SequenceSet(0);
    effect.impact.FrameSet(0);
}

// One column is renewed every other tick while the effect still has a round of columns to run; the others play on,
// and a cell that the body has moved away from is put back onto it.
void UpdateCover(CGameSprite& sprite) {
    SpriteEffectState& effect = sprite.m_spriteEffect;
    CRect rect;
    CPoint reference;
    sprite.m_animation->CalculateFxRect(rect, reference, sprite.m_nHeight);

    const int columns = effect.coverFrames;
    const int perColumn = effect.coverBase + effect.coverRandom - 1;
    if (columns <= 0 || perColumn <= 0) return;
    const int renewed = static_cast<int>(GameTime() / 2 % static_cast<uint32_t>(columns));

    bool boxTaken = false;
    for (int column = 0; column < columns; ++column) {
        const size_t first = static_cast<size_t>(column * perColumn);
        if (column == renewed) {
            std::fill_n(effect.coverSlots.begin() + first, perColumn, -1);
            if (effect.m_nSpriteEffect < columns) continue;
            const int count = std::min(perColumn, effect.coverBase + RandomBelow(effect.coverRandom));
            for (int i = 0; i < count; ++i) {
                const int sequence = RandomBelow(effect.coverSequences);
                effect.coverSlots[first + i] = static_cast<int16_t>(sequence << 8);
                effect.coverOffsets[first + i] = RandomCoverOffset(rect, reference);
            }
            continue;
        }
        for (size_t i = first; i < first + perColumn && effect.coverSlots[i] != -1; ++i) {
            const uint16_t slot = static_cast<uint16_t>(effect.coverSlots[i]);
            effect.coverSlots[i] = static_cast<int16_t>((slot & 0xFF00) | ((slot + 1) & 0xFF));
            if (IsWithinCover(effect.coverOffsets[i], rect, reference)) continue;
            effect.coverOffsets[i] = RandomCoverOffset(rect, reference);
            if (!std::exchange(boxTaken, true)) {
                effect.particleBox = rect;
                effect.anchor = reference;
            }
        }
    }
}

// ---- Drawing

void RenderImpact(CGameSprite& sprite, bool mirrored, bool blitToScreen, bool clipMode) {
    SpriteEffectState& effect = sprite.m_spriteEffect;
    const CPoint pos = sprite.GetPos();
    CGameArea& area = *sprite.GetArea();
    CVidCell& cell = effect.impact;
    CPoint center;
    CSize size;
    if (!cell.GetCurrentCenterPoint(center) || !cell.GetCurrentFrameSize(size)) return;
    // A pixel of room on every side.
    const CRect rect = CRect::FromSize({}, {size.cx + 2, size.cy + 2});
    center += {1, 1};

    uint32_t flags = effect.impactFlags | (mirrored ? CZorbelin::MIRROR_FX : 0);
    const int x = pos.x;
    int y = pos.y + area.GetHeightOffset(pos, sprite.GetVertListType()) + 1;
    const int z = sprite.m_nHeight;
    if (effect.impactFlags & RENDER_BLEND_BRIGHTEST) {
        y -= effect.anchor.y / 2;
        flags |= CZorbelin::FXPREP_COPYFROMBACK;
    } else {
        flags |= CZorbelin::FXPREP_CLEARFILL | RENDER_COLOR_KEY;
    }

    CZorbelin& view = area.GetView();
    view.FXPrep(rect, flags, {x, y + z}, center);
    if (!view.FXLock(rect, flags)) return;
    view.FXRender(&cell, center.x, center.y, flags, 0);
    view.FXRenderClippingPolys(x, y, z, CRect::FromSize(CPoint{x, y} - center, rect.Size()), clipMode, flags);
    const CPoint blitPoint = {x + center.x, y + z + center.y};
    view.FXUnlock(flags, blitToScreen ? &rect : nullptr, blitToScreen ? blitPoint : CPoint{});
    view.FXBltFromClipped(rect, x, y + z, center.x, center.y, flags, CRect::FromSize({1, 1}, size));
}

void RenderCover(CGameSprite& sprite, bool mirrored, bool blitToScreen, bool clipMode) {
    SpriteEffectState& effect = sprite.m_spriteEffect;
    const CPoint pos = sprite.GetPos();
    CGameArea& area = *sprite.GetArea();
    CSize surface;
    CVidMode::GetFXSize(surface);
    const CRect& box = effect.particleBox;
    const int width = std::min(box.right, surface.cx - 1);
    CRect rect = {0, 0, width, std::min(box.bottom, surface.cy - 1)};
    int shift = 0;
    if (effect.placement == 1 || effect.placement == 2) {
        rect.bottom = surface.cy - 2;
        if (effect.placement == 1) shift = box.bottom - surface.cy + 2;
    }

    uint32_t flags = effect.coverFlags | (mirrored ? CZorbelin::MIRROR_FX : 0);
    const bool raised = effect.coverFlags & RENDER_BLEND_BRIGHTEST;
    flags |= raised ? CZorbelin::FXPREP_COPYFROMBACK : CZorbelin::FXPREP_CLEARFILL | RENDER_COLOR_KEY;
    const int x = pos.x;
    const int y = pos.y + area.GetHeightOffset(pos, sprite.GetVertListType());
    const int z = sprite.m_nHeight;
    const CPoint at = {x, y + z + (raised ? shift : 0)};

    CZorbelin& view = area.GetView();
    view.FXPrep(rect, flags, at, effect.anchor);
    if (!view.FXLock(rect, flags)) return;

    const int perColumn = effect.coverBase + effect.coverRandom - 1;
    bool drawn = false;
    for (int column = 0; perColumn > 0 && column < effect.coverFrames; ++column) {
        for (int i = column * perColumn; i < (column + 1) * perColumn; ++i) {
            const int16_t slot = effect.coverSlots[static_cast<size_t>(i)];
            if (slot == -1) break;
            effect.cover.SequenceSet(static_cast<uint16_t>(slot) >> 8);
            effect.cover.FrameSet(slot & 0xFF);
            CPoint center;
            CSize size;
            if (!effect.cover.GetCurrentCenterPoint(center) || !effect.cover.GetCurrentFrameSize(size)) continue;
            const CPoint offset = effect.coverOffsets[static_cast<size_t>(i)];
            const CPoint corner = {
                mirrored ? center.x + rect.right - effect.anchor.x - offset.x : effect.anchor.x + offset.x - center.x,
                effect.anchor.y + offset.y - center.y - shift};
            // Whole cells only: one too near the edge is left out rather than cut.
            const CRect inner = {rect.left + size.cx / 4, rect.top + size.cy / 4, rect.right - size.cx / 4,
                                 rect.bottom - size.cy / 4};
            const CRect frame = CRect::FromSize(corner, size);
            if (!inner.PtInRect(corner) || frame.left < rect.left || frame.top < rect.top || frame.right > rect.right ||
                frame.bottom > rect.bottom) {
                continue;
            }
            view.FXRender(&effect.cover, corner.x + center.x, corner.y + center.y, flags, 0);
            drawn = true;
        }
    }
    if (!drawn) {
        view.FXUnlock(flags);
        return;
    }
    view.FXRenderClippingPolys(x, y, z, CRect::FromSize(CPoint{x, y} - effect.anchor, rect.Size()), clipMode, flags);
    const CPoint blitPoint = at + effect.anchor;
    view.FXUnlock(flags, blitToScreen ? &rect : nullptr, blitToScreen ? blitPoint : CPoint{});
    view.FXBltFrom(rect, at.x, at.y, effect.anchor.x, effect.anchor.y, flags);
}

}  // namespace

// ---- Starting

void CGameSprite::StartSpriteEffect(uint8_t kind, uint8_t value, uint8_t extra) {
    SpriteEffectState& effect = m_spriteEffect;
    const BloodPicture* blood = nullptr;
    if (kind == EFFECT_BLOOD) {
        // A lesser wound waits for the greater one's picture to finish.
        const bool impactDone =
            effect.m_nSpriteEffect == 0 || effect.impact.GetNumberSequences() == 0 || effect.impact.IsEndOfSequence();
        if (effect.impactPriority >= value && !impactDone) return;
        // An unknown kind leaves the running effect as it is.
        blood = FindBloodPicture(value);
        if (!blood) return;
    }

    effect.m_nSpriteEffect = 0;
    effect.coverSlots.clear();
    effect.coverOffsets.clear();
    effect.impactFlags = 0;
    effect.coverFlags = 0;
    effect.coverBase = 0;
    effect.coverRandom = 1;
    effect.coverSequences = 0;
    effect.coverFrames = 1;

    const auto setIntensity = [&](IntensityPair intensity) {
        effect.coverBase = intensity.base;
        effect.coverRandom = intensity.random;
    };
    // Flames, sparks and frost: the table's pictures where it names them, else the built-in ones.
    const auto startImpact = [&](int row, const char* builtIn, const auto& colour) {
        if (const CResRef named = Rules().GetDamageType(row).impactEffect; named.IsValid()) {
            AddVVCInEffect(named);
            return;
        }
        StartCell(effect.impact, builtIn);
        colour();
    };
    const auto startCover = [&](int row, const char* builtIn, uint32_t builtInFlags, const auto& colour) {
        if (const CResRef named = Rules().GetDamageType(row).coverAnimation; named.IsValid()) {
            effect.cover.SetResRef(named);
            UseOwnPalette(effect.cover);
            effect.coverFlags = TABLE_COVER_FLAGS;
        } else {
            effect.cover.SetResRef(builtIn);
            colour();
            effect.coverFlags = builtInFlags;
        }
        effect.cover.SequenceSet(0);
        effect.cover.FrameSet(0);
        effect.coverFrames = static_cast<uint8_t>(std::clamp(SequenceLengthOf(effect.cover), 0, UINT8_MAX));
    };
    const auto fireColours = [&](CVidCell& cell, CVidPalette& palette, uint8_t inner) {
        return [&cell, &palette, inner] { UseRangePalette(cell, palette, {{0, inner}, {1, FIRE_OUTER}}); };
    };

    switch (kind) {
        case EFFECT_BLOOD: StartBloodImpact(*this, *blood, value); break;

        case EFFECT_FLAMES:
        case EFFECT_COLD: {
            if (kind == EFFECT_COLD && IsCampaignMode()) {
                StartCell(effect.impact, "D005DICE");
                UseOwnPalette(effect.impact);
                effect.impactFlags = GLOWING;
                break;
            }
            const bool flames = kind == EFFECT_FLAMES;
            const int row = flames ? DAMAGE_ROW_FIRE : DAMAGE_ROW_COLD;
            const uint8_t inner = flames ? FIRE_INNER : FROST_INNER;
            startImpact(row, "SPFIRIMP", fireColours(effect.impact, effect.impactPalette, inner));
            startCover(row, "SPBURN", 0, fireColours(effect.cover, effect.coverPalette, inner));
            effect.coverSequences = 1;
            effect.coverIsFlames = true;
            setIntensity(IntensityOf(flames ? FLAMES_INTENSITY : COLD_INTENSITY, value));
            break;
        }

        case EFFECT_SPARKS:
            startImpact(DAMAGE_ROW_ELECTRICITY, "SPSHKIMP", [&] {
                UseOwnPalette(effect.impact);
                effect.impactFlags = GLOWING;
            });
            startCover(DAMAGE_ROW_ELECTRICITY, "SPSPARKS", GLOWING, [&] { UseOwnPalette(effect.cover); });
            effect.coverSequences = static_cast<uint8_t>(std::clamp(effect.cover.GetNumberSequences(), 0, UINT8_MAX));
            effect.coverIsFlames = false;
            setIntensity(IntensityOf(SPARKS_INTENSITY, value));
            break;

        case EFFECT_ACID:
            if (const CResRef named = Rules().GetDamageType(DAMAGE_ROW_ACID).impactEffect; named.IsValid()) {
                AddVVCInEffect(named);
            } else {
                effect.coverFrames = 0;
            }
            break;

        case EFFECT_REBUS:
        case EFFECT_PORTAL:
            effect.impactFlags = GLOWING;
            effect.coverFlags = GLOWING;
            StartCell(effect.impact, kind == EFFECT_REBUS ? REBUS_PICTURES[RandomBelow(5)] : "EF02TPR2");
            UseOwnPalette(effect.impact);
            effect.impactPriority = 0;
            effect.portalSound = effect.portalSound || kind == EFFECT_PORTAL;
            break;

        default: break;
    }

    if (const int slots = (effect.coverBase + effect.coverRandom - 1) * effect.coverFrames; slots > 0) {
        effect.coverSlots.assign(static_cast<size_t>(slots), -1);
        effect.coverOffsets.assign(static_cast<size_t>(slots), {});
    }

    // Counted in an int: a missing picture would otherwise give a length of -1, and a long one wrap round.
    if (effect.coverFrames != 0) {
        const int length = SequenceLengthOf(effect.impact) + effect.coverFrames + extra - 2;
        effect.m_nSpriteEffect = static_cast<uint8_t>(std::clamp(length, 0, UINT8_MAX));
    }

    if (m_animation) m_animation->CalculateFxRect(effect.rect, effect.reference, m_nHeight);
    effect.particleBox = effect.rect;
    effect.anchor = effect.reference;
}

void CGameSprite::AddBlood(int16_t, int16_t direction, int16_t kind) {
    if (kind != CBlood::EXPLODING_DEATH) {
        if (kind >= 0 && kind <= UINT8_MAX) StartSpriteEffect(EFFECT_BLOOD, static_cast<uint8_t>(kind), 0);
        return;
    }
    if (!m_animation) return;
    CRect rect;
    CPoint reference;
    m_animation->CalculateFxRect(rect, reference, m_nHeight);
    const int height = rect.Height();
    m_bloodList.push_back(std::make_unique<CBlood>(m_pArea, m_pos, height / 2, direction, kind, height));
}

void CGameSprite::ClearBlood() { m_bloodList.clear(); }

void CGameSprite::AddVVCInEffect(const CResRef& name) {
    constexpr uint16_t OPCODE_VISUAL_OVERLAY = 215;
    Item_effect_st record;
    record.opcode = OPCODE_VISUAL_OVERLAY;
    record.param2 = 1;
    record.timing = CGameEffectBase::EFFECTTYPE_TIME;
    record.duration = 1;
    record.resource = name;
    std::unique_ptr<CGameEffect> effect = CGameEffect::DecodeEffect(record);
    if (!effect) return;
    PostMessage(CMessageAddEffect(std::move(effect), m_nId, m_nId));
}

// ---- Running

void CGameSprite::UpdateSpriteEffect() {
    UpdateAttachedObjects(*this);
    UpdateAuras(*this);

    SpriteEffectState& effect = m_spriteEffect;
    if (effect.m_nSpriteEffect == 0) {
        effect.coverSlots = {};
        effect.coverOffsets = {};
        return;
    }
    if (!effect.impact.IsEndOfSequence() && effect.impact.GetNumberSequences() > 0) {
        effect.impact.FrameAdvance();
    } else if (!effect.coverSlots.empty() && m_animation) {
        UpdateCover(*this);
    }
    --effect.m_nSpriteEffect;
}

// ---- Drawing

void CGameSprite::RenderSpriteCover(CVidMode*, CVidCell* cell, uint32_t flags, bool copyFromBack, uint8_t translucent,
                                    bool blitToScreen, bool clipMode) {
    if (!m_pArea || !cell) return;
    CPoint center;
    CSize size;
    if (!cell->GetCurrentCenterPoint(center) || !cell->GetCurrentFrameSize(size)) return;
    const CRect rect = CRect::FromSize({}, size);
    const int x = m_pos.x;
    const int y = m_pos.y + m_pArea->GetHeightOffset(m_pos, m_nVertListType) + 1;
    const int z = m_nHeight;

    if (copyFromBack) {
        flags |= CZorbelin::FXPREP_COPYFROMBACK | RENDER_BLEND_BRIGHTEST;
    } else if (translucent != 0) {
        flags |= CZorbelin::FXPREP_COPYFROMBACK | RENDER_TRANSLUCENT;
    } else {
        flags |= CZorbelin::FXPREP_CLEARFILL | RENDER_COLOR_KEY;
    }

    CZorbelin& view = m_pArea->GetView();
    view.FXPrep(rect, flags, {x, y + z}, center);
    if (!view.FXLock(rect, flags)) return;
    view.FXRender(cell, center.x, center.y, flags, translucent);
    view.FXRenderClippingPolys(x, y, z, CRect::FromSize(CPoint{x, y} - center, size), clipMode, flags);
    const CPoint blitPoint = {x + center.x, y + z + center.y};
    view.FXUnlock(flags, blitToScreen ? &rect : nullptr, blitToScreen ? blitPoint : CPoint{});
    view.FXBltFrom(rect, x, y + z, center.x, center.y, flags);
}

void CGameSprite::RenderSpriteEffect(CVidMode*, bool blitToScreen, bool clipMode) {
    SpriteEffectState& effect = m_spriteEffect;
    if (std::exchange(effect.portalSound, false)) PlaySound(PORTAL_SOUND, false);
    if (effect.m_nSpriteEffect == 0 || !m_pArea || !m_animation) return;

    const bool mirrored = m_animation->IsMirroring();
    if ((!effect.impact.IsEndOfSequence() || effect.keepShowing) && effect.impact.GetNumberSequences() > 0) {
        RenderImpact(*this, mirrored, blitToScreen, clipMode);
    } else if (!effect.coverSlots.empty()) {
        RenderCover(*this, mirrored, blitToScreen, clipMode);
    }
}
