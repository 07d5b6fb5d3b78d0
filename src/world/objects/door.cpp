#include "world/objects/door.h"

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/area_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/sound_messages.h"
#include "net/messages/text_messages.h"
#include "screens/view/cursor.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/objects/placing.h"
#include "world/objects/trigger_region.h"
#include "world/script/ai_util.h"
#include "world/script/group.h"

namespace {

constexpr uint16_t USUAL_HIT_POINTS = 20;
constexpr uint8_t DOOR_CHANNEL = 3;
constexpr int32_t CAMPAIGN_TALK_RANGE = 150;  // cells, squared
constexpr uint32_t STRREF_LOCKED = 0xF0072C;
constexpr uint32_t STRREF_NEEDS_KEY = 0xF00511;
constexpr uint32_t REFUSAL_COLOR = 0xBED7D7;

// Only the first of the party may open this one, while the others keep away.
constexpr const char* GUARDED_DOOR = "ar1700d1";
constexpr CPoint GUARDED_DOOR_WAITING_PLACE = {4000, 2550};

CAIAction MoveTo(CPoint point) { return {CAIAction::MOVETOPOINT, point, 0, -1}; }

}  // namespace

CPoint CGameDoor::Leaf::GetFoot() const {
    const CRect& box = outline.bounds;
    return outline.points.empty() ? CPoint() : CPoint{(box.left + box.right - 1) / 2, box.bottom - 1};
}

CGameDoor::CGameDoor(const SAreaFileDoorWrapper& stored)
    : TrappedObject(TYPE_DOOR, stored.record),
      m_record(stored.record),
      m_open{ObjectOutline::From(stored.record.openBounds.ToRect(), stored.openOutline), stored.openCells},
      m_closed{ObjectOutline::From(stored.record.closedBounds.ToRect(), stored.closedOutline), stored.closedCells} {
    if (m_record.hitPoints == 0) m_record.hitPoints = USUAL_HIT_POINTS;
}

CGameDoor* CGameDoor::Create(CGameArea& area, const SAreaFileDoorWrapper& stored) {
    auto built = std::make_unique<CGameDoor>(stored);
    const bool open = built->IsOpen();
    const CPoint foot = built->GetLeaf(open).GetFoot();
    CGameDoor* door = PlaceObject(std::move(built), area, foot, 0, LIST_FRONT, stored.record.name);
    if (!door) return nullptr;
    door->m_tiledObject.Initialize(area, stored.record.tiledObject,
                                   open ? CTiledObject::STATE_PRIMARY_TILE : CTiledObject::STATE_SECONDARY_TILE);
    area.GetSearchMap().AddDoor(door->GetLeaf(open).cells, door->HasFlag(FLAG_SEE_THROUGH), door->HasFlag(FLAG_FULL));
    return door;
}

void CGameDoor::RemoveFromArea() {
    m_tiledObject.Detach();
    TrappedObject::RemoveFromArea();
}

void CGameDoor::MarshalInto(AreaContents& file) {
    file.doors.push_back(
        {WithPresentState(m_record), m_open.outline.points, m_closed.outline.points, m_open.cells, m_closed.cells});
}

// ---- Opening and closing

void CGameDoor::ToggleDoor(const CAIObjectType& opener, bool forced) {
    auto* creature = FindObject<CGameSprite>(opener.m_nInstance);
    if (!m_pArea || (!forced && !PassLock(creature, opener))) return;
    if (m_key.IsValid() && HasFlag(FLAG_USES_UP_KEY)) UseUpKey(creature);
    if (!forced) m_flags &= ~FLAG_LOCKED;

    const bool opening = !IsOpen();
    if (!opening && !HasFlag(FLAG_CLOSES_ON_CREATURES) && !m_pArea->GetSearchMap().CanToggleDoor(m_closed.cells))
        return;
    PlaySwingSound();
    Swing(opening);
    if (IsControlledHere()) SendStatus();
    if (opening) {
        SpringTrap(CAITrigger::OPENED, CAITrigger::OPENEDUNTRAPPEDCONTAINER, opener);
    } else {
        SpringTrap(CAITrigger::CLOSED, CAITrigger::OPENEDUNTRAPPEDDOOR, opener);
    }
}

bool CGameDoor::PassLock(CGameSprite* opener, const CAIObjectType& openerType) {
    if (!IsLocked() || (m_key.IsValid() && PartyHasItem(m_key))) return true;
    PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::OPENREFUSED, openerType, 0), m_nId, m_nId));
    if (m_key.IsValid() && opener && (opener->FindItemPersonal(m_key) >= 0 || opener->FindItemBags(m_key) >= 0))
        return true;
    PostMessage(CMessageDisplayTextRefSend(UINT32_MAX, m_key.IsValid() ? STRREF_NEEDS_KEY : STRREF_LOCKED,
                                           {.nameColor = REFUSAL_COLOR, .textColor = REFUSAL_COLOR}, m_nId,
                                           openerType.m_nInstance));
    return false;
}

void CGameDoor::UseUpKey(CGameSprite* opener) {
    if (SubtractPartyItemUse(m_key, 1, 0) || !opener) return;
    if (const int16_t slot = opener->FindItemPersonal(m_key); slot >= 0)
        PostMessage(CMessageUseItemCharges(slot, 1, 0, m_nId, opener->GetId()));
}

void CGameDoor::PlaySwingSound() {
    if (m_swingSound.IsSoundPlaying()) return;
    CResRef name = IsOpen() ? m_record.closeSound : m_record.openSound;
    if (!name.IsValid()) {
        name = HasFlag(FLAG_SECRET) ? (IsOpen() ? "AMB_D04B" : "AMB_D04A") : (IsOpen() ? "AMB_D03B" : "AMB_D03A");
    }
    CPoint listener;
    int height = 0;
    g_pTavoshMivrel->GetSoundMixer()->GetListenPosition(listener, height);
    const int64_t cellsSquared = Squared(listener.x - m_pos.x) / 256 + Squared(listener.y - m_pos.y) / 144;

    m_swingSound.SetResRef(name);
    m_swingSound.SetChannel(DOOR_CHANNEL, m_pArea->GetSoundAreaId());
    m_swingSound.SetPriority(static_cast<uint8_t>(std::max<int64_t>(0, 99 - cellsSquared * 99 / 6400)));
    m_swingSound.Play(m_pos.x, m_pos.y, 0);

    CMessagePlaySoundRef forOthers(name, false, m_nId, m_nId);
    forOthers.m_channel = DOOR_CHANNEL;
    PostMessage(std::move(forOthers));
}

void CGameDoor::MoveLeaf(bool open) {
    m_flags = open ? m_flags | FLAG_OPEN : m_flags & ~FLAG_OPEN;
    m_tiledObject.SetState(open ? CTiledObject::STATE_PRIMARY_TILE : CTiledObject::STATE_SECONDARY_TILE);
    if (!m_pArea) return;
    m_pArea->GetSearchMap().RemoveDoor(GetLeaf(!open).cells, HasFlag(FLAG_SEE_THROUGH), HasFlag(FLAG_FULL));
    m_pArea->GetSearchMap().AddDoor(GetLeaf(open).cells, HasFlag(FLAG_SEE_THROUGH), HasFlag(FLAG_FULL));
}

// It then counts as standing where the leaf has just been.
void CGameDoor::Swing(bool open) {
    MoveLeaf(open);
    m_pos = GetLeaf(!open).GetFoot();
    ToggleTransitionTrigger(!open);
}

void CGameDoor::OnDoorStatusUpdate(bool open, const TrapStatus& status) {
    if (open != IsOpen()) Swing(open);
    ApplyStatus(status);
}

void CGameDoor::CloseAndLock(bool force) {
    if (!force && !HasFlag(FLAG_LOCKS_ON_LEAVING)) return;
    MoveLeaf(false);
    m_flags |= FLAG_LOCKED;
    m_pos = m_closed.GetFoot();
    SendStatus();
}

void CGameDoor::ToggleTransitionTrigger(bool disable) const {
    const std::string_view name = m_record.linkedRegion;
    const CVariable* named = m_pArea && !name.empty() ? m_pArea->m_objectNames.FindKey(name) : nullptr;
    auto* region = named ? FindObject<CGameTrigger>(named->m_nValue) : nullptr;
    if (!region) return;
    region->m_flags =
        disable ? region->m_flags | CGameTrigger::FLAG_BEHIND_DOOR : region->m_flags & ~CGameTrigger::FLAG_BEHIND_DOOR;
}

void CGameDoor::Knock(const CGameEffect& effect) {
    if (m_record.lockDifficulty == UNPICKABLE) {
        ShowNotPickable(m_record.notPickableText);
        PostMessage(CMessageUnlock(m_flags, m_nId, m_nId));
    } else if (IsCampaignMode()) {
        KnockInCampaign(effect, FLAG_LOCKED);
    } else {
        m_flags &= ~FLAG_LOCKED;
        PostMessage(CMessageDoorOpen(true, m_nId, m_nId));
    }
}

// ---- Approaching

CPoint CGameDoor::GetMoveDest(CPoint from) const {
    const auto [first, second] = m_record.usePoints;
    return PerspectiveDistanceSquared(from, first) < PerspectiveDistanceSquared(from, second) ? first : second;
}

bool CGameDoor::IsWithinReach(CPoint from) const {
    return PerspectiveDistanceSquared(from, GetMoveDest(from)) <= RANGE_DOOR;
}

int16_t CGameDoor::Dialogue(CGameAIBase* speaker) {
    auto* creature = ObjectAs<CGameSprite>(speaker);
    if (!creature || creature->GetId() != Game().GetCharacterId(0) || !m_record.dialog.IsValid()) return ACTION_ERROR;
    const CPoint from = creature->GetPos();
    const int32_t cells = CAIUtil::CountSquares(SearchGrid::CellOf(from), SearchGrid::CellOf(GetMoveDest(from)));
    const bool near =
        IsCampaignMode() ? GetBounding().PtInRect(from) || Squared(cells) <= CAMPAIGN_TALK_RANGE : IsWithinReach(from);
    if (!near) return ACTION_ERROR;

    const CString name =
        m_record.speakerName == UINT32_MAX ? CString() : CTavoshEngine::FetchString(m_record.speakerName);
    WorldScreen().StartObjectDialog(*creature, m_record.dialog, {-1, -1}, name, false, 1);
    return ACTION_DONE;
}

// ---- The pointer

bool CGameDoor::IsOver(CPoint point) {
    if (IsHidden() || !IsPointedAt(point)) return false;
    const std::optional<int> order = WaitingOrder();
    if (!order || IsOpen()) return Game().m_pointer.mode == PointerMode::Normal;
    if (*order == CZorCursor::CURSOR_THIEVE) return HasKnownTrap() || IsLocked();
    if (*order == CZorCursor::CURSOR_ATTACK || *order == CZorCursor::CURSOR_CAST) return IsLocked();
    return !CZorCursor::IsOrderForCreatures(*order);
}

std::optional<float> CGameDoor::GetPickWeight() const { return IsOpen() ? TrappedObject::GetPickWeight() : 5.0f; }

void CGameDoor::OrderBashing(const CAIAction& bash) {
    Game().GetGroup().GroupAction(CAIAction::NULL_ACTION, true, &bash);
}

// Each order goes to the head of the queue, so the walk is given last.
void CGameDoor::Use(CPoint) {
    CZorGame& game = Game();
    const CAIAction use(CAIAction::USEDOOR, {}, m_nId, 0);
    if (const CGameObject* first = FindObject(game.GetCharacterId(0));
        first && !IsOpen() && EqualsNoCase(m_aiType.m_sName, GUARDED_DOOR)) {
        const CAIAction approach = MoveTo(GetMoveDest(first->GetPos()));
        game.PartyAction(CAIAction(CAIAction::FACE, {-1, -1}, 0, -1), true, &use);
        game.PartyAction(MoveTo(GUARDED_DOOR_WAITING_PLACE), false, &approach);
        return;
    }

    // The guarded door is for the first of the party, whoever is selected; any other needs somebody selected.
    if (game.GetGroup().GetCount() == 0) return;
    game.GetGroup().GroupAction(use, true);
    std::optional<CPoint> destination;
    for (const int32_t id : game.GetGroup().GetGroupList()) {
        const CGameObject* member = FindObject(id);
        if (!member) continue;
        if (IsWithinReach(member->GetPos())) return;
        destination = GetMoveDest(member->GetPos());
    }
    if (destination) game.GetGroup().GroupAction(MoveTo(*destination), false);
}

// ---- Drawing

std::optional<uint32_t> CGameDoor::GetOutlineColor() const {
    if (IsUnderPointer() && !HasFlag(FLAG_SECRET)) {
        const std::optional<int> order = WaitingOrder();
        if (Game().m_pointer.mode == PointerMode::Normal && Game().GetGroup().GetCount() > 0) return COLOR_PLAIN;
        if ((order == CZorCursor::CURSOR_ATTACK || order == CZorCursor::CURSOR_CAST) && CanBeBashed())
            return COLOR_ACTIONABLE;
        if (order == CZorCursor::CURSOR_THIEVE && (HasKnownTrap() || IsLocked())) return COLOR_ACTIONABLE;
    }
    if (m_nDrawPoly > 0) return IsTrapped() ? COLOR_TRAPPED : COLOR_MARKED;

    const CVisibilityMap& fog = m_pArea->GetVisibility();
    const bool known =
        fog.IsExplored(m_pos) || fog.IsExplored(m_record.usePoints[0]) || fog.IsExplored(m_record.usePoints[1]);
    if (WorldScreen().HighlightEnabled() && known && !IsHidden()) return HasKnownTrap() ? COLOR_TRAPPED : COLOR_MARKED;
    return std::nullopt;
}

void CGameDoor::Render(CGameArea* area, CVidMode*) {
    if (const std::optional<uint32_t> color = GetOutlineColor()) GetOutline().Draw(area->GetView(), *color);
    if (!ShowsIcon() || !g_pTavoshMivrel->IsTouchUI() || (IsOpen() && GetBounding().Width() < 2)) return;
    if (!HasKnownTrap() && !CanBeBashed() && IsHidden()) return;
    RenderIcon(HasKnownTrap()  ? CZorCursor::CURSOR_DISARM
               : CanBeBashed() ? CZorCursor::CURSOR_PICK_LOCK
                               : CZorCursor::CURSOR_DOOR,
               GetOutline().Center() + CPoint{4, -12});
}

void CGameDoor::DebugDump(const CString& message, bool show) {
    if (!show) return;
    DumpPlace(FormatString("DEBUG DUMP: CGameDoor: Name: %s Trigger: %s", CString(m_record.name).c_str(),
                           CString(m_record.linkedRegion).c_str()),
              message);
    DumpLock(m_record.lockDifficulty);
    DumpTrap();
}
