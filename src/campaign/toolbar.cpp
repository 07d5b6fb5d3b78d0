// The action bar's special toolbar: the thieves' skills and the innate abilities of the party member who leads, and
// which of the campaign's toolbars the selection shows.
#include <lua.hpp>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/lua.h"
#include "screens/ingame/priest_spell_screen.h"
#include "screens/ingame/wiz_spell_screen.h"
#include "screens/world/button_array.h"
#include "ui/menu_stack.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/spell.h"
#include "world/script/group.h"

namespace {

using Bar = CZorButtonArray;

constexpr uint8_t TARGET_CASTER = 5;
constexpr const char* NO_ICON = "AMGENB1";
constexpr int MAGE_LEVELS = 9;
constexpr int PRIEST_LEVELS = 7;

constexpr int32_t THIEF_BUTTONS[] = {Bar::BUTTON_FIND_TRAPS, Bar::BUTTON_PICK_POCKETS, Bar::BUTTON_STEALTH};

struct Specials {
    bool thiefSkills;
    std::vector<const char*> abilities;
};

Specials SpecialsOf(const CGameSprite& leader) {
    switch (COstravelle::OVGetCharacterIDFromScriptName(leader.m_szScriptName.View())) {
        case COstravelle::CHARACTER_ZORUREZI:
            return {leader.GetAIType().GetClass() == CAIObjectType::C_THIEF,
                    {CGameSprite::RESSPELL_SENSORYTOUCH, CGameSprite::RESSPELL_STORIESBONESTELL,
                     CGameSprite::RESSPELL_RAISEDEAD}};
        case COstravelle::CHARACTER_ROVOV: return {true, {}};
        case COstravelle::CHARACTER_ZEZAR:
            return {false, {CGameSprite::RESSPELL_SENSORYTOUCH, CGameSprite::RESSPELL_KISS}};
        case COstravelle::CHARACTER_ZODEZ:
            return {false, {CGameSprite::RESSPELL_LITANYOFCURSES, CGameSprite::RESSPELL_SKULLMOB}};
        default: return {false, {}};
    }
}

// What the leader's ability would show; disabled when it lacks it or may not use it now.
CButtonData AbilityData(CGameSprite& leader, const char* spell) {
    CButtonData data;
    data.m_nCount = -1;
    leader.InitQuickSpellData(CResRef(spell), data);
    return data;
}

CGameSprite* Leader() { return FindObject<CGameSprite>(Game().GetGroup().GetGroupLeader()); }

// Chunks of the menus' own, whose failure changes nothing here and is theirs to tell: nothing is logged.
void RunMenuChunk(std::string_view chunk) {
    const LuaStackGuard guard;
    if (luaL_loadbufferx(g_lua, chunk.data(), chunk.size(), "=engine", "t") != LUA_OK) return;
    lua_pcall(g_lua, 0, 0, 0);
}

}  // namespace

int COstravelle::SetButtonArraySpecials(int32_t* slotTypes) {
    std::fill_n(slotTypes, SPECIAL_BUTTONS, Bar::BUTTON_NONE);
    CGameSprite* leader = Leader();
    if (!leader) return 0;
    const Specials specials = SpecialsOf(*leader);
    int filled = 0;
    if (specials.thiefSkills) {
        for (const int32_t type : THIEF_BUTTONS) slotTypes[filled++] = type;
    }
    for (const char* spell : specials.abilities) {
        const CButtonData data = AbilityData(*leader, spell);
        if (data.m_bDisabled) continue;
        m_specialButtons[size_t(filled)] = data;
        slotTypes[filled++] = Bar::BUTTON_SPECIAL;
    }
    return filled;
}

void COstravelle::UpdateSpecialButton(CZorButtonSettings* settings, int slot, const CString& tooltip) {
    if (!settings || slot < 0 || slot >= SPECIAL_BUTTONS) return;
    CZorButtonSettings& button = *settings;
    button.m_bEnabled = button.m_bShowIcon = true;
    button.m_bUseFrame = false;
    button.m_launcherIcon.SetResRef({});
    button.m_bSelected = button.m_bHighlighted = false;
    CGameSprite* leader = Leader();
    if (!leader) return;
    const CButtonData& entry = m_specialButtons[size_t(slot)];
    if (entry.m_bDisabled) {
        button.m_bEnabled = false;
        return;
    }
    button.m_icon.SetResRef(entry.m_icon.IsValid() ? entry.m_icon : CResRef(NO_ICON));
    if (entry.m_bShowCount) {
        button.m_nCount = static_cast<uint16_t>(std::max<int16_t>(entry.m_nCount, 0));
        button.m_bDisabled = entry.m_nCount <= 0;
    } else {
        button.m_nCount = 0;
        button.m_bDisabled = true;
    }
    CButtonData& readied = leader->m_quickUse.current;
    if (readied.m_abilityId.m_resRef == entry.m_abilityId.m_resRef) {
        if (readied.m_abilityId.m_nTargetType == TARGET_CASTER || Game().m_pointer.mode != PointerMode::Normal) {
            button.m_bSelected = true;
        } else {
            readied.m_abilityId.m_resRef = CResRef();
        }
    }
    Game().GetButtonArray().SetTooltip(tooltip, entry.m_nName, -1, -1, slot);
}

void COstravelle::OnSpecialButtonClick(CZorButtonSettings* settings, int slot) {
    CGameSprite* leader = Leader();
    if (!leader || !settings || slot < 0 || slot >= SPECIAL_BUTTONS || settings->m_nCount < 1) return;
    CZorGame& game = Game();
    Bar& bar = game.GetButtonArray();
    const CButtonData& entry = m_specialButtons[size_t(slot)];
    const CAbilityId& readied = leader->m_quickUse.current.m_abilityId;

    // A second click takes the readied ability back.
    if (readied.m_resRef == entry.m_abilityId.m_resRef) {
        leader->SetCurrAction(CAIAction());
        leader->ClearActions(false);
        leader->SetModalState(0, true);
        game.SetState(PointerMode::Normal, 0);
        bar.m_nSelectedType = Bar::BUTTON_NONE;
        bar.UpdateButtons();
        bar.UpdateButtons();
        return;
    }
    if (readied.m_resRef.IsValid() && readied.m_nTargetType == TARGET_CASTER) leader->ClearActions(false);
    game.SetState(PointerMode::Normal, 0);
    bar.m_nSelectedType = slot;
    leader->SetModalState(0, true);
    Bar::PickAbility(&entry);
    bar.SetState(bar.m_nState);
    bar.UpdateButtons();
}

void COstravelle::OnSpecialButtonRClick(CZorButtonSettings*, int slot) {
    if (slot < 0 || slot >= SPECIAL_BUTTONS) return;
    const CButtonData& entry = m_specialButtons[size_t(slot)];
    const CSpell spell(entry.m_abilityId.m_resRef);
    {
        const LuaTable currentSpell = LuaTable::NewGlobal("currentSpell");
        pushSpell(entry.m_icon, spell.GetGenericName(), spell.GetDescription(), 1, 1, 0, 0, 0,
                  entry.m_abilityId.m_resRef);
    }
    RunMenuChunk("Zorbelin_PushMenu('SPELL_DESCRIPTION')");
}

bool COstravelle::SpellContextClickable() {
    const CGameSprite* leader = Leader();
    if (!leader) return false;
    if (!CScreenWizSpell::CanCastMageSpells(leader) && !CScreenPriestSpell::CanCastPriestSpells(leader)) return false;
    auto* caster = const_cast<CGameSprite*>(leader);
    for (int level = 0; level < MAGE_LEVELS; ++level) {
        if (caster->GetMemorizedSpellMage(level, 0)) return true;
    }
    for (int level = 0; level < PRIEST_LEVELS; ++level) {
        if (caster->GetMemorizedSpellPriest(level, 0)) return true;
    }
    return false;
}

bool COstravelle::SpecialAbilitiesContextClickable() {
    CGameSprite* leader = Leader();
    if (!leader) return false;
    switch (OVGetCharacterIDFromScriptName(leader->m_szScriptName.View())) {
        case CHARACTER_ROVOV:
        case CHARACTER_ZEZAR:
        case CHARACTER_ZODEZ: return true;
        case CHARACTER_ZORUREZI: {
            const Specials specials = SpecialsOf(*leader);
            if (specials.thiefSkills) return true;
            for (const char* spell : specials.abilities) {
                if (!AbilityData(*leader, spell).m_bDisabled) return true;
            }
            return false;
        }
        default: return false;
    }
}

void COstravelle::SelectToolbar() {
    Bar& bar = Game().GetButtonArray();
    const size_t selected = Game().GetGroup().GetGroupList().size();
    if (selected == 0) {
        bar.SetState(Bar::STATE_NONE);
        return;
    }
    if (bar.m_nState == Bar::STATE_NONE) bar.SetState(Bar::STATE_OVK_WEAPONS);
    if (selected == 1 && ((bar.m_nState == Bar::STATE_OVK_SPELLS && !SpellContextClickable()) ||
                          (bar.m_nState == Bar::STATE_OVK_SPECIAL && !SpecialAbilitiesContextClickable()))) {
        RunMenuChunk("Zorbelin_PopMenu('WORLD_CONTEXT_BAR')");
        return;
    }
    bar.UpdateState();
    if (uiIsMenuOnStack("WORLD_CONTEXT_BAR")) RunMenuChunk("resizeContextBar()");
}
