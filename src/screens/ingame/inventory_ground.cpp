// The ground at a party member's feet, a page of it at a time, and the weight that the member carries.
//
// The piles are looked up once per portrait after each reset; leaving the screen has every player close the gaps that
// the swaps left in them.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/messages/item_messages.h"
#include "screens/ingame/inventory_screen.h"
#include "video/cell.h"
#include "video/render_flags.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr uint32_t STRREF_PILE_LOCKED = 0xF00000 + 1037;
constexpr uint32_t STRREF_PILE_TRAP_KNOWN = 0xF00000 + 1038;
constexpr uint32_t STRREF_PILE_TRAPPED = 0xF00000 + 1039;
constexpr int16_t NEW_SLOT = 0x7FFF;

// The background of the weight: frame 0, or frame 1 when the pack is full.
constexpr const char* CELL_BACKGROUND = "CONTBACK";
// The digits 0 to 9, then what follows a number: light, heavy, and more than may be carried.
constexpr const char* CELL_DIGITS = "NUMBER";
constexpr const char* CELL_DIGITS_HEAVY = "NUMBER2";
constexpr const char* CELL_DIGITS_OVERLOADED = "NUMBER3";
constexpr int FRAME_AFTER_NUMBER = 10;
// Up to this share of the capacity the load is light.
constexpr int32_t LIGHT_PERCENT = 80;
constexpr int BORDER = 2;

int32_t PageSize() { return Rules().GetInventorySlotTotalCountFromType(SLOT_GROUND); }

CSize FrameSize(const CVidCell& cell, int frame) {
    CSize size;
    cell.GetFrameSize(0, frame, size);
    return size;
}

void DrawFrame(CVidCell& cell, int frame, int x, int y, const CRect& clip) {
    cell.FrameSet(frame);
    cell.Render(x, y, clip);
}

}  // namespace

void CScreenInventory::ResetGroundPile() {
    m_nGroundPageStart = 0;
    m_groundPilesFetched.fill(false);
}

int32_t CScreenInventory::FetchGroundPile(int16_t portrait, bool force) {
    // The pile lies under the shown character; the portrait only names the entry of the cache.
    const CGameSprite* character = GetShownCharacter();
    if (!character || !character->GetArea() || portrait < 0 || portrait >= static_cast<int16_t>(m_groundPiles.size()))
        return NO_OBJECT;
    if (!force && character->m_baseStats.m_hitPoints <= 0) return NO_OBJECT;
    if (m_groundPilesFetched[portrait]) return m_groundPiles[portrait];

    int32_t pile = Game().GetGroundPile(character->GetId());
    const auto* container = FindObject<CGameContainer>(pile);
    if (!container) {
        pile = NO_OBJECT;
    } else if (container->IsLocked()) {
        SetErrorString(STRREF_PILE_LOCKED);
        pile = NO_OBJECT;
    } else if (container->IsTrapped()) {
        SetErrorString(container->HasKnownTrap() ? STRREF_PILE_TRAP_KNOWN : STRREF_PILE_TRAPPED);
        pile = NO_OBJECT;
    }
    m_groundPiles[portrait] = pile;
    m_groundPilesFetched[portrait] = true;
    return pile;
}

int32_t CScreenInventory::GetCurrentGroundPage() const {
    const int32_t size = PageSize();
    return size > 0 ? m_nGroundPageStart / size : 0;
}

// A pile of exactly one page has a page 1, which is empty: that is where items are dropped.
int32_t CScreenInventory::GetMaxGroundPage() {
    const int32_t pile = FetchGroundPile(GetShownPortrait(), false);
    const int32_t size = PageSize();
    if (pile == NO_OBJECT || size <= 0) return 0;
    return Game().GetNumGroundSlots(pile) / size;
}

void CScreenInventory::OnGroundPage(int32_t step) {
    const int32_t pile = FetchGroundPile(GetShownPortrait(), false);
    if (pile == NO_OBJECT) return;
    const int64_t start = int64_t{m_nGroundPageStart} + int64_t{step} * PageSize();
    if (Game().GetNumGroundSlots(pile) >= start) m_nGroundPageStart = static_cast<int32_t>(std::max<int64_t>(start, 0));
    RefreshShown();
}

void CScreenInventory::FlushGroundPiles() {
    for (size_t portrait = 0; portrait < m_groundPiles.size(); ++portrait) {
        if (!m_groundPilesFetched[portrait] || m_groundPiles[portrait] == NO_OBJECT) continue;
        const int32_t pile = m_groundPiles[portrait];
        PostMessage(CMessageContainerAddItem({}, NEW_SLOT, true, pile, pile));
        m_groundPilesFetched[portrait] = false;
    }
}

void CScreenInventory::RenderEncumbrance(CPoint origin, const CRect& rect) {
    const CGameSprite* character = GetShownCharacter();
    if (!character) return;
    const int32_t weight = static_cast<int32_t>(character->GetCarriedWeight());
    const int32_t capacity = character->GetMaxEncumbrance();
    int32_t used = 0;
    int32_t total = 0;
    character->GetNumInventoryPersonalSlots(used, total);

    const bool campaign = IsCampaignMode();
    CVidCell background(CELL_BACKGROUND);
    background.SequenceSet(0);
    background.FrameSet(total > 0 && used >= total && !campaign ? 1 : 0);
    CSize size;
    background.GetCurrentFrameSize(size);
    if (campaign) size = {size.cx / 4, size.cy / 4};
    const int x = origin.x + (rect.Width() > size.cx ? (rect.Width() - size.cx) >> 1 : 0);
    const int y = origin.y + (rect.Height() > size.cy ? (rect.Height() - size.cy) >> 1 : 0);
    const CRect cellRect{x, y, x + size.cx, y + size.cy};
    background.Render3d(x, y, cellRect, cellRect, campaign ? RENDER_SCALED : 0);

    const char* digits = CELL_DIGITS;
    if (capacity >= 1 && weight > capacity * LIGHT_PERCENT / 100)
        digits = weight > capacity ? CELL_DIGITS_OVERLOADED : CELL_DIGITS_HEAVY;
    CVidCell weightCell(digits);
    weightCell.SequenceSet(0);
    const CSize after = FrameSize(weightCell, FRAME_AFTER_NUMBER);

    // The weight from the top left corner.
    int at = origin.x + BORDER;
    const CString carried = FormatString("%d", weight);
    for (const char digit : carried.View()) {
        if (digit < '0' || digit > '9') continue;
        DrawFrame(weightCell, digit - '0', at, origin.y + BORDER, rect);
        at += FrameSize(weightCell, digit - '0').cx;
    }
    DrawFrame(weightCell, FRAME_AFTER_NUMBER, at, origin.y + BORDER, rect);

    // The capacity into the bottom right corner, from its last digit back.
    CVidCell capacityCell(CELL_DIGITS);
    capacityCell.SequenceSet(0);
    const int right = origin.x + rect.Width() - BORDER;
    const int bottom = origin.y + rect.Height() - BORDER - after.cy;
    DrawFrame(capacityCell, FRAME_AFTER_NUMBER, right - after.cx, bottom, rect);
    at = right - after.cx;
    const CString text = FormatString("%d", capacity);
    for (auto digit = text.View().rbegin(); digit != text.View().rend(); ++digit) {
        if (*digit < '0' || *digit > '9') continue;
        at -= FrameSize(capacityCell, *digit - '0').cx;
        DrawFrame(capacityCell, *digit - '0', at, bottom, rect);
    }
}
