// The actions that move creatures and the party between areas, keep places in script variables, export the party's
// own characters, pass orders on and hold a session's machines in step. The rows are in member_actions.cpp.
#include <algorithm>
#include <charconv>
#include <string_view>

#include "foundation/string.h"
#include "net/host/host_messages.h"
#include "net/messages/action_messages.h"
#include "net/messages/message.h"
#include "net/messages/movement_messages.h"
#include "net/messages/script_messages.h"
#include "net/messages/text_messages.h"
#include "res/2da.h"
#include "res/tlk_table.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"
#include "world/script/group.h"

namespace {

using A = CAIAction;

constexpr uint32_t TEXT_EXPORTING_PARTY = 0x6B;
constexpr const char* SCOPE_GLOBAL = "GLOBAL";
constexpr const char* SCOPE_LOCALS = "LOCALS";
constexpr const char* DEATHMATCH_VARIABLE = "DEATHMATCH_RESURRECT%d";
// The view's edge is searched in steps of so many pixels for a place from which the object can be walked to.
constexpr int32_t VIEW_EDGE_STEP = 10;
constexpr uint8_t VIEW_EDGE_PERSONAL_SPACE = 5;

// A place packed into one variable: x in the high half, y in the low.
int32_t PackLocation(CPoint point) {
    return static_cast<int32_t>((static_cast<uint32_t>(point.x) << 16) + static_cast<uint32_t>(point.y));
}

// A location variable's table, and the scope that its message names: an area's own name for "MYAREA".
struct LocationTable {
    CVariableHash* table = nullptr;
    CString scope;
};

LocationTable LocationTableOf(CGameAIBase& actor, const CString& scopeText) {
    CString scope = ToUpper(scopeText.View());
    switch (ParseVariableScope(scope.View())) {
        case VariableScope::Global: return {&Game().GetVariables(), scope};
        case VariableScope::Locals: {
            auto* creature = ObjectAs<CGameSprite>(&actor);
            return {creature ? &creature->m_localVariables : nullptr, scope};
        }
        case VariableScope::MyArea:
            if (!actor.GetArea()) return {};
            scope = actor.GetArea()->m_resRef.GetResRefStr();
            break;
        case VariableScope::NamedArea: break;
    }
    CGameArea* area = Game().GetArea(scope);
    return {area ? &area->m_variables : nullptr, scope};
}

// Writes the value, creating the variable where it is missing, and tells every machine.
int16_t StoreLocation(CGameAIBase& actor, CPoint point) {
    const CAIAction& action = actor.m_curAction;
    const LocationTable where = LocationTableOf(actor, action.m_sString1);
    if (!where.table) return CGameAIBase::ACTION_DONE;
    const CString name = ToUpper(action.m_sString2.View());
    const int32_t value = PackLocation(point);
    if (CVariable* variable = where.table->FindKey(name.View())) {
        variable->m_nValue = value;
    } else {
        CVariable created{.m_szName = name, .m_nValue = value};
        where.table->AddKey(created);
    }
    const int32_t id = actor.GetId();
    PostMessage(CMessageSetVariable(where.scope, name, value, CMessageSetVariable::SET, id, id));
    return CGameAIBase::ACTION_DONE;
}

// The first point on the edge of the view from which the object can be walked to, or the object's own position.
CPoint ViewEdgeToward(const CGameAIBase& actor, const CGameObject& object) {
    const CPoint destination = object.GetPos();
    CGameArea* area = object.GetArea();
    if (!area) return destination;
    const CZorbelin& view = area->GetView();
    const CPoint corner = view.m_ptViewPos;
    const int32_t w = view.m_rectView.Width();
    const int32_t h = view.m_rectView.Height();
    if (!CRect::FromSize(corner, {w, h}).PtInRect(destination)) return destination;

    const auto reaches = [&](CPoint from) {
        return area->CheckWalkable(from, destination, actor.GetVisibleTerrainTable(), VIEW_EDGE_PERSONAL_SPACE, false);
    };
    for (int32_t k = 0; k <= std::max(w, h); k += VIEW_EDGE_STEP) {
        if (k < w) {
            for (const CPoint edge : {CPoint{corner.x + k, corner.y}, CPoint{corner.x + k, corner.y + h}}) {
                if (reaches(edge)) return edge;
            }
        }
        if (k < h) {
            for (const CPoint edge : {CPoint{corner.x, corner.y + k}, CPoint{corner.x + w, corner.y + k}}) {
                if (reaches(edge)) return edge;
            }
        }
    }
    return destination;
}

// "X.Y": each half as a decimal number, 0 where there is none.
CPoint EntryPoint(std::string_view cell) {
    const auto number = [](std::string_view text) {
        int32_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    const size_t dot = cell.find('.');
    if (dot == std::string_view::npos) return {number(cell), 0};
    return {number(cell.substr(0, dot)), number(cell.substr(dot + 1))};
}

// The facing of an entry, 0 south and clockwise in sixteenths, as an angle in degrees from up the screen.
int16_t FacingAngle(int32_t facing) {
    return static_cast<int16_t>((static_cast<int64_t>(facing) * 360 + 2880) / 16 % 360);
}

}  // namespace

// ---- Orders

int16_t CGameAIBase::GiveOrder(CGameAIBase* target) {
    if (!target) return ACTION_ERROR;
    const CAITrigger order(CAITrigger::RECEIVEDORDER, m_aiType, m_curAction.m_nParam1);
    PostMessage(CMessageSetTrigger(order, m_nId, target->GetId()));
    return ACTION_DONE;
}

// ---- Holding the machines in step

int16_t CGameAIBase::MultiPlayerSynch() {
    if (!InSession()) return ACTION_DONE;
    CTavoshMessage& host = HostMessages();
    // The first run only asks, and ends; the script issues the action again to wait for the answer.
    const auto finish = [&](bool answered) {
        if (!answered) return ACTION_NORMAL;
        host.m_bSynchRequested = host.m_bSynchReplied = host.m_bSynchRunning = host.m_bSynchDone = false;
        return ACTION_DONE;
    };
    if (IsSessionHost()) {
        if (host.m_bSynchRunning) return finish(host.m_bSynchDone);
        host.m_bSynchRunning = true;
        host.m_bSynchRequested = host.m_bSynchReplied = host.m_bSynchDone = false;
        host.RequestClientSignal(CTavoshMessage::SIGNAL_MPSYNCH);
        return ACTION_ERROR;
    }
    if (host.m_bSynchRequested) return finish(host.m_bSynchReplied);
    host.m_bSynchRequested = true;
    host.m_bSynchReplied = false;
    host.MultiplayerSynchRequest();
    return ACTION_ERROR;
}

// ---- Leaving an area in a session, by way of the host

int16_t CGameAIBase::LeaveAreaLuaPanic() {
    const CAIAction& action = m_curAction;
    if (InSession()) {
        HostMessages().SendLeaveAreaLuaPanicToServer(action.m_ptDest, static_cast<int16_t>(action.m_nParam1),
                                                     action.m_sString1, action.m_sString2);
    }
    return ACTION_DONE;
}

int16_t CGameAIBase::LeaveAreaLuaPanicEntry() {
    const CAIAction& action = m_curAction;
    const CString cell = Rules().Table(CRuleTables::ENTRIES).GetAt(action.m_sString2.View(), action.m_sString1.View());
    CPoint point = EntryPoint(cell.View());

    CZorGame& game = Game();
    const int16_t formation = InSession() ? CAIGroup::FORMATION_2BY3 : game.m_party.formation;
    const std::vector<CPoint> offsets = game.GetGroup().GetOffsets(formation, FacingAngle(action.m_nParam1), true);
    const size_t place = static_cast<size_t>(std::max<int16_t>(game.GetCharacterPortraitNum(m_nId), 0));
    if (place < offsets.size()) {
        point.x += offsets[place].x / CAIGroup::OFFSET_MULTIPLIER;
        point.y += offsets[place].y / CAIGroup::OFFSET_MULTIPLIER;
    }
    if (InSession()) {
        HostMessages().SendLeaveAreaLuaPanicToServer(point, static_cast<int16_t>(action.m_nParam1), action.m_sString1,
                                                     CString());
    }
    return ACTION_DONE;
}

// ---- Moving creatures and the party

int16_t CGameAIBase::MoveGlobal(CGameSprite* creature) {
    if (!creature) return ACTION_ERROR;
    const CAIAction& action = m_curAction;
    PostMessage(CMessageMoveGlobal(CResRef(ToUpper(action.m_sString1.View()).View()), action.m_ptDest, m_nId,
                                   creature->GetId()));
    return ACTION_DONE;
}

int16_t CGameAIBase::MoveGlobalObject(CGameSprite* creature) {
    if (!creature) return ACTION_ERROR;
    CGameObject* object = GetTargetShareType(m_curAction.m_target2, CGameObject::TYPE_NONE);
    if (!object || !object->GetArea()) return ACTION_ERROR;
    const CPoint destination =
        m_curAction.OfType(A::MOVEGLOBALOBJECTTOVIEWEDGE) ? ViewEdgeToward(*this, *object) : object->GetPos();
    const CResRef area(ToUpper(object->GetArea()->m_resRef.View()).View());
    PostMessage(CMessageMoveGlobal(area, destination, m_nId, creature->GetId()));
    return ACTION_DONE;
}

int16_t CGameAIBase::TeleportParty() {
    CAIAction copy = m_curAction;
    copy.m_nActionID = A::LEAVEAREALUA;
    Game().PartyAction(copy, true, nullptr);
    return ACTION_DONE;
}

// ---- Places kept in variables

int16_t CGameAIBase::SaveLocation() { return StoreLocation(*this, m_curAction.m_ptDest); }

int16_t CGameAIBase::SaveObjectLocation(CGameObject* object) {
    if (!object) return ACTION_ERROR;
    return StoreLocation(*this, object->GetPos());
}

int16_t CGameAIBase::DeathMatchPosition() {
    const CAIAction& action = m_curAction;
    CVariableHash* table = nullptr;
    CString scope;
    if (action.OfType(A::DEATHMATCHPOSITIONINGAME)) {
        table = &Game().GetVariables();
        scope = SCOPE_GLOBAL;
    } else if (action.OfType(A::DEATHMATCHPOSITIONINAREA)) {
        if (m_pArea) {
            table = &m_pArea->m_variables;
            scope = m_pArea->m_resRef.GetResRefStr();
        }
    } else if (auto* creature = ObjectAs<CGameSprite>(this)) {
        table = &creature->m_localVariables;
        scope = SCOPE_LOCALS;
    }
    if (!table) return ACTION_DONE;

    const CString name = FormatString(DEATHMATCH_VARIABLE, action.m_nParam1);
    CVariable* variable = table->FindKey(name.View());
    CVariable created{.m_szName = name};
    if (!variable) variable = &created;
    variable->m_nValue = action.m_ptDest.x;
    variable->m_dwValue = static_cast<uint32_t>(action.m_ptDest.y);
    variable->m_szText = action.m_sString1;
    const CVariable record = *variable;
    if (variable == &created) table->AddKey(created);
    PostMessage(CMessageSetVariableAll(scope, record, m_nId, m_nId));
    return ACTION_DONE;
}

// ---- The party's own characters, to files

int16_t CGameAIBase::ExportParty() {
    PostMessage(CMessageDisplayTextRef(UINT32_MAX, EngineString(TEXT_EXPORTING_PARTY), {}, NO_OBJECT, NO_OBJECT));
    // A stem that is no file name writes nothing: the export refuses what would leave the characters folder.
    const CString stem = m_curAction.m_sString1;
    int exported = 0;
    CZorGame& game = Game();
    for (const int32_t id : std::vector<int32_t>(game.m_party.members)) {
        const CGameSprite* member = FindObject<CGameSprite>(id);
        if (!member || !(member->m_baseStats.m_flags & CCreatureFileHeader::FLAG_PLAYER_CHARACTER)) continue;
        game.CharacterExport(id, FormatString("%s%d", stem.c_str(), ++exported), 0);
    }
    return ACTION_DONE;
}
