// A container that is only a heap of items: its pictures, its decay, and how an area finds and moves such heaps.
#include <ranges>

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "net/host/host_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/store_messages.h"
#include "net/transport/network.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "video/draw.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/list_walks.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/store.h"
#include "world/script/ai_util.h"
#include "world/script/group.h"

namespace {

constexpr size_t MAX_PICTURES = 3;
constexpr int OUTLINE_MARGIN = 6;

// Here a container counts as lying under any point that sees it from near by.
constexpr const char* LOOSE_PILES_AREA = "AR6300";
constexpr int32_t LOOSE_PILE_RANGE = 150;

bool IsCritical(const CItem& item) { return (item.GetFlagsFile() & ItemHeader::FLAG_CRITICAL) != 0; }

std::vector<std::unique_ptr<CItem>> CriticalItemsOf(CStore& store) {
    std::vector<std::unique_ptr<CItem>> items;
    for (int entry = 0, count = store.GetNumEntries(); entry < count; ++entry) {
        auto item = std::make_unique<CItem>();
        if (store.GetItem(entry, *item) && IsCritical(*item)) items.push_back(std::move(item));
        // Looking at an expired entry can drop it, which renumbers the others.
        if (store.GetNumEntries() != count) return CriticalItemsOf(store);
    }
    return items;
}

// Those of the back list that hold something.
std::vector<CGameContainer*> PilesOf(const CGameArea& area) {
    std::vector<CGameContainer*> piles;
    WalkAll(area.m_lVertical[CGameObject::LIST_BACK], [&](CGameObject& object) {
        auto* container = ObjectAs<CGameContainer>(&object);
        if (container && container->IsPile() && container->GetNumTrueItems() > 0) piles.push_back(container);
    });
    return piles;
}

CGameContainer* FindLast(const auto& ids, auto matches) {
    for (const int32_t id : Reversed(ids)) {
        if (auto* container = FindObject<CGameContainer>(id); container && matches(*container)) return container;
    }
    return nullptr;
}

void MoveTo(SAreaFileWrapper& pile, CPoint target) {
    CAreaFileContainer& record = pile.record;
    const CPoint shift = target - CPoint(record.position);
    for (CAreaPoint* point : {&record.position, &record.trap.launchPoint, &record.bounds.first, &record.bounds.last})
        *point = CAreaPoint::From(CPoint(*point) + shift);
    for (CPoint& vertex : pile.outline) vertex = vertex + shift;
}

}  // namespace

// ---- Pictures

void CGameContainer::RefreshRenderPile() {
    if (!IsPile()) return;
    m_pictures.clear();
    for (const auto& item : m_items) {
        if (!item || m_pictures.size() == MAX_PICTURES) continue;
        if (CVidCell picture(item->GetGroundIcon()); picture.GetRes()) m_pictures.push_back(std::move(picture));
    }
    CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine();
    if (auto* selected =
            screen ? FindObject<CGameSprite>(Game().GetCharacterId(screen->GetSelectedCharacter())) : nullptr)
        selected->UpdateLuaStats();
}

void CGameContainer::RenderPile() {
    const CVisibilityMap& fog = m_pArea->GetVisibility();
    if (m_pictures.empty() || !fog.IsExplored(m_pos)) return;

    // Around their common centre.
    CRect extent;
    for (const CVidCell& picture : m_pictures) {
        CPoint center;
        CSize size;
        if (!picture.GetCurrentCenterPoint(center) || !picture.GetCurrentFrameSize(size)) continue;
        extent = {std::min(extent.left, -center.x), std::min(extent.top, -center.y),
                  std::max(extent.right, size.cx - center.x), std::max(extent.bottom, size.cy - center.y)};
    }
    const bool outlined = Options().m_bSpriteOutlines;
    const int margin = outlined ? OUTLINE_MARGIN : 0;
    const CPoint center = CPoint{margin, margin} - extent.TopLeft();
    const CRect surface = {0, 0, extent.Width() + 2 * margin, extent.Height() + 2 * margin};
    const CPoint at = m_pos + CPoint{0, m_pArea->GetHeightOffset(m_pos, m_nVertListType)};
    CZorbelin& view = m_pArea->GetView();
    if (!(surface + (at - center)).Intersects(view.GetRenderedRect())) return;

    const bool held = WorldScreen().HighlightEnabled();
    uint32_t tint = m_pArea->GetTintColor(m_pos, m_nVertListType);
    if (!fog.IsVisible(m_pos)) tint = tint >> 1 & 0x7F7F7F;
    if (IsCampaignMode() && (held || IsUnderPointer())) tint = COLOR_PLAIN;
    const bool lit =
        held || (IsUnderPointer() && Game().m_pointer.mode == PointerMode::Normal && Game().GetGroup().GetCount() > 0);

    constexpr uint32_t FLAGS = RENDER_COLOR_KEY | RENDER_GLOBAL_TINT | RENDER_TINT;
    view.FXPrep(surface, FLAGS, at, center);
    if (!view.FXLock(surface, FLAGS)) return;
    for (CVidCell& picture : Reversed(m_pictures)) {
        picture.SetTintColor(tint);
        picture.m_bOutline = lit;
        view.FXRender(&picture, center.x, center.y, FLAGS, 0);
    }
    view.FXRenderClippingPolys(m_pos.x, m_pos.y, 0, surface + (at - center), false, FLAGS);
    view.FXUnlock(FLAGS);

    const DrawStateScope state;
    if (outlined) DrawColorTone(DrawTone::Outline);
    const int inset = outlined ? 4 : 0;
    view.FXBltFromClipped(surface, at.x, at.y, center.x, center.y, FLAGS,
                          {inset, inset, surface.right - inset, surface.bottom - inset});
}

// ---- Decay

bool CGameContainer::CompressTime(uint32_t ticks) {
    m_bNewPile = false;
    TrappedObject::CompressTime(ticks);
    if (ticks <= CTimerWorld::TIMESCALE_MSEC_PER_DAY || !IsPile() || HasFlag(FLAG_NEVER_DECAYS)) return true;

    std::vector<std::unique_ptr<CItem>> saved;
    std::erase_if(m_items, [&](const auto& item) {
        if (item && item->GetItemType() == ITEM_BAG && !EmptyBag(item->GetResRef(), saved)) return false;
        return !item || !IsCritical(*item);
    });
    m_bDecayed = m_items.empty() && saved.empty();
    for (auto& item : saved) PlaceItemInBlankSlot(std::move(item), false, NEW_SLOT, true);
    RefreshRenderPile();
    return !m_bDecayed;
}

bool CGameContainer::EmptyBag(const CResRef& bag, std::vector<std::unique_ptr<CItem>>& saved) const {
    if (IsSessionHost()) Game().DemandServerStore(bag, true);
    if (IsSessionClient() && CStore(bag).IsLocalCopy()) {
        PostMessage(CMessageStoreDemand(bag, m_nId, m_nId));
    } else if (IsSessionClient() && !HostMessages().DemandResourceFromServer(bag, RES_STO)) {
        Network().CloseSession(true);
        return false;
    }

    CStore store(bag);
    if (store.IsContainer()) {
        std::ranges::move(CriticalItemsOf(store), std::back_inserter(saved));
        for (int entry = 0; entry < store.GetNumEntries(); ++entry) {
            if (InSession()) {
                PostMessage(CMessageStoreRemoveItem(bag, store.GetItemId(entry), 0, m_nId, m_nId));
            } else {
                store.RemoveItem(entry, false);
            }
        }
        if (!InSession()) store.Marshal();
    }

    if (IsSessionHost()) Game().ReleaseServerStore(bag);
    if (IsSessionClient()) {
        CStore::InvalidateStore(bag);
        PostMessage(CMessageStoreRelease(bag, m_nId, m_nId));
    }
    return true;
}

// ---- In their area

int32_t CGameArea::GetGroundPile(CPoint point) const {
    // Not the pointer's test: a pile lies where it lies while nobody of the party leads, as in a cut-scene.
    const auto isUnder = [&](const CGameContainer& container) { return container.Covers(point); };
    const CGameContainer* found = FindLast(m_lVertical[CGameObject::LIST_BACK], isUnder);
    if (!found) found = FindLast(m_lPendingAdd[CGameObject::LIST_BACK], isUnder);
    if (found || m_resRef != CResRef(LOOSE_PILES_AREA)) return found ? found->GetId() : NO_OBJECT;

    RankedIds<std::less_equal<>> nearest(0, Squared(LOOSE_PILE_RANGE) + 1);
    WalkAll(m_lVertical[CGameObject::LIST_BACK], [&](const CGameObject& object) {
        const int64_t distance = SearchDistanceSquared(point, object.GetPos());
        if (CGameContainer::IsKind(object.GetObjectType()) && nearest.Takes(distance) &&
            CheckLOS(point, object.GetPos(), CGameObject::DEFAULT_TERRAIN_TABLE))
            nearest.Insert(distance, object.GetId());
    });
    return nearest.AtRank();
}

CGameContainer* CGameArea::GetContainer(std::string_view name) const {
    return FindLast(m_lVertical[CGameObject::LIST_BACK], [&](const CGameContainer& container) {
        return EqualsNoCase(CAIUtil::RemoveAllWS(container.m_szScriptName),
                            name.substr(0, sizeof container.m_szScriptName.chars));
    });
}

void CGameArea::CopyGroundPilesTo(const CResRef& areaName, CPoint point) const {
    std::vector<SAreaFileWrapper> piles;
    for (const CGameContainer* pile : PilesOf(*this)) piles.push_back(pile->Marshal());
    Game().ClearTransitionPiles();
    if (CGameArea* destination = Game().GetArea(areaName)) {
        destination->ReceivePiles(piles, point);
    } else {
        Game().GetTransitionPiles() = {areaName, point, std::move(piles)};
    }
}

void CGameArea::ReceivePiles(std::span<SAreaFileWrapper> piles, CPoint point) {
    CGameContainer* heap = nullptr;
    for (SAreaFileWrapper& pile : piles) {
        if (point != CPoint()) MoveTo(pile, point);
        if (!heap) heap = FindObject<CGameContainer>(GetGroundPile(pile.record.position));
        if (!heap) {
            heap = CGameContainer::Create(*this, pile);
            continue;
        }
        for (const CCreatureFileItem& item : pile.items)
            heap->PlaceItemInBlankSlot(std::make_unique<CItem>(item), true, CGameContainer::NEW_SLOT, true);
    }
}

void CGameArea::DeleteGroundPiles() const {
    for (CGameContainer* pile : PilesOf(*this)) pile->m_bRemoveRequested = true;
}

void CGameArea::SendQueuedContainers() {
    for (const int32_t id : std::exchange(m_session.m_lContainerQueue, {})) {
        if (const auto* container = FindObject<CGameContainer>(id))
            PostMessage(CMessageContainerItems(container, id, id));
    }
}
