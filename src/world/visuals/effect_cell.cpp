#include <algorithm>

#include "foundation/bytes.h"
#include "foundation/log.h"
#include "foundation/numbers.h"
#include "res/dimm.h"
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"
#include "video/draw.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/game_options.h"
#include "world/visuals/visual_effect.h"

namespace {

constexpr size_t VVC_SIGNATURE_SIZE = 8;
constexpr int DIRECTION_COUNT = 16;
constexpr int32_t FULL_FRAME_RATE = CVisualEffect::MAX_FRAME_RATE;
constexpr int32_t HALF_FRAME_RATE = FULL_FRAME_RATE / 2;
constexpr int ALPHA_TRANSPARENCY = 128;
constexpr uint32_t RGB_WHITE_TINT = 0xFFFFFF;

bool CellsSwitchedOff() {
    return Options().m_bDisableVEFVidCells != 0 || Game().m_presentation.automated.disableVEFVidCells;
}

bool CellSoundsSwitchedOff() {
    return Options().m_bDisableVVCSounds || Game().m_presentation.automated.disableVVCSounds;
}

// Directions 5 to 11 point up the screen, where a cell mirrored up-down shows its lower half flipped.
bool PointsUp(int32_t direction) { return direction >= 5 && direction <= 11; }

// Records come from files: their numbers are worked in 64 bits and brought back into range.
// How far up a cell is drawn; more would be off any screen.
int32_t DrawnHeight(int32_t height) {
    constexpr int32_t HIGHEST = 1 << 16;
    return std::clamp(height, -HIGHEST, HIGHEST);
}
uint16_t SequenceNumber(int64_t value) { return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, UINT16_MAX)); }

std::unique_ptr<CVidCell> MakeAnimation(const CResRef& name, bool fades) {
    if (fades) return std::make_unique<CVidCellFade>(name);
    return std::make_unique<CVidCell>(name);
}

}  // namespace

const std::array<int16_t, 16> CVEFVidCell::OFFSET_FROMX_X = {1000,  924,  707,  383,  0, -383, -707, -924,
                                                             -1000, -924, -707, -383, 0, 383,  707,  924};
const std::array<int16_t, 16> CVEFVidCell::OFFSET_FROMY_X = {0, -383, -707, -924, -1000, -924, -707, -383,
                                                             0, 383,  707,  924,  1000,  924,  707,  383};
const std::array<int16_t, 16> CVEFVidCell::OFFSET_FROMX_Y = {0, 383,  707,  924,  1000,  924,  707,  383,
                                                             0, -383, -707, -924, -1000, -924, -707, -383};
const std::array<int16_t, 16> CVEFVidCell::OFFSET_FROMY_Y = {1000,  924,  707,  383,  0, -383, -707, -924,
                                                             -1000, -924, -707, -383, 0, 383,  707,  924};

CVEFVidCell::CVEFVidCell() = default;

CVEFVidCell::~CVEFVidCell() = default;

std::unique_ptr<CVEFVidCell> CVEFVidCell::FromBam(const CResRef& animation) {
    auto cell = std::make_unique<CVEFVidCell>();
    cell->m_kind = KIND_BAM;
    cell->m_animation = animation;
    cell->m_cell = std::make_unique<CVidCell>(animation);
    return cell;
}

// The one rule: a VVC gives a whole cell, else a BAM a bare one.
std::unique_ptr<CVEFVidCell> CVEFVidCell::FromName(const CResRef& name) {
    if (dimmResourceExists(name, RES_VVC)) return CVEFVidCellFile(name).GetVEFVidCell();
    if (dimmResourceExists(name, RES_BAM)) return FromBam(name);
    return nullptr;
}

std::unique_ptr<CVEFVidCell> CVEFVidCellFile::GetVEFVidCell() {
    const std::span<uint8_t> bytes = m_file.DemandBytes();
    // A record cut short reads as far as it goes; the rest keeps a new cell's values.
    if (bytes.size() <= VVC_SIGNATURE_SIZE) {
        if (m_file.GetRes()) Log("The effect cell %s is too short", m_file.GetResRef().GetResRefStr().c_str());
        return nullptr;
    }
    CVEFVidCellBase record;
    ByteReader reader(ByteSpan(bytes).subspan(VVC_SIGNATURE_SIZE));
    CVEFVidCellBase::Fields(reader, record);
    record.m_continuous = 0;  // the owner's to set
    record.m_vvcName = m_file.GetResRef();
    if (record.m_palette.IsValid()) record.m_sequenceFlags |= CVEFVidCellBase::SEQUENCE_CUSTOM_PALETTE;

    auto cell = std::make_unique<CVEFVidCell>();
    cell->CopyFromBase(record);
    cell->m_kind = CVEFVidCell::KIND_VVC;
    cell->SetRenderType();
    return cell;
}

void CVEFVidCell::SetRenderType() {
    const CVVCHashEntry* entry = VVCHash().FindKey(m_vvcName);
    m_renderType = entry ? entry->m_renderType : 0;
    m_renderMask = entry ? entry->m_renderMask : 0;
    m_priority = entry ? entry->m_priority : CVVCHash::DEFAULT_PRIORITY;
}

// A record of no directions has a sequence a part, as one of a single direction has and as SetDirectionSequence shows
// it: counted as no sequences, its cell would start in sequence 0 whatever its first sequence.
int32_t CVEFVidCell::SequenceBlocks() const {
    int32_t blocks = std::max(m_directions, 1);
    if (m_displayFlags & DISPLAY_MIRROR) blocks = blocks / 2 + 1;
    if (m_displayFlags & DISPLAY_MIRROR_UPDOWN) blocks = blocks / 2 + 1;
    return blocks;
}

void CVEFVidCell::CopyFromBase(const CVEFVidCellBase& record) {
    static_cast<CVEFVidCellBase&>(*this) = record;
    // Every animation starts in the first sequence's block; only the two drawn ones make it current.
    const bool fresh = m_firstSequence > 0 && m_currentSequence < 1;
    const uint16_t first =
        SequenceNumber(int64_t{SequenceBlocks()} * std::max<int64_t>(int64_t{m_firstSequence} - 1, 0));
    const auto start = [&](std::unique_ptr<CVidCell>& cell, const CResRef& name, bool fades) {
        if (!name.IsValid()) return false;
        cell = MakeAnimation(name, fades);
        if (fresh) cell->SequenceSet(first);
        return true;
    };
    const bool drawn = start(m_cell, m_animation, (m_sequenceFlags & SEQUENCE_FADES) != 0);
    const bool beneath = start(m_secondCell, m_secondAnimation, false);
    start(m_alphaCell, m_alphaAnimation, false);
    if (fresh && (drawn || beneath)) m_currentSequence = m_firstSequence;
    if (m_palette.IsValid()) m_paletteBitmap.SetResRef(m_palette);
}

CVEFVidCell* CVEFVidCell::Activate(std::unique_ptr<CVEFVidCell> cell, CGameArea* area, CPoint position, int32_t height,
                                   uint8_t listType, int32_t startTick) {
    if (!cell) return nullptr;
    if (cell->m_duration > 0) cell->m_duration = Saturated(int64_t{cell->m_duration} + startTick);
    CVEFVidCell* placed = Game().GetObjectArray().Add(std::move(cell));
    if (!placed) return nullptr;
    placed->AddToArea(area, position, height, listType);
    if (placed->m_startSound.IsValid()) {
        placed->m_soundState = SOUND_START;
        const bool alone = !placed->m_durationSound.IsValid();
        placed->PlaySound(placed->m_startSound, alone && (placed->m_sequenceFlags & SEQUENCE_LOOPING), alone);
    }
    return placed;
}

// ---- Direction and place

int16_t CVEFVidCell::GetDirection(CPoint from, CPoint to, int16_t current) {
    if (from == to) return current;
    // The ground is seen at a slant: its depth is stretched back. A position read from a file may be anywhere.
    const auto stretched = [](int32_t y) { return Saturated(int64_t{4} * y / 3); };
    return CGameSprite::GetDirection({from.x, stretched(from.y)}, {to.x, stretched(to.y)});
}

void CVEFVidCell::SetDirection(CPoint ownerPosition, CPoint lastPosition, CPoint target, int16_t facing) {
    if (m_directionFlags & DIRECTION_FACE_TARGET) {
        m_nDirection = GetDirection(m_pos, target, m_nDirection);
    } else if (m_directionFlags & DIRECTION_OWNER_FACING) {
        m_nDirection = facing;
    } else if (!(m_directionFlags & DIRECTION_KEEP)) {
        m_nDirection = GetDirection(lastPosition, ownerPosition, m_nDirection);
    }
}

void CVEFVidCell::CalculatePos(CPoint ownerPosition) {
    CPoint offset = {m_offsetX, m_offsetY};
    if (m_offsetFlags & OFFSET_ROTATES) {
        const auto d = static_cast<size_t>(m_nDirection & (DIRECTION_COUNT - 1));
        const int64_t x = m_offsetX;
        const int64_t y = m_offsetY;
        offset = {Saturated((x * OFFSET_FROMX_X[d] + y * OFFSET_FROMY_X[d]) / 1000),
                  Saturated((x * OFFSET_FROMX_Y[d] + y * OFFSET_FROMY_Y[d]) / 1000)};
    }
    m_pos = {Saturated(int64_t{ownerPosition.x} + offset.x), Saturated(int64_t{ownerPosition.y} + offset.y)};
    m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
}

void CVEFVidCell::SetDirectionSequence(int32_t direction) {
    if (m_currentSequence <= 0) m_currentSequence = std::max(m_firstSequence, 1);
    const bool mirrored = (m_displayFlags & DISPLAY_MIRROR) != 0;
    const bool mirroredUpDown = (m_displayFlags & DISPLAY_MIRROR_UPDOWN) != 0;
    int32_t d = 0;
    if (m_directions == 0 || m_directions == 1) {
        d = 0;
    } else if (m_directions == 16 || m_directions == 8) {
        d = m_directions == 8 ? direction & ~1 : direction;
        if (mirrored && d > 8) d = 16 - d;
        // Up-down alone would give the directions past north a negative offset, into the block before, or for the
        // first block a sequence below 0 that no file has; they keep the first sequence.
        if (mirroredUpDown && d >= 5 && d <= 11) d = std::max(8 - d, 0);
        if (m_directions == 8) d /= 2;
    } else {
        m_nDirection = static_cast<int16_t>(direction);
        return;
    }
    const int32_t blocks = m_directions <= 1 ? 1 : SequenceBlocks();
    const uint16_t sequence = SequenceNumber(d + int64_t{blocks} * (int64_t{m_currentSequence} - 1));
    for (CVidCell* cell : {m_cell.get(), m_secondCell.get(), m_alphaCell.get()}) {
        if (cell) cell->SequenceSet(sequence);
    }
    m_nDirection = static_cast<int16_t>(direction);
}

// ---- Time

namespace {

// Frames per 30 ticks: up to 15 by advancing on every so many ticks, above that by skipping every so many.
bool AdvancesOn(int32_t tick, int32_t rate) {
    if (rate <= 0) rate = HALF_FRAME_RATE;
    if (rate >= FULL_FRAME_RATE) return true;
    if (rate <= HALF_FRAME_RATE) return tick % (FULL_FRAME_RATE / rate) == 0;
    return tick % (FULL_FRAME_RATE / (FULL_FRAME_RATE - rate)) != 0;
}

}  // namespace

void CVEFVidCell::FrameAdvance(int32_t tick) {
    if (CellsSwitchedOff()) {
        m_bFinished = true;
        return;
    }
    if (m_soundState == SOUND_START && m_durationSound.IsValid() && !m_sound.IsSoundPlaying()) {
        m_soundState = SOUND_DURATION;
        PlaySound(m_durationSound, (m_sequenceFlags & SEQUENCE_LOOPING) != 0, false);
    }

    if (m_cell && AdvancesOn(tick, m_frameRate)) {
        const bool looping = (m_sequenceFlags & SEQUENCE_LOOPING) != 0;
        const bool atEnd = m_cell->IsEndOfSequence();
        const int32_t before = m_currentSequence;
        if ((m_continuous & 1) && atEnd && m_cell->GetNumberSequences() > m_currentSequence) {
            ++m_currentSequence;
        } else if (m_secondSequence > 0 && m_currentSequence == m_firstSequence && atEnd) {
            m_currentSequence = m_secondSequence;
        } else if (m_thirdSequence > 0 && m_currentSequence == m_secondSequence && atEnd) {
            if (!looping) {
                m_currentSequence = m_thirdSequence;
                if (m_endSound.IsValid()) {
                    m_soundState = SOUND_END;
                    PlaySound(m_endSound, false, false);
                }
            }
        } else if (!looping && atEnd) {
            m_bFinished = true;
        }
        // A new sequence is set on the animations here, at its first frame. Set only by the continuing rule, and by
        // drawing for a cell of several directions, a cell of one would go on showing its first sequence through the
        // second and third; and the frame, advanced on from the last of the old sequence, would start the new one
        // part way through, or past its end.
        const bool turned = m_currentSequence != before;
        if (turned) SetDirectionSequence(m_nDirection);
        for (CVidCell* cell : {m_cell.get(), m_secondCell.get(), m_alphaCell.get()}) {
            if (!cell) continue;
            if (turned) {
                cell->FrameSet(0);
            } else {
                cell->FrameAdvance();
            }
        }
    }
    if (m_duration > 0 && m_duration < tick) m_bFinished = true;
}

void CVEFVidCell::PlaySound(const CResRef& name, bool loop, bool fireAndForget) {
    if (CellSoundsSwitchedOff()) return;
    m_sound.Stop();
    if (!name.IsValid()) return;
    m_sound.SetResRef(name);
    m_sound.SetLoopingFlag(loop);
    m_sound.SetChannel(SOUND_CHANNEL, m_pArea ? m_pArea->GetSoundAreaId() : SOUND_AREA_NONE);
    m_sound.SetFireForget(fireAndForget);
    m_sound.Play(m_pos.x, m_pos.y, m_nHeight);
    // Its voice holds the samples now; the wave need not stay loaded for a sound that nobody stops.
    if (fireAndForget && m_sound.GetRes()) m_sound.GetRes()->Dump();
}

bool CVEFVidCell::CanSaveGame(uint32_t& reason, bool restCheck, bool combatCheck) {
    CGameObject::CanSaveGame(reason, restCheck, combatCheck);
    return true;
}

bool CVEFVidCell::CompressTime(uint32_t) { return true; }

// ---- Drawing

bool CVEFVidCell::Shown(const CGameArea& area) const {
    if (CellsSwitchedOff() || m_priority < Game().m_presentation.effectPriorityThreshold) return false;
    const CSize cells = area.GetSearchMap().GetSize();
    if (m_pos.x < 0 || m_pos.y < 0 || m_pos.x >= cells.cx * SearchGrid::GRID_SQUARE_SIZEX ||
        m_pos.y >= cells.cy * SearchGrid::GRID_SQUARE_SIZEY) {
        return false;
    }
    if (!area.GetVisibility().IsVisible(m_pos)) return false;
    if (area.GetSearchMap().GetCost(SearchGrid::CellOf(m_pos), m_terrainTable, 0, false) == TERRAIN_BLOCKED) {
        return false;
    }
    return (m_sequenceFlags & SEQUENCE_DRAW) != 0;
}

void CVEFVidCell::CalculateFXRect(CRect& rect, CPoint& reference) const {
    CSize size;
    CPoint center;
    if (!m_cell || !m_cell->GetCurrentFrameSize(size) || !m_cell->GetCurrentCenterPoint(center)) {
        rect = {};
        reference = {};
        return;
    }
    const int32_t z = DrawnHeight(m_nHeight);
    rect = CRect::FromSize({}, size);
    reference = center;
    if ((m_displayFlags & DISPLAY_SECOND_ANIMATION) && m_secondCell) {
        CSize size2;
        CPoint center2;
        if (!m_secondCell->GetCurrentFrameSize(size2) || !m_secondCell->GetCurrentCenterPoint(center2)) return;
        reference = {std::max(center.x, center2.x), std::max(center.y + z, center2.y)};
        rect.right = std::max(reference.x - center.x + size.cx, reference.x - center2.x + size2.cx);
        rect.bottom = std::max(reference.y - (center.y + z) + size.cy, reference.y - center2.y + size2.cy);
    } else if (m_sequenceFlags & SEQUENCE_LIT) {
        // A spot wider than the effect surface could never be drawn anyway.
        constexpr int32_t LARGEST_SPOT = 1 << 16;
        const int32_t lw = std::clamp(m_lightWidth, 0, LARGEST_SPOT);
        const int32_t lh = std::clamp(m_lightHeight, 0, LARGEST_SPOT);
        const int32_t h0 = (PointsUp(m_nDirection) ? size.cy - center.y : center.y) + z;
        reference = {std::max(center.x, lw), std::max(h0, lh)};
        rect.right =
            std::max((center.x < lw ? lw - center.x : 0) + size.cx, (center.x >= lw ? center.x - lw : 0) + 2 * lw);
        rect.bottom = std::max(size.cy + (reference.y - h0), (h0 >= lh ? h0 - lh : 0) + 2 * lh);
    }
}

void CVEFVidCell::Render(CGameArea* area, CVidMode*) {
    if (!area || !m_cell || !Shown(*area)) return;
    if (m_directions >= 2) SetDirectionSequence(m_nDirection);

    CRect rect;
    CPoint reference;
    CalculateFXRect(rect, reference);
    if (rect.IsRectEmpty()) return;

    const bool second = (m_displayFlags & DISPLAY_SECOND_ANIMATION) && m_secondCell;
    const bool lit = !second && (m_sequenceFlags & SEQUENCE_LIT);
    const bool mirrored = (m_displayFlags & DISPLAY_MIRROR) && m_nDirection > 8;
    const bool flipped = (m_displayFlags & DISPLAY_MIRROR_UPDOWN) && PointsUp(m_nDirection);
    const int32_t z = DrawnHeight(m_nHeight);

    CPoint at = m_pos;
    int32_t shift = z;
    if (!second && !lit) {
        at.y -= z;
        shift = 0;
    }
    if (m_sequenceFlags & SEQUENCE_ADJUST_HEIGHT) at.y += area->GetHeightOffset(m_pos, m_nVertListType);
    int32_t left = mirrored ? at.x + reference.x - rect.Width() : at.x - reference.x;
    int32_t top = at.y - reference.y;
    if (flipped) {
        if (second || lit) {
            const int32_t oldY = reference.y;
            reference.y = rect.Height() - reference.y;
            top = at.y + oldY - z - rect.Height();
        } else {
            top = at.y + reference.y - rect.Height();
        }
        shift = -shift;
    }
    CZorbelin& view = area->GetView();
    if (!CRect::FromSize({left, top}, rect.Size()).Intersects(view.GetRenderedRect())) return;

    const uint32_t tint =
        lit || (m_displayFlags & DISPLAY_TINT) ? area->GetTintColor(at, m_nVertListType) : RGB_WHITE_TINT;
    uint32_t flags = m_displayFlags & ~(DISPLAY_MIRROR | DISPLAY_MIRROR_UPDOWN);
    if (mirrored) flags |= CZorbelin::MIRROR_FX;
    if (flipped) flags |= CZorbelin::MIRROR_FX_UPDOWN;

    const DrawStateScope state;
    if (lit) {
        const uint32_t grey = (m_lightIntensity & 0xFF) * 0x010101;
        if (!view.FXLockPrepForLighting(rect, at, reference, {m_lightWidth, m_lightHeight}, grey, tint, flags)) return;
    } else {
        flags |= CZorbelin::FXPREP_COPYFROMBACK;
        view.FXPrep(rect, flags, at, reference);
        if (!view.FXLock(rect, flags)) return;
    }
    if (ViewHost::Current().IsPausedGrey()) DrawColorTone(DrawTone::Grey);

    if (m_displayFlags & DISPLAY_TINT) m_cell->SetTintColor(tint);
    if (second) view.FXRender(m_secondCell.get(), reference.x, reference.y, flags, 0);
    if ((m_sequenceFlags & SEQUENCE_CUSTOM_PALETTE) && m_paletteBitmap.Demand()) {
        m_cell->SetPalette(m_paletteBitmap.GetColorTable(), m_paletteBitmap.GetColorCount());
    }
    view.FXRender(m_cell.get(), reference.x, reference.y - shift, flags, ALPHA_TRANSPARENCY);
    if (m_alphaCell) view.FXRenderAlpha(m_alphaCell.get(), reference.x, reference.y - shift, flags, ALPHA_TRANSPARENCY);
    if (!(m_sequenceFlags & SEQUENCE_OVER_WALLS)) {
        view.FXRenderClippingPolys(at.x, at.y, z, CRect::FromSize({left, top + z}, rect.Size()), false, flags);
    }
    view.FXUnlock(flags);
    view.FXBltFrom(rect, at.x, at.y, reference.x, reference.y, flags);
    DrawColorTone(DrawTone::None);
}
