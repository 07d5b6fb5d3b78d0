// CGameAnimationTypeOstravelleCharacter: the protagonist, who has a figure for each weapon and for each disguise.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "net/messages/action_messages.h"
#include "screens/world/world_screen.h"
#include "world/animation/types/ostravelle_character.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr uint16_t UNARMED_ID = 0xF032;
// This one stays as it is with any weapon that has no figure of its own.
constexpr uint16_t PLAIN_ID = 0xF051;
constexpr uint16_t ZOMBIE_ID = 0xF052;
constexpr uint16_t ROBED_ID = 0xF05D;

constexpr std::pair<std::string_view, uint16_t> ARMED_IDS[] = {
    {"AX", 0xF02F}, {"CL", 0xF030}, {"DD", 0xF031}, {"WH", 0xF033}};

constexpr char ZOMBIE_ARMOR = 'z';
constexpr char ROBE_ARMOR = 'd';
constexpr const char* ROBE_ITEM = "ASHROBE";
constexpr uint8_t PLAIN_WEAPON_COLOR = 85;

void StopDead(CGameSprite& creature) {
    PostMessage(CMessageStopActions(creature.GetId(), creature.GetId()));
    creature.DropPath();
    creature.DropSearchRequest();
    creature.ClearActions();
    creature.SetCurrAction(CAIAction::NULL_ACTION);
    creature.SetSequence(CGameSprite::SEQ_READY);
}

bool IsInMortuary(const CGameSprite& creature) {
    return g_OVK && creature.GetArea() && g_OVK->IsMortuary(creature.GetArea()->m_resRef);
}

}  // namespace

int32_t CZorGame::GetZorureziDisguise() const {
    return GetVariables().PeekValue(CGameAnimationTypeOstravelleCharacter::DISGUISE_VARIABLE);
}

bool CGameAnimationTypeOstravelleCharacter::IsZorureziAnimationID(uint16_t id) {
    return id == UNARMED_ID || id == PLAIN_ID || id == ZOMBIE_ID || id == ROBED_ID ||
           std::any_of(std::begin(ARMED_IDS), std::end(ARMED_IDS), [&](auto armed) { return armed.second == id; });
}

void CGameAnimationTypeOstravelleCharacter::EquipWeapon(const CString& code, const ColorRangeValues&, uint32_t,
                                                        const AttackWeights&) {
    if (!IsZorureziAnimationID(m_animationID)) return;
    uint16_t id = m_animationID == PLAIN_ID ? PLAIN_ID : UNARMED_ID;
    for (const auto& [weapon, armedId] : ARMED_IDS) {
        if (code == weapon) id = armedId;
    }
    if (id != m_animationID) {
        DropDisguise();
        SetNewAnimation(id);
    }
    if (m_weaponClownRange != NONE) SetWeaponColorRange(uint8_t(m_weaponClownRange), PLAIN_WEAPON_COLOR);
}

void CGameAnimationTypeOstravelleCharacter::EquipArmor(char level, const ColorRangeValues&) {
    SetDisguise(level == ZOMBIE_ARMOR ? DISGUISE_ZOMBIE
                : level == ROBE_ARMOR ? DISGUISE_ROBE
                                      : DISGUISE_NONE,
                true, false);
}

void CGameAnimationTypeOstravelleCharacter::DropDisguise() {
    if (Game().GetZorureziDisguise() != DISGUISE_NONE) SetDisguise(DISGUISE_NONE, true, true);
}

void CGameAnimationTypeOstravelleCharacter::SetDisguise(int kind, bool stopActions, bool removeRobe) {
    // His copies have the same ids, and what they wear is nothing to him.
    CGameSprite* protagonist = FindObject<CGameSprite>(Game().GetProtagonist());
    if (!IsZorureziAnimationID(m_animationID) || !protagonist || protagonist->m_animation.Get() != this) return;
    if (kind != DISGUISE_NONE && !IsInMortuary(*protagonist)) return;

    CVariableHash& variables = Game().GetVariables();
    const bool wasDisguised = variables.GetKeyValue(DISGUISE_VARIABLE, DISGUISE_NONE) != DISGUISE_NONE;
    const auto become = [&](uint16_t id) {
        SetNewAnimation(id);
        SetSequence(protagonist->m_pose.m_nSequence);
    };

    if (kind == DISGUISE_ZOMBIE) {
        protagonist->SelectFist();
        variables.SetKeyValue(DISGUISE_VARIABLE, kind);
        become(ZOMBIE_ID);
    } else if (kind == DISGUISE_ROBE) {
        variables.SetKeyValue(DISGUISE_VARIABLE, kind);
        if (protagonist->m_pose.m_nSequence == SEQ_MISC1) protagonist->SetSequence(SEQ_READY);
        become(ROBED_ID);
        removeRobe = false;
    } else if (kind == DISGUISE_NONE && wasDisguised) {
        variables.SetKeyValue(DISGUISE_VARIABLE, kind);
        protagonist->ReequipSelectedWeapon();
        become(m_animationID);
        if (!g_pTavoshMivrel->IsActive(Screen::Inventory) && !WorldScreen().m_pending.m_pendingMovie.IsValid()) {
            protagonist->FeedBack(CGameSprite::FEEDBACK_DISGUISEREMOVED);
        }
    } else {
        removeRobe = false;
    }

    if (stopActions) StopDead(*protagonist);
    if (!removeRobe) return;
    if (protagonist->StowWornItem(ROBE_ITEM) == CGameSprite::Stowed::OnTheGround) {
        protagonist->FeedBack(CGameSprite::FEEDBACK_DISGUISEREMOVED);
    }
    // Taking off armour has called here again.
    variables.SetKeyValue(DISGUISE_VARIABLE, kind);
}
