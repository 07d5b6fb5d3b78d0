#include "world/objects/container.h"

#include "foundation/containers.h"
#include "foundation/engine_settings.h"
#include "net/host/host_messages.h"
#include "net/messages/area_messages.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/placing.h"
#include "world/rules/item.h"
#include "world/script/group.h"

namespace {

constexpr uint32_t STRREF_NOT_LOCKED = 0xF0008E;

constexpr const char* TYPE_NAMES[] = {"BAG",   "CHEST",      "DRAWER",    "PILE", "TABLE",  "SHELF",
                                      "ALTAR", "NONVISIBLE", "SPELLBOOK", "BODY", "BARREL", "CRATE"};

// A pile stands in the middle of its box, found as for a new pile, so that a saved one comes back where it lay; one
// without a box is given the search cell that it lies in.
CAreaFileContainer Settled(CAreaFileContainer record) {
    if (record.type != CGameContainer::KIND_PILE) return record;
    auto& [first, last] = record.bounds;
    if (CPoint(first) == CPoint() && CPoint(last) == CPoint()) {
        record.bounds =
            AreaFileBox::From(CRect::FromSize(SearchGrid::CornerOf(SearchGrid::CellOf(record.position)),
                                              {SearchGrid::GRID_SQUARE_SIZEX, SearchGrid::GRID_SQUARE_SIZEY}));
    }
    const CRect box = record.bounds.ToRect();
    record.position = CAreaPoint::From({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    return record;
}

// The other players make their own copy of a container that appears in play. An area's own come with its file, and one
// that the network made here is its maker's to tell of.
CGameContainer* Announced(CGameContainer* container) {
    const LifecycleState& life = Game().m_lifecycle;
    if (!container || !InSession() || life.loading || life.loadingArea) return container;
    CTavoshMessage& messages = HostMessages();
    if (!messages.m_applying.m_bApplyingObjectDelete)
        messages.ObjectAdd(container->GetId(), container->GetObjectType(), container->MarshalMessage());
    return container;
}

}  // namespace

CGameContainer::CGameContainer(const CGameArea& area, const SAreaFileWrapper& stored)
    : TrappedObject(TYPE_CONTAINER, stored.record),
      m_areaName(area.m_resRef),
      m_record(Settled(stored.record)),
      m_outline(ObjectOutline::From(m_record.bounds.ToRect(), stored.outline)) {}

CGameContainer::~CGameContainer() = default;

CGameContainer* CGameContainer::Create(CGameArea& area, const SAreaFileWrapper& stored) {
    auto built = std::make_unique<CGameContainer>(area, stored);
    const bool changed = built->LoadItems(stored.items);
    built->RefreshRenderPile();
    const CPoint position = built->m_record.position;
    const std::string_view name = stored.record.name;
    const bool named = name.find_first_not_of(' ') != name.npos;
    CGameContainer* container = PlaceObject(std::move(built), area, position, 0, LIST_BACK, named ? name : "");
    if (container && changed && IsSessionHost()) area.m_session.m_lContainerQueue.push_back(container->m_nId);
    return Announced(container);
}

CGameContainer* CGameContainer::CreatePile(CGameArea& area, const CRect& box) {
    SAreaFileWrapper stored;
    stored.record.type = KIND_PILE;
    auto pile = std::make_unique<CGameContainer>(area, stored);
    pile->m_outline.bounds = box;
    pile->m_record.bounds = AreaFileBox::From(box);
    const CPoint center = pile->m_outline.Center();
    pile->m_record.position = CAreaPoint::From(center);
    pile->m_bNewPile = true;
    return Announced(PlaceObject(std::move(pile), area, center, 0, LIST_BACK));
}

void CGameContainer::AIUpdate() {
    // The other players learn of items that were put in directly by its being announced anew.
    if (std::exchange(m_bRebuildRequested, false) && m_pArea && Create(*m_pArea, Marshal())) m_bRemoveRequested = true;
    if (m_bRemoveRequested || (std::exchange(m_bDecayed, false) && GetNumTrueItems() == 0)) return RemoveFromArea();
    m_bNewPile = false;
    TrappedObject::AIUpdate();
}

// ---- Writing

SAreaFileWrapper CGameContainer::Marshal() const {
    SAreaFileWrapper stored = {WithPresentState(m_record), m_outline.points, {}};
    for (const auto& item : m_items) {
        if (item) stored.items.push_back(item->GetItemFile());
    }
    return stored;
}

Bytes CGameContainer::MarshalMessage() const {
    auto [record, outline, items] = Marshal();
    record.vertexCount = static_cast<uint16_t>(outline.size());
    record.itemCount = static_cast<uint16_t>(items.size());
    record.firstVertex = record.firstItem = record.breakDifficulty = record.notPickableText = 0;

    ByteWriter out;
    const std::string_view area = m_areaName.View();
    out(static_cast<uint8_t>(area.size()));
    for (const char letter : area) out(letter);
    out(record.vertexCount, static_cast<uint16_t>(record.itemCount), record);
    for (const CPoint point : std::span(outline).first(record.vertexCount)) out(CAreaPoint::From(point));
    for (const CCreatureFileItem& item : std::span(items).first(record.itemCount)) out(item);
    return out.Take();
}

void CGameContainer::Knock(const CGameEffect& effect) {
    if (m_record.lockDifficulty == UNPICKABLE) {
        if (m_key.IsValid()) return ShowNotPickable(m_record.notPickableText);
        if (!IsLocked()) ShowLine(STRREF_NOT_LOCKED);
        PostMessage(CMessageUnlock(m_flags & ~FLAG_LOCKED, m_nId, m_nId));
    } else if (IsCampaignMode()) {
        KnockInCampaign(effect, FLAG_LOCKED);
    } else {
        m_flags &= ~FLAG_LOCKED;
        SendStatus();
    }
}

// ---- The pointer

bool CGameContainer::IsOver(CPoint point) { return Covers(point) && Game().GetGroup().IsPartyLeader(); }

bool CGameContainer::Covers(CPoint point) const {
    return !HasFlag(FLAG_DISABLED) && GetOutline().Contains(point) &&
           (!IsPile() || m_bNewPile || GetNumTrueItems() > 0);
}

std::optional<float> CGameContainer::GetPickWeight() const {
    return HasFlag(FLAG_DISABLED) ? std::nullopt : TrappedObject::GetPickWeight();
}

std::optional<int> CGameContainer::GetOwnCursor() const { return CZorCursor::CURSOR_TAKE; }

void CGameContainer::OnActionButton(CPoint point) {
    if (!IsPile() || !m_items.empty()) return TrappedObject::OnActionButton(point);
    Game().m_pointer.lastClick = {};
    CGameObject::OnActionButton(point);
}

// Each order goes to the head of the queue, so the walk is given last.
void CGameContainer::Use(CPoint) {
    if (Game().GetGroup().GetCount() == 0) return;
    const CAIAction use(CAIAction::USECONTAINER, {}, m_nId, 0);
    const CAIAction walk(CAIAction::MOVETOPOINT, m_pos, 0, -1);
    Game().GetGroup().GroupAction(CAIAction::NULL_ACTION, true, &use);
    Game().GetGroup().GroupAction(CAIAction::NULL_ACTION, false, &walk);
}

// ---- Drawing

void CGameContainer::Render(CGameArea* area, CVidMode*) {
    const bool disabled = HasFlag(FLAG_DISABLED);
    const bool pointedAt = IsUnderPointer() && Game().GetGroup().GetCount() > 0;
    if (IsPile()) {
        RenderPile();
    } else if (!disabled &&
               (pointedAt || (WorldScreen().HighlightEnabled() && area->GetVisibility().IsExplored(m_pos)))) {
        const std::optional<int> order = WaitingOrder();
        const bool thieving = order == CZorCursor::CURSOR_THIEVE;
        const bool opensLocks = thieving || order == CZorCursor::CURSOR_ATTACK || order == CZorCursor::CURSOR_CAST;
        m_outline.Draw(area->GetView(),
                       (thieving && HasKnownTrap()) || (opensLocks && IsLocked()) ? COLOR_ACTIONABLE : COLOR_PLAIN);
    }
    if (m_nOutlineTicks > 0) m_outline.Draw(area->GetView(), COLOR_TRAPPED);

    if (disabled || !ShowsIcon() || (IsPile() && !HasKnownTrap() && !IsLocked())) return;
    RenderIcon(HasKnownTrap() ? CZorCursor::CURSOR_DISARM
               : IsLocked()   ? CZorCursor::CURSOR_PICK_LOCK
                              : CZorCursor::CURSOR_CONTAINER,
               m_outline.Center() + CPoint{4, 4});
}

void CGameContainer::DebugDump(const CString& message, bool show) {
    if (!show) return;
    DumpPlace("DEBUG DUMP: CGameContainer named " + CString(m_record.name), message);
    const CString type = IsIndexOf(TYPE_NAMES, m_record.type - 1) ? CString(TYPE_NAMES[m_record.type - 1])
                                                                  : FormatString("Custom %d", m_record.type);
    DumpLine(FormatString("Container Type: %s", type.c_str()));
    DumpLock(m_record.lockDifficulty);
    DumpTrap();
    DumpLine("Contents:");
    for (const CCreatureFileItem& item : Marshal().items) {
        const auto [first, second, third] = item.m_usageCount;
        const std::string_view name = item.m_itemId.View();
        const int length = static_cast<int>(name.size());
        DumpLine(item.m_flags & CItem::FLAG_IDENTIFIED
                     ? FormatString("    %.*s, %d, %d, %d, IDENTIFIED", length, name.data(), first, second, third)
                     : FormatString("    %.*s, %d, %d, %d", length, name.data(), first, second, third));
    }
}
