// What the game draws into the menus' items: the party's portraits and health bars, the colour choices and the
// figure of a character, and the tooltips of the creatures in the world.
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "screens/character/create_char_screen.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "video/bitmap.h"
#include "video/cell.h"
#include "video/color.h"
#include "video/palette.h"
#include "video/vid_mode.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

// Bit 0 of "Health Bar Settings" takes the bars off the portraits.
constexpr uint8_t HEALTHBARS_HIDDEN = 0x01;
constexpr int HEALTHBAR_SETTING_BITS = 8;

constexpr uint32_t BAR_BACKGROUND = 0xA0000000;
constexpr uint32_t BAR_UNKNOWN = 0x808080;
// The shade of a colour gradient that stands for the whole of it.
constexpr int GRADIENT_MIDDLE = CVidPalette::RANGE_SIZE / 2;

// The figure's layers, from the back: body, helmet, shield and weapon.
constexpr uint8_t FIGURE_LAYERS[] = {CGameAnimationType::RANGE_BODY, CGameAnimationType::RANGE_HELMET,
                                     CGameAnimationType::RANGE_SHIELD, CGameAnimationType::RANGE_WEAPON};
constexpr const char* FIGURE_SUFFIX = "INV";

CVidMode* VideoMode() { return g_pTavoshMivrel->GetVideoMode(); }

CGameSprite* PortraitMember(const CZorGame& game, int portrait) {
    return FindObject<CGameSprite>(game.GetCharacterId(portrait));
}

uint32_t HealthColor(int hitPoints, int maximum) {
    const int percent = hitPoints * 100 / std::max(1, maximum);
    if (percent > 74) return 0x00C000;
    if (percent > 49) return 0x00E0E0;
    if (percent > 24) return 0x0080FF;
    return 0x0000E0;
}

// The part of the bar that `share` of `whole` fills: from the bottom when the bar stands upright, else from the left.
// A whole of 0 counts as 1, as on the portrait.
CRect FilledPart(const CRect& bar, int share, int whole) {
    whole = std::max(1, whole);
    share = std::clamp(share, 0, whole);
    if (bar.Height() > bar.Width()) return {bar.left, bar.bottom - bar.Height() * share / whole, bar.right, bar.bottom};
    return {bar.left, bar.top, bar.left + bar.Width() * share / whole, bar.bottom};
}

// A colour range's gradient as bands from its first shade at the top to its last at the bottom.
void DrawGradient(CVidMode& mode, const CRect& rect, int row, const CRect& clip) {
    const CVidBitmap& gradients = Game().GetRangeColorBitmap();
    for (int shade = 0; shade < CVidPalette::RANGE_SIZE; ++shade) {
        tagRGBQUAD color;
        if (!gradients.GetPixelColor(color, shade, row)) return;
        const int top = rect.top + rect.Height() * shade / CVidPalette::RANGE_SIZE;
        const int bottom = rect.top + rect.Height() * (shade + 1) / CVidPalette::RANGE_SIZE;
        mode.FillRect3d({rect.left, top, rect.right, bottom}, clip, WithAlpha(color.ToColor(), 255));
    }
}

// As many columns as make the cells nearest to square. The menus find the cell under the pointer by the same rule.
CSize PaletteGrid(const CRect& rect, int count) {
    if (count <= 0 || rect.Width() <= 0 || rect.Height() <= 0) return {};
    const double aspect = static_cast<double>(rect.Width()) / rect.Height();
    const int columns = std::clamp(static_cast<int>(std::lround(std::sqrt(count * aspect))), 1, count);
    return {columns, (count + columns - 1) / columns};
}

}  // namespace

// ---- The party's portraits

void CZorGame::RenderPortrait(int portrait, const CRect& rect, bool onWorldScreen) {
    CGameSprite* member = PortraitMember(*this, portrait);
    if (!member) return;
    // On the world screen the outline follows the figure's own marker.
    const bool markerColors = onWorldScreen;
    if (IsCampaignMode()) {
        member->RenderPortraitOVK(rect.TopLeft(), rect.Size(), false, false, markerColors, rect, true);
    } else {
        member->RenderPortrait(rect.TopLeft(), rect.Size(), false, false, markerColors, rect, true);
    }
}

void CZorGame::RenderHealthbar(int portrait, const CRect& rect) {
    const CGameSprite* member = PortraitMember(*this, portrait);
    CVidMode* mode = VideoMode();
    if (!member || !mode || (m_options->m_nHealthBarSettings & HEALTHBARS_HIDDEN) != 0 || rect.IsRectEmpty()) return;
    mode->FillRect3d(rect, rect, BAR_BACKGROUND);
    if (member->SuppressHitPointsDisplay()) {
        mode->FillRect3d(rect, rect, WithAlpha(BAR_UNKNOWN, 255));
        return;
    }
    const int hitPoints = member->m_baseStats.m_hitPoints;
    const int maximum = static_cast<int16_t>(member->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS));
    if (hitPoints <= 0) return;
    mode->FillRect3d(FilledPart(rect, hitPoints, maximum), rect, WithAlpha(HealthColor(hitPoints, maximum), 255));
}

uint8_t CZorGame::ToggleHealthbar(int32_t bit) {
    uint8_t& settings = m_options->m_nHealthBarSettings;
    const uint8_t before = settings;
    if (bit >= 0 && bit < HEALTHBAR_SETTING_BITS) settings ^= static_cast<uint8_t>(1u << bit);
    return before;
}

// Portraits are drawn afresh from their creatures in every frame, so nothing is kept that could go stale.
void CZorGame::UpdatePortrait(int16_t, uint32_t) {}

// A slot that holds a character shows its portrait in the next frame; there is no separate switch to keep.
void CZorGame::EnablePortrait(int16_t, bool) {}

// ---- Colours and the figure of a character

CGameSprite* CZorGame::GetEditedCharacter() const {
    CScreenCreateChar* creation = g_pTavoshMivrel->GetEngineCreateChar();
    if (creation && g_pTavoshMivrel->IsActive(Screen::CreateChar))
        return FindObject<CGameSprite>(creation->m_nCharacterId);
    CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine();
    return screen ? FindObject<CGameSprite>(GetCharacterId(screen->GetSelectedCharacter())) : nullptr;
}

int32_t CZorGame::GetPaletteSize(int32_t kind) const { return CGameSprite::GetColorCount(kind); }

void CZorGame::RenderPalette(const CRect& rect, int palette) {
    const std::span<const int32_t> colors = CGameSprite::GetColorArray(palette);
    const CSize grid = PaletteGrid(rect, static_cast<int>(colors.size()));
    CVidMode* mode = VideoMode();
    if (!mode || grid.cx == 0) return;
    for (int i = 0; i < static_cast<int>(colors.size()); ++i) {
        const int column = i % grid.cx, row = i / grid.cx;
        const CRect cell{rect.left + rect.Width() * column / grid.cx, rect.top + rect.Height() * row / grid.cy,
                         rect.left + rect.Width() * (column + 1) / grid.cx,
                         rect.top + rect.Height() * (row + 1) / grid.cy};
        DrawGradient(*mode, cell, colors[i], rect);
    }
}

void CZorGame::RenderColorDisplay(const CRect& rect, int which, bool pressed) {
    const CGameSprite* character = GetEditedCharacter();
    CVidMode* mode = VideoMode();
    if (!character || !mode || which < 0 || which >= static_cast<int>(character->m_baseStats.m_colors.size())) return;
    // A pressed chip sinks by a pixel.
    const CRect chip = pressed ? CRect{rect.left + 1, rect.top + 1, rect.right, rect.bottom} : rect;
    DrawGradient(*mode, chip, character->m_baseStats.m_colors[which], rect);
}

void CZorGame::RenderAppearance(int id, const CRect& rect) {
    const CGameSprite* character = FindObject<CGameSprite>(id);
    if (!character || !character->m_animation) return;
    const CGameAnimationType& look = *character->m_animation.Get();
    // The first layer, the body, stands in the middle of the item; what it wears and holds is drawn about the same
    // point, where the pictures of the layers put their own centres.
    std::optional<CPoint> feet;
    for (uint8_t layer : FIGURE_LAYERS) {
        const CString name = look.GetAnimationResRef(layer);
        if (name.IsEmpty()) continue;
        CVidCell cell(CResRef(name + FIGURE_SUFFIX));
        CSize size;
        CPoint centre;
        if (!cell.GetCurrentFrameSize(size) || !cell.GetCurrentCenterPoint(centre)) continue;
        if (const CVidPalette* palette = look.GetAnimationPalette(layer)) cell.SetPalette(*palette);
        if (!feet) feet = rect.CenterPoint() - CPoint{size.cx / 2, size.cy / 2} + centre;
        cell.Render(feet->x, feet->y, rect);
    }
}

// ---- Tooltips of creatures in the world

void CZorGame::RenderCharacterTooltip(int32_t characterId, const CString& text) {
    CGameSprite* creature = FindObject<CGameSprite>(characterId);
    if (!creature || text.IsEmpty() || !g_pTavoshMivrel->IsActive(Screen::World) || !creature->GetArea() ||
        creature->GetArea() != GetVisibleArea())
        return;
    creature->RenderOverheadText(text);
}

void CZorGame::ShowCreatureTooltips(bool shown) { m_presentation.creatureTooltips = shown; }

void CZorGame::RenderCreatureTooltips() {
    CGameArea* area = GetVisibleArea();
    if (!std::exchange(m_presentation.creatureTooltips, false) || !area) return;
    const CZorbelin& view = area->GetView();
    const CRect shown = CRect::FromSize(view.m_ptViewPos, view.m_rectView.Size());
    for (int32_t id : area->m_lVertical[CGameObject::LIST_FRONT]) {
        CGameSprite* creature = FindObject<CGameSprite>(id);
        if (!creature || creature->m_nVisibleTimer <= 0 || creature->IsDead() || !shown.PtInRect(creature->GetPos()))
            continue;
        const CString text = creature->GetCharacterToolTip();
        if (!text.IsEmpty()) creature->RenderOverheadText(text);
    }
}

CVidCell& CZorGame::GetArrowCell() {
    if (!m_arrowCell) m_arrowCell = std::make_unique<CVidCell>(CZorCursor::ARROWS);
    return *m_arrowCell;
}
