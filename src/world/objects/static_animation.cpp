#include "world/objects/static_animation.h"

#include "foundation/engine_settings.h"
#include "screens/view/view_host.h"
#include "screens/view/zorbelin.h"
#include "video/draw.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/objects/placing.h"
#include "world/rules/game_options.h"

namespace {

using Record = CGameStatic::Record;

constexpr uint8_t ALWAYS = 100;

uint8_t ListOf(const Record& record) {
    if (IsCampaignMode()) return CGameObject::LIST_FRONT;
    const bool flying = record.flags & Record::FLAG_FLYING;
    if (record.flags & Record::FLAG_BACKGROUND) return flying ? CGameObject::LIST_UNDER : CGameObject::LIST_BACK;
    return flying ? CGameObject::LIST_FLIGHT : CGameObject::LIST_FRONT;
}

uint32_t RenderFlagsOf(const Record& record) {
    const bool blended = record.flags & Record::FLAG_BLENDED;
    uint32_t flags = RENDER_NEAREST;
    if (record.flags & Record::FLAG_MIRRORED) flags |= RENDER_MIRROR;
    if (blended) flags |= RENDER_BLEND_BRIGHTEST;
    if (record.translucency != 0) return flags | RENDER_TRANSLUCENT | RENDER_COPY_FROM_BACK;
    return flags | (blended ? RENDER_COPY_FROM_BACK : RENDER_COLOR_KEY);
}

}  // namespace

// It is sorted by the point on the ground under it, and drawn `height` above that.
CGameStatic* CGameStatic::Create(CGameArea& area, const Record& record) {
    const CPoint foot = {record.position.x, record.position.y + record.height};
    CGameStatic* built =
        PlaceObject(std::make_unique<CGameStatic>(record), area, foot, record.height, ListOf(record), record.name);
    if (!built) return nullptr;

    built->m_bStarted = built->DrawsLots() || IsCampaignMode();
    switch (built->GetSource()) {
        case Source::Cell: built->LoadCells(); break;
        case Source::Movie: built->LoadMovie(); break;
        case Source::Texture: built->m_pTexture.SetResRef(record.image); break;
    }
    return built;
}

CGameStatic::CGameStatic(const Record& record)
    : AreaFixture(TYPE_STATIC),
      m_record(record),
      m_pCell(IsCampaignMode() && Has(Record::FLAG_BACKGROUND) ? std::make_unique<CVidCellFade>()
                                                               : std::make_unique<CVidCell>()) {
    if (m_record.loopChance == 0) m_record.loopChance = ALWAYS;
    m_drawSize = {m_record.drawWidth, m_record.drawHeight};
}

CGameStatic::Source CGameStatic::GetSource() const {
    if (Has(Record::FLAG_MOVIE) && !IsCampaignMode()) return Source::Movie;
    return Has(Record::FLAG_TEXTURE) ? Source::Texture : Source::Cell;
}

void CGameStatic::LoadMovie() {
    m_pMovie.SetResRef(m_record.image);
    if (!m_pMovie.Demand()) return;
    CResWebm& movie = *m_pMovie.GetRes();
    if (Has(Record::FLAG_FAST_MOVIE)) m_nAISpeed = AI_SPEED_HASTED;
    movie.SetLooping(true);
    movie.Update();
    movie.SetTransparent(Has(Record::FLAG_LIT)       ? CResWebm::ALPHA_BLENDED
                         : Has(Record::FLAG_BLENDED) ? CResWebm::ALPHA_ADDED
                                                     : CResWebm::OPAQUE_MOVIE);
    if (const CSize size = movie.GetSize(); Has(Record::FLAG_ALL_SEQUENCES) && size.cx > 0 && size.cy > 0) {
        movie.SetTiling(m_record.sequence / 100.0f / size.cx, m_record.frame / 100.0f / size.cy);
    }
}

void CGameStatic::LoadCells() {
    CVidCell& cell = *m_pCell;
    cell.SetResRef(m_record.image);
    if (auto* fading = dynamic_cast<CVidCellFade*>(&cell)) fading->ComputeTransparencyTable();
    cell.SequenceSet(m_record.sequence);
    if (!Has(Record::FLAG_FIRST_FRAME)) {
        const int frames = m_record.startFrameRange != 0
                               ? m_record.startFrameRange
                               : static_cast<uint8_t>(cell.GetSequenceLength(m_record.sequence));
        cell.FrameSet(CUtil::UtilRandInt(frames));
    }
    for (int sequence = 1; Has(Record::FLAG_ALL_SEQUENCES) && sequence < cell.GetNumberSequences(); ++sequence) {
        m_extraCells.emplace_back(cell).SequenceSet(sequence);
    }
    // In engine mode 3 the flag also marks a member of a group, which has no palette to name.
    if (Has(Record::FLAG_OWN_PALETTE) && m_record.palette.IsValid()) {
        m_bCustomPalette = true;
        m_paletteBitmap.SetResRef(m_record.palette);
        ApplyPalette();
    }
}

// A bitmap that cannot be had gives no colours, and the cells keep their own.
void CGameStatic::ApplyPalette() {
    const bool custom = m_bCustomPalette && m_paletteBitmap.Demand();
    const tagRGBQUAD* colors = custom ? m_paletteBitmap.GetColorTable() : nullptr;
    const int count = custom ? m_paletteBitmap.GetColorCount() : 0;
    m_pCell->SetPalette(colors, count);
    for (CVidCell& cell : m_extraCells) cell.SetPalette(colors, count);
}

void CGameStatic::SetPalette(const CResRef& bitmap) {
    SetFlag(Record::FLAG_OWN_PALETTE, bitmap.IsValid());
    m_bCustomPalette = bitmap.IsValid();
    if (bitmap.IsValid()) {
        m_record.palette = bitmap;
        m_paletteBitmap.SetResRef(bitmap);
    }
    ApplyPalette();
}

void CGameStatic::SetSequence(int16_t sequence) {
    m_record.sequence = sequence;
    m_pCell->SequenceSet(sequence);
}

void CGameStatic::Lead(CGameStatic& follower) {
    follower.m_bFollower = true;
    follower.m_pCell->FrameSet(m_pCell->m_nCurrentFrame);
    m_followerIds.push_back(follower.GetId());
}

void CGameStatic::MarshalInto(AreaContents& file) { file.statics.push_back(m_record); }

// ---- Running

bool CGameStatic::IsShown() const {
    const bool sparing = Options().m_bVeryLowPerformance || Game().m_presentation.automated.veryLowPerformance;
    return Has(Record::FLAG_SHOWN) && (!sparing || Has(Record::FLAG_ESSENTIAL)) &&
           Game().m_worldTime.IsScheduledNow(ScheduleFromFile(m_record.schedule));
}

// Whether it starts now. Each static has its own tick in the period.
bool CGameStatic::DrawsLots() {
    const uint32_t period = m_record.skipSeconds * TICKS_PER_SECOND;
    return (period == 0 || GameTime() % period == m_nId % period) && CUtil::UtilRandInt(ALWAYS) < m_record.loopChance;
}

bool CGameStatic::DoAIUpdate(bool active, uint32_t counter) {
    return CGameObject::DoAIUpdate(active, counter) && !m_bFollower && IsShown();
}

void CGameStatic::AIUpdate() {
    const TimeStopState& timeStop = Game().m_timeStop;
    if ((timeStop.IsActive() && timeStop.casterId != m_nId) || m_bFollower || Has(Record::FLAG_FROZEN)) return;
    if (GetSource() == Source::Movie && m_bStarted && m_pMovie.GetRes() &&
        GetPictureRect().Intersects(m_pArea->GetView().GetRenderedRect())) {
        m_pMovie.GetRes()->Update();
    }
    if (GetSource() != Source::Cell) return;

    if (m_bStarted && !m_pCell->IsEndOfSequence()) {
        m_pCell->FrameAdvance();
        for (CVidCell& cell : m_extraCells) cell.FrameAdvance();
        for (const int32_t id : m_followerIds) {
            if (auto* follower = FindObject<CGameStatic>(id)) follower->m_pCell->FrameSet(m_pCell->m_nCurrentFrame);
        }
    } else if (DrawsLots()) {
        m_bStarted = true;
        m_pCell->FrameSet(0);
        for (CVidCell& cell : m_extraCells) cell.FrameSet(0);
    }
}

// ---- Drawing

CRect CGameStatic::GetPictureRect() const { return CRect::FromSize(m_pos, m_drawSize); }

void CGameStatic::Render(CGameArea*, CVidMode*) {
    if (!m_pArea || !m_bStarted || !IsShown()) return;
    const DrawStateScope state;
    if (GetSource() != Source::Cell) {
        if (!GetPictureRect().Intersects(m_pArea->GetView().GetRenderedRect())) return;
        return GetSource() == Source::Movie ? RenderWebm() : RenderPVR();
    }

    if (!m_pArea->GetVisibility().IsExplored(m_record.position)) return;
    if (ViewHost::Current().IsPausedGrey()) DrawColorTone(DrawTone::Grey);
    if (!RenderBam(*m_pCell)) return;
    for (CVidCell& cell : m_extraCells) {
        if (!RenderBam(cell)) return;
    }
}

// False when the effect surface cannot be had.
bool CGameStatic::RenderBam(CVidCell& cell) const {
    CZorbelin& view = m_pArea->GetView();
    const CPoint at = m_record.position;
    CPoint center;
    CSize size;
    if (!cell.GetCurrentCenterPoint(center) || !cell.GetCurrentFrameSize(size)) return true;
    const CRect frame = CRect::FromSize(
        {Has(Record::FLAG_MIRRORED) ? at.x + center.x - size.cx : at.x - center.x, at.y - center.y}, size);
    if (!frame.Intersects(view.GetRenderedRect())) return true;

    std::optional<uint32_t> tint;
    if (IsCampaignMode() && view.m_rgbFlashTint != RGB_WHITE) {
        tint = view.m_rgbFlashTint;
    } else if (Has(Record::FLAG_LIT)) {
        tint = m_pArea->GetTintColor(IsCampaignMode() ? m_pos : at, m_nVertListType);
    }
    cell.SetTintColor(tint.value_or(RGB_WHITE));

    const uint32_t flags = RenderFlagsOf(m_record) | (tint ? RENDER_TINT | RENDER_GLOBAL_TINT : 0);
    const CRect surface = CRect::FromSize({}, size);
    view.FXPrep(surface, flags, at, center);
    if (!view.FXLock(surface, flags)) return false;
    view.FXRender(&cell, center.x, center.y, flags, static_cast<uint8_t>(m_record.translucency));
    if (!Has(Record::FLAG_OVER_WALLS)) {
        view.FXRenderClippingPolys(m_pos.x, m_pos.y + m_nHeight, -m_nHeight, frame + CPoint{0, m_nHeight}, false,
                                   flags);
    }
    view.FXUnlock(flags);
    view.FXBltFrom(surface, at.x, at.y, center.x, center.y, flags);
    return true;
}

void CGameStatic::RenderPVR() const {
    if (!m_pTexture.Demand()) return;
    const CZorbelin& view = m_pArea->GetView();
    const CSize size = GetPictureRect().Size();
    DrawBindTexture(m_pTexture.GetRes()->GetTexture());
    DrawColor(OPAQUE_WHITE);
    DrawAlphaBlending();
    DrawQuad(CRect::FromSize(view.WorldToRendered(m_pos), size), CRect::FromSize({}, size), size, view.m_rectView);
}

void CGameStatic::RenderWebm() const {
    CResWebm* movie = m_pMovie.GetRes();
    if (!movie) return;
    const ViewHost& host = ViewHost::Current();
    movie->SetGreyscale(host.World().timeStopGrey || host.IsPausedGrey());
    movie->SetRenderRect(CRect::FromSize(m_pArea->GetView().WorldToRendered(m_pos), GetPictureRect().Size()));
    movie->Render();
}
