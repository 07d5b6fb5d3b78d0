#include "world/objects/trigger_region.h"

#include <cmath>

#include "app/tavosh_engine.h"
#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/area_messages.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/objects/floating_text.h"
#include "world/objects/placing.h"
#include "world/rules/game_options.h"
#include "world/script/ai_util.h"
#include "world/script/group.h"

namespace {

constexpr int32_t CAMPAIGN_EXTRA_REACH = 50;
constexpr int32_t TALK_RANGE = 150;  // cells, squared
constexpr uint32_t INFO_COLOR = 0xFFB4B4;
constexpr uint32_t TRAVEL_NAME_COLOR = 0xBED7D7;
constexpr int32_t INFO_WRAP_WIDTH = 512;
constexpr uint8_t INFO_FADE_TICKS = 7;
constexpr CPoint NOWHERE = {-1, -1};

bool IsText(uint32_t strref) { return strref != 0 && strref != UINT32_MAX; }

}  // namespace

CGameTrigger::CGameTrigger(const STriggerObjectWrapper& stored)
    : TrappedObject(TYPE_TRIGGER, stored.record),
      m_nRegionKind(stored.record.type),
      m_nCursor(static_cast<int32_t>(stored.record.cursor)),
      m_resDestinationArea(stored.record.destinationArea),
      m_szDestinationEntrance(stored.record.entrance),
      m_nInfoStrRef(stored.record.infoText),
      m_nSpeakerStrRef(stored.record.speakerName),
      m_resDialog(stored.record.dialog),
      m_resSound(stored.record.sound),
      m_outline(ObjectOutline::From(stored.record.bounds.ToRect(), stored.outline)) {
    // Kept and saved as the entrance's cursor.
    if (m_nCursor == CZorCursor::CURSOR_DOOR) m_nCursor = CZorCursor::CURSOR_ENTRANCE;

    const CPoint first = stored.record.bounds.first;
    const CPoint last = stored.record.bounds.last;
    // Only an info region walks the party to a point of its own; a travel region stands on it.
    const bool ownPoint = !IsProximity() && HasFlag(FLAG_USE_POINT);
    m_ptUse = ownPoint ? CPoint(stored.record.usePoint) : CPoint{(first.x + last.x) / 2, (first.y + last.y) / 2};

    const int32_t halfWidth = (last.x - first.x) / 2;
    const int32_t halfDepth = 2 * (last.y - first.y) / 3;
    m_nReachRadius = IsCampaignMode() ? static_cast<int32_t>(std::hypot(halfWidth, halfDepth)) + CAMPAIGN_EXTRA_REACH
                                      : std::max(halfWidth, halfDepth);
}

CGameTrigger* CGameTrigger::Create(CGameArea& area, const STriggerObjectWrapper& stored) {
    auto region = std::make_unique<CGameTrigger>(stored);
    const auto [first, last] = stored.record.bounds;
    const CPoint place = region->IsTravel() ? region->m_ptUse : CPoint{(first.x + last.x) / 2, (first.y + last.y) / 2};
    const uint8_t list = region->IsProximity() ? LIST_FRONT : LIST_BACK;
    return PlaceObject(std::move(region), area, place, 0, list, stored.record.name);
}

// The area's writer numbers the vertices.
void CGameTrigger::MarshalInto(AreaContents& file) {
    Record record;
    record.name = m_szScriptName;
    record.type = m_nRegionKind;
    record.bounds = AreaFileBox::From(m_outline.bounds);
    record.cursor = static_cast<uint32_t>(m_nCursor);
    record.destinationArea = m_resDestinationArea;
    record.entrance = m_szDestinationEntrance;
    record.infoText = m_nInfoStrRef;
    record.script = m_scriptName;
    record.usePoint = CAreaPoint::From(m_nRegionKind == Record::INFO && HasFlag(FLAG_USE_POINT) ? m_ptUse : m_pos);
    record.sound = m_resSound;
    record.speakerName = m_nSpeakerStrRef;
    record.dialog = m_resDialog;
    file.regions.push_back({WithPresentState(record), m_outline.points});
}

bool CGameTrigger::CompressTime(uint32_t ticks) {
    m_nInfoTextId = NO_OBJECT;
    return !IsProximity() || TrappedObject::CompressTime(ticks);
}

bool CGameTrigger::IsPortal() const { return IsTravel() && m_nCursor == CZorCursor::CURSOR_PORTAL; }

// ---- Who steps in

bool CGameTrigger::DoAIUpdate(bool active, uint32_t) {
    if (!active || !IsActive()) return false;
    if (IsTravel()) {
        ShowPortalEffects();
        return false;
    }
    if (!IsProximity() || !IsControlledHere()) return m_scriptName.IsValid();
    if (HasFlag(FLAG_TUTORIAL) && Options().m_nTutorialState == 0) return false;

    const CZorGame& game = Game();
    // Somebody who has left may be beyond the reach by now, and is forgotten all the same: one that went beyond it in
    // a single step would else be taken, on its return, for one that never left. The point where a trap was sprung goes
    // too: kept inside the region, a trap that resets would never spring again for whoever sprang it, however often
    // it left and came back.
    std::erase_if(m_visitors, [&](int32_t id) {
        auto* creature = FindObject<CGameSprite>(id);
        if (creature && creature->GetArea() == m_pArea && IsOverActivate(creature->GetPos())) return false;
        if (creature && IsOverActivate(creature->m_regions.trapPoint)) creature->m_regions.trapPoint = NOWHERE;
        if (creature && creature->m_regions.regionId == m_nId) creature->m_regions.regionId = NO_OBJECT;
        return true;
    });
    for (CGameSprite* creature : GetCreaturesInReach()) {
        const int32_t id = creature->GetId();
        if (!HasFlag(FLAG_ANY_CREATURE) && !game.IsPartyMember(id) && !game.IsFamiliar(id)) continue;
        if (!IsOverActivate(creature->GetPos())) continue;
        if (std::ranges::find(m_visitors, id) == m_visitors.end()) m_visitors.push_back(id);
        IsTrapped() ? CheckTrap(*creature) : NoticeVisitor(*creature);
    }
    return true;
}

std::vector<CGameSprite*> CGameTrigger::GetCreaturesInReach() const {
    std::vector<CGameSprite*> creatures;
    if (!m_pArea) return creatures;
    for (const int32_t id :
         m_pArea->GetAllInRange(m_posVertList, m_pos, {.range = m_nReachRadius, .terrain = m_pArea->m_terrainTable})) {
        if (auto* creature = FindObject<CGameSprite>(id)) creatures.push_back(creature);
    }
    return creatures;
}

void CGameTrigger::NoticeVisitor(CGameSprite& creature) {
    SpriteRegions& memory = creature.m_regions;
    if (memory.regionId == m_nId && IsOverActivate(memory.entryPoint)) return;
    memory.entryPoint = creature.GetPos();
    memory.regionId = m_nId;
    SetTrigger(CAITrigger(CAITrigger::ENTEREDUNARMED, creature.GetAIType(), 0));
}

void CGameTrigger::CheckTrap(CGameSprite& creature) {
    if (IsOverActivate(creature.m_regions.trapPoint)) return;
    if (InSession() && creature.m_curAction.OfType(CAIAction::REMOVETRAPS)) return;
    creature.m_regions.trapPoint = creature.GetPos();
    PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::ENTERED, creature.GetAIType(), 0), m_nId, m_nId));
    if (!TrapResets()) m_trap.armed = 0;
    for (const int32_t id : m_pArea->GetAllInRange(m_pos, {.range = GetHelpRange(), .terrain = GetTerrainTable()}))
        PostMessage(CMessageSetTrigger(CAITrigger(CAITrigger::TRAPSPRUNG, creature.GetAIType(), 0), m_nId, id));
}

void CGameTrigger::SetNoOneOnTrigger() {
    for (CGameSprite* creature : GetCreaturesInReach()) {
        if ((HasFlag(FLAG_ANY_CREATURE) || Game().IsPartyMember(creature->GetId())) &&
            IsOverActivate(creature->GetPos()))
            creature->m_regions = {};
    }
}

// ---- The pointer

bool CGameTrigger::IsOver(CPoint point) {
    if (!IsActive() || (IsPortal() && (m_trap.armed & PORTAL_USABLE) == 0)) return false;
    return (!IsProximity() || (HasKnownTrap() && WaitingOrder() == CZorCursor::CURSOR_THIEVE)) && IsPointedAt(point);
}

std::optional<float> CGameTrigger::GetPickWeight() const {
    return IsTravel() ? 5.0f : IsTrapped() && IsActive() ? 3.0f : 0.0f;
}

std::optional<int> CGameTrigger::GetOwnCursor() const {
    return IsProximity() ? std::nullopt : std::optional(static_cast<int>(m_nCursor));
}

void CGameTrigger::Use(CPoint point) {
    if (Game().GetGroup().GetCount() == 0) return;
    if (IsProximity()) return CGameObject::OnActionButton(point);
    IsTravel() ? Travel() : Tell(point);
}

// Each order goes to the head of the queue, so the walk is given last.
void CGameTrigger::Travel() {
    CZorGame& game = Game();
    game.PartyAction(CAIAction(CAIAction::LEAVEAREANAME, {}, m_nId, IsCampaignMode() && IsPortal()), true);
    game.PartyAction(CAIAction(CAIAction::MOVETOPOINT, m_pos, 0, -1), false);
    game.SetPartyTriggerID(m_nId);
    if (IsText(m_nInfoStrRef))
        WorldScreen().DisplayColoredText({}, CTavoshEngine::FetchString(m_nInfoStrRef), TRAVEL_NAME_COLOR, INFO_COLOR);
}

void CGameTrigger::Tell(CPoint clicked) {
    CAIGroup& group = Game().GetGroup();
    if (m_resDialog.IsValid() && !group.InList(Game().GetCharacterId(0))) return;
    if (HasFlag(FLAG_USE_POINT)) {
        CAIAction use(CAIAction::USEREGION);
        use.m_target = CAIObjectType::WithInstance(m_nId);
        group.GroupAction(use, true);
        group.GroupAction(CAIAction(CAIAction::MOVETOPOINT, m_ptUse, 0, -1), false);
        if (IsCampaignMode()) return;
    }
    // Only -1 is no text here; string 0 is fetched, and the talk table gives it empty.
    const CString text = m_nInfoStrRef != UINT32_MAX ? CTavoshEngine::FetchString(m_nInfoStrRef) : CString();
    if (text.IsEmpty()) return;
    if (Options().m_bDuplicateFloatingText) WorldScreen().DisplayColoredText({}, text, 0, INFO_COLOR);
    if (m_pArea) ShowInfoText(text, clicked);
}

void CGameTrigger::ShowInfoText(const CString& text, CPoint clicked) {
    const bool campaign = IsCampaignMode();
    CGameText* shown = CGameText::Find(m_nInfoTextId);
    const CGameText::Words words = {.text = text,
                                    .point = campaign ? clicked : m_pos,
                                    .lift = m_nHeight,
                                    .ticks = campaign && !shown ? 50 : 20,
                                    .fadeTicks = INFO_FADE_TICKS};
    if (shown) {
        shown->SetText(words);
    } else {
        shown = CGameText::Create(*m_pArea, words, nullptr, !campaign, campaign ? 0xFDFDFD : 0xFFFFFF);
    }
    if (!shown) return;
    m_nInfoTextId = shown->GetId();
    shown->m_pos.x = std::min(shown->m_pos.x, m_pArea->GetView().m_nAreaWidth - INFO_WRAP_WIDTH);
}

int16_t CGameTrigger::Dialogue(CGameAIBase* speaker) {
    auto* creature = ObjectAs<CGameSprite>(speaker);
    if (!creature || creature->GetId() != Game().GetCharacterId(0) || !m_resDialog.IsValid()) return ACTION_ERROR;
    if (!m_outline.bounds.PtInRect(creature->GetPos())) {
        const int32_t size = std::max(creature->GetPersonalSpace(), creature->m_baseStats.m_minPersonalSpace);
        const int64_t limit = IsCampaignMode() ? Squared(((size - 1) >> 1) + 8) : TALK_RANGE;
        if (Squared(CAIUtil::CountSquares(SearchGrid::CellOf(m_ptUse), SearchGrid::CellOf(creature->GetPos()))) > limit)
            return ACTION_ERROR;
    }
    const bool named = IsText(m_nSpeakerStrRef);
    const CString name = named ? CTavoshEngine::FetchString(m_nSpeakerStrRef) : CString();
    WorldScreen().StartObjectDialog(*creature, m_resDialog, m_pos, name, !named, 0);
    return ACTION_DONE;
}

void CGameTrigger::DebugDump(const CString& message, bool show) {
    if (!show) return;
    if (IsProximity()) {
        DumpPlace("DEBUG DUMP: CGameTrigger - Proximity", message);
        DumpTrap();
    } else if (IsTravel()) {
        DumpPlace("DEBUG DUMP: CGameTrigger - Travel", message);
        const std::string_view area = m_resDestinationArea.View();
        const std::string_view entrance = m_szDestinationEntrance.View();
        DumpLine(FormatString("Target Area: %.*s", static_cast<int>(area.size()), area.data()));
        DumpLine(FormatString("Entry Point Name: %.*s", static_cast<int>(entrance.size()), entrance.data()));
        DumpLine(FormatString("Party Required: %s", YesNo(HasFlag(FLAG_PARTY_REQUIRED))));
        if (HasFlag(FLAG_PARTY_REQUIRED))
            DumpLine(FormatString("Proximity ignored: %s", YesNo(HasFlag(FLAG_PROXIMITY_IGNORED))));
    } else {
        DumpPlace("DEBUG DUMP: CGameTrigger - Info", message);
        DumpLine(FormatString("STRREF: %d", static_cast<int>(m_nInfoStrRef)));
        DumpLine(FormatString("Description: %s", CTavoshEngine::FetchString(m_nInfoStrRef).c_str()));
    }
}
