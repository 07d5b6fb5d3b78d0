// How the character being made looks and sounds: the portrait step, the voice step with its preview, the name panel
// and the biography, and the completion that gives a new character its voice's lines and a biography of its own.
#include <lua.hpp>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "res/tlk_table.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/voice_panel.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr const char* MENU_PORTRAIT = "CHARGEN_PORTRAIT";
constexpr const char* MENU_BIOGRAPHY = "CHARGEN_BIO";

// The engine's own biography, and the mark of one that the completion made up.
constexpr uint32_t STRREF_DEFAULT_BIOGRAPHY = 0xF00000 + 944;
constexpr uint32_t STRREF_GENERATED_BIOGRAPHY = 0xF00000 + 851;
constexpr uint32_t NO_BIOGRAPHY = UINT32_MAX;
constexpr int32_t ENGINE_MODE_FIRST_GAME = 1;

bool BitmapExists(std::string_view name) { return dimmResourceExists(CResRef(name), RES_BMP); }

// What the table walker hands the portrait filters: the gender wanted, and the list of base names it fills.
struct PortraitRows {
    int32_t gender = 0;
    std::vector<CString>* names = nullptr;
};

// A row of the interface scripts' table `portraits` is {base name, gender}; the filter keeps the name of a row of the
// gender wanted. The portrait step fills its list with one filter, and the look-up of the current portrait with the
// other, which is the same.
void GetCurrentPortraitCallback(void* data) {
    const auto& rows = *static_cast<PortraitRows*>(data);
    // A row that is no table has no elements to read; reading them would raise an error that no script catches.
    if (!lua_istable(g_lua, -1)) return;
    const LuaStackGuard guard;
    lua_rawgeti(g_lua, -1, 1);
    lua_rawgeti(g_lua, -2, 2);
    if (LuaToInt(g_lua, -1) == rows.gender) rows.names->emplace_back(LuaToText(g_lua, -2));
}
constexpr auto OnDoneButtonClickCallback = GetCurrentPortraitCallback;

std::vector<CString> PortraitsOfGender(uint8_t gender, void (*filter)(void*)) {
    std::vector<CString> names;
    PortraitRows rows{gender, &names};
    const LuaStackGuard guard;
    LuaPushGlobal(g_lua, "portraits");
    parseTableObj(filter, &rows);
    return names;
}

// A player's portrait kept as a pair of sizes shows once, by its large picture.
bool IsShadowedByLargeTwin(const CString& name) {
    const std::string_view view = name.View();
    if (view.empty() || std::toupper(static_cast<unsigned char>(view.back())) != 'M') return false;
    return BitmapExists(std::string(view.substr(0, view.size() - 1)) + 'L');
}

}  // namespace

// ---- The voice

bool CScreenCreateChar::MadeUpBiography::IsOf(const CGameSprite& sprite, const CString& held) const {
    return creature == sprite.GetId() && text == held;
}

void CScreenCreateChar::ResetCustomSoundsPanel(CGameSprite* creature) {
    if (!creature) return;
    m_pSounds = ListSoundSets();
    {
        LuaTable chargen = LuaTable::OpenGlobal("chargen");
        LuaTable sets = chargen.NewTable("customSound");
        for (const CString& set : *m_pSounds) sets.Append(set);
    }
    LuaSetGlobal("currentChargenCustomSound", 1);
    m_nSoundIndex = 0;
    m_nCustomSoundLetter = 'a';
}

void CScreenCreateChar::OnSoundItemSelect(int32_t row) {
    if (!FindObject<CGameSprite>(m_nCharacterId)) return;
    if (!m_pSounds || row < 0 || row >= std::ssize(*m_pSounds)) row = -1;
    if (row == m_nSoundIndex) return;
    m_nSoundIndex = row;
    m_nCustomSoundLetter = 'a';
}

void CScreenCreateChar::OnPlayButtonClick() {
    const CGameSprite* creature = FindObject<CGameSprite>(m_nCharacterId);
    if (!creature) return;
    PlayNextPreview(m_pSounds.get(), m_nSoundIndex, m_nCustomSoundLetter, PreviewLetters::Creation, *creature);
}

void CScreenCreateChar::CompleteCharacterSounds(CGameSprite* creature) {
    if (!creature) return;
    FillSoundSlots(*creature, SoundSetAt(m_pSounds.get(), m_nSoundIndex));

    CTlkFileOverride& strings = TalkTable().m_override;
    uint32_t& biography = creature->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY];
    const bool inSlot = m_nCharacterSlot >= 0 && m_nCharacterSlot < MAX_PARTY_SIZE;
    const uint32_t own = CZorGame::BiographyOfSlot(m_nCharacterSlot);
    uint32_t current = biography;
    // A text that the completion made up is made again, for the class and race that the player may have changed since.
    if (STR_RES text; !strings.Fetch(current, text) || text.text.IsEmpty() || current == STRREF_GENERATED_BIOGRAPHY ||
                      (current == own && m_madeUpBiography.IsOf(*creature, text.text))) {
        strings.Remove(current);
        current = NO_BIOGRAPHY;
    }
    m_madeUpBiography = {};

    const bool keep = (inSlot && current == own) || (current == STRREF_DEFAULT_BIOGRAPHY && m_nCharacterSlot == 0);
    if (current == NO_BIOGRAPHY) {
        biography = STRREF_GENERATED_BIOGRAPHY;
        CString text;
        if (g_engineMode == ENGINE_MODE_FIRST_GAME) {
            text = FetchString(STRREF_DEFAULT_BIOGRAPHY);
        } else {
            const CAIObjectType& type = creature->GetAIType();
            text = FetchString(Rules().GetClassTextBiography(type.m_nClass, creature->m_baseStats.GetKit(), 0)) +
                   "\n\n" + FetchString(Rules().GetRaceTextBiography(type.m_nRace));
        }
        if (inSlot) Game().ChangeBiography(static_cast<uint8_t>(m_nCharacterSlot), text);
        // A character joins its slot only when it is accepted: till then it keeps the slot's text itself. Keeping it
        // under the mark instead would lose the text made for an empty slot.
        if (inSlot && biography != own) {
            strings.Remove(own);
            strings.Add(own, {.text = text});
            biography = own;
        }
        // The slot's reference stands in for the mark, which this keeps.
        if (biography == own) m_madeUpBiography = {.creature = creature->GetId(), .text = text};
    } else if (!keep && inSlot) {
        // Someone else's text becomes the slot's own, which the player may then change.
        strings.Add(own, {.text = FetchDialogString(current)});
        biography = own;
    }
    creature->FetchCommonStrings();
}

// ---- The portrait

void CScreenCreateChar::ShowPortraitPanel() {
    const CGameSprite* creature = FindObject<CGameSprite>(m_nCharacterId);
    if (!creature) return;
    m_pPortraits = std::make_unique<std::vector<CString>>(
        PortraitsOfGender(creature->GetAIType().m_nGender, OnDoneButtonClickCallback));
    for (const CString& custom : Game().GetPortraits()) m_pPortraits->push_back(custom);
    m_nPortrait = 0;
    uiPush(MENU_PORTRAIT);
}

CString CScreenCreateChar::GetCurrentPortrait(CGameSprite* creature, char letter) {
    if (!creature) creature = FindObject<CGameSprite>(m_nCharacterId);
    if (!creature) return {};
    if (!m_pPortraits || m_pPortraits->empty()) {
        m_pPortraits = std::make_unique<std::vector<CString>>(
            PortraitsOfGender(creature->GetAIType().m_nGender, GetCurrentPortraitCallback));
        m_nPortrait = 0;
    }
    if (m_nPortrait >= m_pPortraits->size()) return {};
    const CString& name = (*m_pPortraits)[m_nPortrait];
    if (const CString sized = name + letter; BitmapExists(sized.View())) return sized;
    const std::string_view view = name.View();
    const char last = view.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(view.back())));
    const char size = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if ((last == 'M' && size != 'M') || (last == 'L' && size != 'L')) {
        const CString twin = CString(view.substr(0, view.size() - 1)) + letter;
        if (BitmapExists(twin.View())) return twin;
    }
    return name;
}

void CScreenCreateChar::IncCurrentPortrait(CGameSprite* creature) {
    if (!creature) creature = FindObject<CGameSprite>(m_nCharacterId);
    if (creature) StepPortrait(+1);
}

void CScreenCreateChar::DecCurrentPortrait(CGameSprite* creature) {
    if (!creature) creature = FindObject<CGameSprite>(m_nCharacterId);
    if (creature) StepPortrait(-1);
}

void CScreenCreateChar::StepPortrait(int direction) {
    if (!m_pPortraits || m_pPortraits->empty()) return;
    const size_t count = m_pPortraits->size();
    size_t position = std::min(m_nPortrait, count - 1);
    // Where every entry would be skipped, one full turn ends where it began.
    for (size_t tried = 0; tried < count; ++tried) {
        position = (position + count + static_cast<size_t>(direction)) % count;
        if (!IsShadowedByLargeTwin((*m_pPortraits)[position])) {
            m_nPortrait = position;
            return;
        }
    }
}

// ---- The name and the biography

void CScreenCreateChar::ResetNamePanel(CGameSprite* creature) {
    if (!creature) return;
    LuaSetGlobal("charNameEdit", creature->GetName(false));
    if (m_nEngineState == MODE_PREGENERATE) {
        uiFocusTextEdit("charNameEditPregenArea");
    } else if (m_nEngineState == MODE_MULTIPLAYER_UNUSED || m_nEngineState == MODE_MULTIPLAYER) {
        uiFocusTextEdit("charNameEditMpArea");
    } else {
        uiFocusTextEdit("charNameEditArea");
    }
}

void CScreenCreateChar::OnBiographyButtonClick() {
    const CGameSprite* creature = FindObject<CGameSprite>(m_nCharacterId);
    if (!creature) return;
    m_nBioReturnStep = m_nCurrentStep;
    m_nCurrentStep = STEP_BIOGRAPHY;
    LuaSetGlobal("createBioEdit", "");
    LuaSetGlobal("createBioEdit", FetchString(creature->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY]));
    uiFocusTextEdit("createBioEditArea");
    uiPush(MENU_BIOGRAPHY);
}
