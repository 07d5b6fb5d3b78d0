#include "world/objects/floating_text.h"

#include <algorithm>
#include <utility>

#include "app/tavosh_mivrel.h"
#include "screens/view/zorbelin.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/objects/placing.h"
#include "world/rules/game_options.h"

namespace {

constexpr int FADED_GREY = 100;
constexpr int32_t ENGINE_MODE_WITH_SHADOW = 2;
constexpr int32_t DISMISSED_TICKS = 2;

enum Alignment { ALIGN_START, ALIGN_END, ALIGN_CENTER };

// An area's script holder has a position, but not one that means anything.
bool CanBeFollowed(const CGameObject* object) { return object && object->GetObjectType() != CGameObject::TYPE_AREA_AI; }

}  // namespace

CGameText* CGameText::Create(CGameArea& area, const Words& words, const CGameObject* follow, bool screenText,
                             uint32_t color) {
    CGameText* text = PlaceObject(std::make_unique<CGameText>(), area, words.point, words.lift, LIST_FLIGHT);
    if (!text) return nullptr;
    text->m_nAttachedId = follow ? follow->GetId() : NO_OBJECT;
    text->m_bScreenText = screenText;
    text->m_nColor = color;
    text->SetText(words);
    if (text->IsScreenText()) s_nActiveTriggerTextID = text->GetId();
    return text;
}

CGameText::CGameText() { m_font.SetResRef(IsCampaignMode() ? "BOOKMANI" : "FLOATTXT"); }

// The newest screen message may end before a newer one comes.
CGameText::~CGameText() {
    if (IsScreenText() && s_nActiveTriggerTextID == m_nId) s_nActiveTriggerTextID = NO_OBJECT;
}

bool CGameText::IsScreenText() const { return m_bScreenText && IsCampaignMode(); }

void CGameText::SetText(const Words& words) {
    m_font.SetZoom(Options().m_nFontZoom);
    m_font.SetColor(RGB_WHITE);
    m_text = words.text;
    const int64_t lines = m_font.GetStringHeight(m_text, m_nWrapWidth, true) / m_font.GetFontHeight();
    m_nTicksLeft = words.fixedTime
                       ? words.ticks
                       : static_cast<int32_t>(std::clamp<int64_t>(words.ticks * (lines + 1), -1, INT32_MAX));
    m_nFadeTicks = words.fadeTicks;
    m_nHeight = words.lift;

    const CGameObject* followed = FindObject(m_nAttachedId);
    MoveOver(CanBeFollowed(followed) && followed->GetArea() == m_pArea ? followed->GetPos() : words.point);
}

void CGameText::MoveOver(CPoint anchor) {
    m_pos = anchor;
    if (m_nHeight == 0) return;
    m_pos.y -=
        m_font.GetStringHeight(m_text, m_nWrapWidth) * m_font.GetFontHeight() / m_nHeight + m_font.GetFontHeight();
}

void CGameText::ShortenTo(int32_t ticks) { m_nTicksLeft = std::min(m_nTicksLeft, ticks); }

void CGameText::AIUpdate() {
    const CGameObject* followed = FindObject(m_nAttachedId);
    if (m_nTicksLeft == 0 || (IsScreenText() && s_nActiveTriggerTextID != m_nId) ||
        (m_nAttachedId != NO_OBJECT && !followed)) {
        return RemoveFromArea();
    }
    if (m_nTicksLeft > 0 && --m_nTicksLeft < m_nFadeTicks) {
        const int grey = m_nTicksLeft * (255 - FADED_GREY) / m_nFadeTicks + FADED_GREY;
        m_font.SetColor(MakeColor(grey, grey, grey));
    }
    if (CanBeFollowed(followed)) MoveOver(followed->GetPos());
}

void CGameText::Render(CGameArea*, CVidMode* mode) {
    if (!m_pArea) return;
    if (mode) return m_pArea->m_lOverlayObjects.push_back(m_nId);
    if (m_text.IsEmpty() || g_pTavoshMivrel->IsActive(Screen::Map)) return;

    if (auto* speaker = IsCampaignMode() ? FindObject<CGameSprite>(m_nAttachedId) : nullptr) {
        if (g_pTavoshMivrel->GetVideoMode()->IsFadedIn()) speaker->RenderOverheadText(m_text);
    } else if (m_pArea->GetView().m_fZoom <= CZorbelin::MAXZOOM_OUT) {
        DrawText();
    }
}

// The text is centred in a square as wide as itself.
void CGameText::DrawText() {
    const CZorbelin& view = m_pArea->GetView();
    const CRect shown = CRect::FromSize(view.m_ptViewPos, view.m_rectView.Size());
    const auto unzoomed = [&](int32_t length) { return static_cast<int32_t>(length / view.m_fZoom); };

    int32_t side = std::min(m_font.GetStringLength(m_text, m_nWrapWidth, true) + 1, shown.Width());
    if (IsScreenText()) {
        // Zooming must not wrap the message anew; only another window does.
        const CSize window = CVidMode::GetScreenRect().Size();
        if (std::exchange(m_windowSize, window) != window) m_nScreenWidth = unzoomed(side);
        side = m_nScreenWidth;
        m_pos = shown.CenterPoint();
    }
    CRect box =
        CRect::FromSize({IsScreenText() ? m_pos.x : m_pos.x - side / 2, m_pos.y - side / 2 - m_nHeight}, {side, side});
    if (!box.Intersects(shown) || !shown.PtInRect(m_pos)) return;

    Alignment alignment = ALIGN_CENTER;
    if (!IsScreenText() && (box.left < 0 || box.right > view.m_nAreaWidth)) {
        alignment = box.left < 0 ? ALIGN_START : ALIGN_END;
        box.OffsetRect(box.left < 0 ? -box.left : view.m_nAreaWidth - box.right, 0);
    }

    box = box + (view.m_rectView.TopLeft() - view.m_ptViewPos);
    box = {unzoomed(box.left), unzoomed(box.top), unzoomed(box.right), unzoomed(box.bottom)};
    if (IsScreenText()) box = {box.left - side / 2, box.top, box.left - side / 2 + side, box.bottom};
    if (IsCampaignMode()) m_font.SetColor(m_nColor);

    const bool shadow = g_engineMode == ENGINE_MODE_WITH_SHADOW;
    m_font.RenderTextWrap(m_text, box.left, box.top, box.Width(), box.Height(), box, alignment, ALIGN_CENTER, shadow,
                          true, 255, !shadow);
}

void CGameArea::ClearInfoText() {
    for (const int32_t id : m_lVertical[CGameObject::LIST_FLIGHT]) {
        if (CGameText* text = CGameText::Find(id)) text->ShortenTo(DISMISSED_TICKS);
    }
}
