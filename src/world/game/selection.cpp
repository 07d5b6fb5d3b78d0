// Which creatures the player has selected, how a click on a portrait changes that, and which toolbar the action bar
// shows for it.
#include <vector>

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "screens/view/zorbelin.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/group.h"

namespace {

// Classes that have no toolbar of their own.
constexpr uint8_t CLASS_SORCERER = 19;
constexpr uint8_t CLASS_NO_TOOLBAR = 210;
constexpr uint8_t LAST_CLASS_WITH_TOOLBAR = 21;

// The class whose toolbar a lone member gets: a dual-classed one that may not use its old class yet counts as its new.
uint8_t ToolbarClassOf(const CAIObjectType& type) {
    if (!type.IsDualClass()) return type.GetClass();
    uint8_t active = 0, inactive = 0;
    type.GetActiveInactiveClasses(active, inactive);
    return type.IsUsableSubClass(inactive) ? type.GetClass() : active;
}

int32_t ToolbarStateOf(const CGameSprite& member) {
    const uint8_t classId = ToolbarClassOf(member.GetAIType());
    if (classId == CLASS_SORCERER) return CZorButtonArray::STATE_MAGE;
    if (classId == CLASS_NO_TOOLBAR) return CZorButtonArray::STATE_NONE;
    if (classId > LAST_CLASS_WITH_TOOLBAR) return CZorButtonArray::STATE_CONTROLLED;
    return classId;
}

// Holding Ctrl or Shift adds to the selection instead of starting it anew.
bool AddingToSelection() {
    CScreenWorld& world = WorldScreen();
    return world.GetCtrlKey() || world.GetShiftKey();
}

// The view's corner that puts the point in its middle.
void CentreViewOn(CGameArea& area, CPoint point) {
    CZorbelin& view = area.GetView();
    view.SetViewPosition(point.x - view.m_rectView.Width() / 2, point.y - view.m_rectView.Height() / 2);
}

// The area comes into view in place of the one that was shown.
void ShowArea(CZorGame& game, CGameArea& area) {
    CGameArea* visible = game.GetVisibleArea();
    if (visible == &area) return;
    if (visible) {
        visible->m_input.m_idUnderPointer = NO_OBJECT;
        visible->OnDeactivation();
    }
    game.SetVisibleArea(area.m_id);
    area.OnActivation();
}

}  // namespace

void CZorGame::SelectCharacter(int32_t id, bool withSound) {
    auto* creature = FindObject<CGameSprite>(id);
    if (!creature || !creature->Orderable(false)) return;
    if (!creature->m_presence.m_bSelected || !m_group->InList(id)) creature->Select();
    if (withSound) creature->PlaySound(SpriteVoiceGroups::SOUND_SELECT, true, false, false);
}

void CZorGame::UnselectAll() {
    for (const int32_t id : m_group->GetGroupList()) {
        if (auto* creature = FindObject<CGameSprite>(id))
            creature->Unselect();
        else
            m_group->Remove(id);
    }
}

bool CZorGame::SelectAll(bool withSound) {
    const CGameArea* visible = GetVisibleArea();
    const bool unselecting = WorldScreen().GetShiftKey();
    bool changed = false;
    bool first = true;
    for (CGameSprite* member : GetPartyMembers()) {
        if (member->GetArea() != visible || !member->Orderable(false)) continue;
        if (unselecting) {
            if (!m_group->InList(member->GetId())) continue;
            member->Unselect();
        } else {
            if (m_group->InList(member->GetId())) continue;
            member->Select();
            if (withSound && first) member->PlaySound(SpriteVoiceGroups::SOUND_SELECT, true, false, false);
            first = false;
        }
        changed = true;
    }
    SelectToolbar();
    return changed;
}

void CZorGame::SelectToolbar() {
    if (IsCampaignMode()) {
        // The campaign's toolbars are chosen afresh, with no pick under way and no button pressed; the context bar
        // stays for the choice to close or to fit.
        m_pointer.mode = PointerMode::Normal;
        m_buttonArray->m_nSelectedType = CZorButtonArray::BUTTON_NONE;
        if (g_OVK) g_OVK->SelectToolbar();
        return;
    }
    int32_t state = CZorButtonArray::STATE_NONE;
    if (m_group->GetCount() > 1) {
        state = CZorButtonArray::STATE_GROUP;
    } else if (const auto* leader = FindObject<CGameSprite>(m_group->GetGroupLeader())) {
        state = ToolbarStateOf(*leader);
    }
    m_buttonArray->SetState(state);
}

void CZorGame::OnPortraitLClick(int16_t portrait) {
    const int32_t id = GetCharacterId(portrait);
    auto* member = FindObject<CGameSprite>(id);
    if (!member) return;

    // While an order waits for its target, the member is that target.
    if (m_pointer.mode != PointerMode::Normal) {
        CGameArea* area = member->GetArea();
        // A fallen member has left the area once the body stopped twitching; a use meant for the living or the
        // dead still finds it by its portrait.
        if (!area && m_pointer.modeParameter != 0 && m_pointer.mode == PointerMode::PickObject && member->IsDead())
            return member->OnActionButton(member->GetPos());
        if (!area || area != GetVisibleArea()) return;
        if (m_pointer.mode == PointerMode::PickPoint)
            area->OnActionButtonClickGround(member->GetPos());
        else
            member->OnActionButton(member->GetPos());
        return;
    }
    if (AddingToSelection() && m_group->InList(id)) {
        member->Unselect();
    } else {
        if (!AddingToSelection()) UnselectAll();
        SelectCharacter(id, true);
    }
    SelectToolbar();
}

void CZorGame::OnPortraitLDblClick(int16_t portrait) {
    auto* member = FindObject<CGameSprite>(GetCharacterId(portrait));
    if (!member) return;
    if (!m_group->InList(member->GetId())) {
        if (!AddingToSelection()) UnselectAll();
        SelectCharacter(member->GetId(), false);
        SelectToolbar();
    }
    if (CGameArea* area = member->GetArea()) {
        ShowArea(*this, *area);
        CentreViewOn(*area, member->GetPos());
    }
}

void CZorGame::CenterOnGroupLeader() {
    const auto* leader = FindObject<CGameSprite>(m_group->GetGroupLeader());
    if (CGameArea* area = leader ? leader->GetArea() : nullptr) CentreViewOn(*area, leader->GetPos());
}
