// What a sub-menu's Done does at each step of creation: the portrait, the sounds, the import and the biography.
#include <algorithm>
#include <array>
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "res/dimm.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/export_name.h"
#include "screens/character/spell_steps.h"
#include "screens/character/step_machine.h"
#include "screens/front/start_screen.h"
#include "sound/sound_mixer.h"
#include "ui/menu_stack.h"
#include "video/bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"

using namespace step_machine;

// ---- Done

void CScreenCreateChar::OnDoneButtonClick() {
    CGameSprite* creature = Creature();
    if (!creature) return;
    if (!IsDoneButtonClickable(creature)) {
        UpdateMainPanel(creature);
        return;
    }
    bool refresh = true;
    switch (m_nCurrentStep) {
        case STEP_GENDER:
            m_nCurrentStep = STEP_PORTRAIT;
            ShowPortraitPanel();
            break;
        case STEP_PORTRAIT: refresh = TakeChosenPortrait(creature); break;
        case STEP_CUSTOM_PORTRAIT: TakeCustomPortrait(creature); break;
        case STEP_RACE:
            m_nCurrentStep = STEP_CLASS;
            uiPop("CHARGEN_RACE");
            break;
        case STEP_CLASS:
            uiPop("CHARGEN_CLASS");
            CompleteCharacterClass(creature);
            UpdateKitPanel(creature);
            if (m_nKitCount < 2) {
                m_nCurrentStep = STEP_ALIGNMENT;
            } else {
                m_nCurrentStep = STEP_KIT;
                uiPush("CHARGEN_KIT");
            }
            break;
        case STEP_MULTICLASS:
            uiPop("CHARGEN_MULTICLASS");
            m_nCurrentStep = STEP_ALIGNMENT;
            CompleteCharacterClass(creature);
            break;
        case STEP_KIT:
            uiPop("CHARGEN_KIT");
            m_nCurrentStep = STEP_ALIGNMENT;
            CompleteCharacterClass(creature);
            break;
        case STEP_ALIGNMENT:
            m_nCurrentStep = STEP_ABILITIES;
            uiPop("CHARGEN_ALIGNMENT");
            break;
        case STEP_ABILITIES:
            CompleteCharacterAbilities(*creature);
            uiPop("CHARGEN_ABILITIES");
            m_nCurrentStep = STEP_SKILLS;
            break;
        case STEP_SKILLS:
            m_nCurrentStep = STEP_PROFICIENCIES;
            ResetProficienciesPanel(*creature);
            UpdateProficienciesPanel(*creature);
            uiPush("CHARGEN_PROFICIENCIES");
            break;
        case STEP_HATED_RACE:
            uiPop("CHARGEN_HATEDRACE");
            if (m_nEngineState == MODE_EDITING) {
                m_nCurrentStep = STEP_DUAL_CLASS_CONFIRM;
            } else {
                SkillsDone(creature);
            }
            break;
        case STEP_CHOOSE_MAGE_SPELLS:
            uiPop("CHARGEN_CHOOSE_SPELLS");
            AddChosenSpellsToKnown(*creature);
            NextMageSpellLevel(creature);
            break;
        case STEP_MEMORIZE_MAGE:
            uiPop("CHARGEN_MEMORIZE_MAGE");
            NextMageMemorizationLevel(creature);
            break;
        case STEP_MEMORIZE_PRIEST:
            uiPop("CHARGEN_MEMORIZE_PRIEST");
            NextPriestMemorizationLevel(creature);
            break;
        case STEP_PROFICIENCIES:
            uiPop("CHARGEN_PROFICIENCIES");
            refresh = AfterProficiencies(creature);
            break;
        case STEP_APPEARANCE:
            uiPop("CHARACTER_COLOR");
            ResetCustomSoundsPanel(creature);
            m_nCurrentStep = STEP_SOUNDS;
            if (CSoundMixer* mixer = g_pTavoshMivrel->GetSoundMixer()) mixer->QuietMusic(true);
            uiPush("CHARGEN_CUSTOMSOUNDS");
            break;
        case STEP_SOUNDS: TakeChosenSounds(creature); break;
        case STEP_NAME:
            uiPop("CHARGEN_NAME");
            // The typed name replaces both of the file's names: an imported character renamed here would
            // otherwise keep her old short name in the tooltip that others see over her.
            creature->m_name = TypedText("charNameEdit");
            creature->m_baseStats.m_name = creature->m_baseStats.m_shortName = CTlkTable::STRREF_NONE;
            m_nCurrentStep = STEP_COMPLETE;
            break;
        case STEP_IMPORT:
            AfterImport();
            creature = Creature();
            break;
        case STEP_EXPORT:
            uiPop("CHARGEN_EXPORT");
            Game().CharacterExport(m_nCharacterId, MakeExportName(TypedText("chargenExportCharacterEdit").View()), 1);
            m_pImportExport.reset();
            StopCreateChar();
            if (CScreenStart* start = g_pTavoshMivrel->GetEngineStart()) {
                start->m_nEngineState = CScreenStart::STATE_SINGLE_PLAYER;
                SelectEngine(start);
            }
            refresh = false;
            break;
        case STEP_BIOGRAPHY:
            uiPop("CHARGEN_BIO");
            m_nCurrentStep = m_nBioReturnStep;
            StoreBiography(creature);
            refresh = false;
            break;
        case STEP_CONFIRM:
            switch (m_nErrorState) {
                case ERROR_LEVEL_UP:
                case ERROR_LEVEL_UP_NO_WEAPON:
                    uiPop("CHARGEN_PROFICIENCIES");
                    CommitLevelUp(creature);
                    break;
                case ERROR_DUAL_CLASS:
                case ERROR_DUAL_CLASS_NO_WEAPON:
                    uiPop("CHARGEN_PROFICIENCIES");
                    CommitDualClass(creature);
                    break;
                default: Unhandled("Unhandled error state: %d", m_nErrorState); break;
            }
            break;
        case STEP_DUAL_CLASS: m_nCurrentStep = STEP_DUAL_CLASS_PROFICIENCIES; break;
        case STEP_DUAL_CLASS_PROFICIENCIES: AfterDualClassProficiencies(creature); break;
        case STEP_DUAL_CLASS_MAGE_SPELLS:
            AddChosenSpellsToKnown(*creature);
            uiPop("CHARGEN_CHOOSE_SPELLS");
            m_nCurrentStep = STEP_DUAL_CLASS_CONFIRM;
            break;
        case STEP_DUAL_CLASS_CONFIRM: ConfirmDualClass(creature); break;
        case STEP_LEVEL_UP_PROFICIENCIES: ConfirmLevelUp(creature); break;
        case STEP_HIGH_LEVEL_ABILITIES:
            uiPop("CHARGEN_HIGH_LEVEL_ABILITIES");
            m_nCurrentStep = STEP_LEVEL_UP_PROFICIENCIES;
            break;
        default: Unhandled("Unhandled state on done button: %d", m_nCurrentStep); break;
    }
    if (refresh && creature) UpdateMainPanel(creature);
}

// Answers whether the main panel is refreshed after it.
bool CScreenCreateChar::TakeChosenPortrait(CGameSprite* creature) {
    const CString small = GetCurrentPortrait(creature, 'M');
    const CString large = GetCurrentPortrait(creature, 'L');
    if (dimmResourceExists(CResRef(small), RESOURCE_BITMAP)) creature->m_baseStats.m_smallPortrait = CResRef(small);
    if (dimmResourceExists(CResRef(large), RESOURCE_BITMAP)) creature->m_baseStats.m_largePortrait = CResRef(large);
    m_pPortraits.reset();
    if (!ReturnPortraitToRecord(creature)) AfterPortrait(creature);
    return true;
}

void CScreenCreateChar::TakeCustomPortrait(CGameSprite* creature) {
    uiPop("CHARGEN_CUSTOMPORTRAIT");
    const CString large = CustomPicture("list_GUICG_18_2", m_nCustomLargePortrait);
    const CString small =
        m_nCustomSmallPortrait >= 0 ? CustomPicture("list_GUICG_18_4", m_nCustomSmallPortrait) : large;
    creature->m_baseStats.m_smallPortrait = CResRef(small);
    creature->m_baseStats.m_largePortrait = CResRef(large);
    m_pCustomPortraits.reset();
    m_nCustomLargePortrait = m_nCustomSmallPortrait = -1;
    // A party member's own pictures go back to her record like those of the portrait panel: going on would have
    // started her creation over at the race.
    if (!ReturnPortraitToRecord(creature)) AfterPortrait(creature);
}

// A party member sent here from her record to change her looks takes the pictures back to it.
bool CScreenCreateChar::ReturnPortraitToRecord(CGameSprite* creature) {
    if (m_nEngineState != MODE_EDITING) return false;
    if (CScreenCharacter* record = g_pTavoshMivrel->GetEngineCharacter()) {
        record->m_workingSmallPortrait = creature->m_baseStats.m_smallPortrait;
        record->m_workingLargePortrait = creature->m_baseStats.m_largePortrait;
    }
    ReturnToRecord(true);
    return true;
}

void CScreenCreateChar::AfterPortrait(CGameSprite* creature) {
    const bool importedWithoutKit = m_nImportedHitPoints != 0 && creature->m_baseStats.GetKit() == KIT_NONE;
    if (!importedWithoutKit) {
        m_nCurrentStep = STEP_RACE;
        return;
    }
    const uint8_t classId = creature->GetAIType().GetClass();
    if (classId >= 1 && classId <= LAST_PLAYER_CLASS && m_nKitClass != 0) {
        m_nCurrentStep = STEP_KIT;
        UpdateKitPanel(creature);
        uiPush("CHARGEN_KIT");
    }
}

void CScreenCreateChar::SkillsDone(CGameSprite* creature) {
    m_nCurrentStep = STEP_APPEARANCE;
    CompleteCharacterSkills(*creature);
}

void CScreenCreateChar::OpenHatedRacePanel(CGameSprite* creature) {
    m_nCurrentStep = STEP_HATED_RACE;
    ResetHatedRacePanel(creature);
    UpdateHatedRacePanel(creature);
    uiPush("CHARGEN_HATEDRACE");
}

void CScreenCreateChar::TakeChosenSounds(CGameSprite* creature) {
    CString name;
    if (m_pSounds && m_nSoundIndex >= 0 && m_nSoundIndex < static_cast<int32_t>(m_pSounds->size()))
        name = *std::next(m_pSounds->begin(), m_nSoundIndex);
    if (name.CompareNoCase("DEFAULT") == 0) name.Empty();
    creature->m_customSoundSet = CResRef(name);
    const uint8_t gender = creature->GetAIType().m_nGender;
    for (size_t index = 0; index < creature->m_baseStats.m_soundSet.size(); ++index) {
        if (index == CZorGame::SOUND_BIOGRAPHY) continue;
        creature->m_baseStats.m_soundSet[index] =
            Rules().GetCharacterSound(name.View(), static_cast<uint8_t>(index), gender);
    }
    EndSoundPreview();
    uiPop("CHARGEN_CUSTOMSOUNDS");
    m_nCurrentStep = STEP_NAME;
    CompleteCharacterSounds(creature);
    m_pSounds.reset();
}

void CScreenCreateChar::EndSoundPreview() {
    if (CSoundMixer* mixer = g_pTavoshMivrel->GetSoundMixer()) {
        mixer->StopAll();
        mixer->QuietMusic(false);
    }
}

void CScreenCreateChar::AfterImport() {
    if (m_nImportSource != IMPORT_CHARACTER_FILES && m_nImportSource != IMPORT_LOADED_GAME) {
        uiPop("CHARGEN_IMPORT");
        return;
    }
    CString name = m_sImportedFileName;
    if (m_pImportExport && m_nImportExportIndex >= 0 &&
        m_nImportExportIndex < static_cast<int32_t>(m_pImportExport->size())) {
        name = *std::next(m_pImportExport->begin(), m_nImportExportIndex);
    }
    const int32_t before = m_nCharacterId;
    ImportCharacter(name);
    CGameSprite* creature = Creature();
    // A file that does not load leaves the character being made, and the panel open for another choice: going on
    // would start a new game with the empty character, or walk it through the steps of one imported.
    if (!creature || m_nCharacterId == before) return;
    m_sImportedFileName = name;
    uiPop("CHARGEN_IMPORT");
    m_pImportExport.reset();
    if (!creature->GetName().IsEmpty()) LuaTable::OpenGlobal("chargen").Set("name", creature->GetName());

    if (m_nEngineState == MODE_IMPORT) {
        m_nCurrentStep = STEP_COMPLETE;
        AcceptCharacter(-1);
        return;
    }
    const uint8_t classId = creature->GetAIType().GetClass();
    if (m_nImportGameVersion >= EXPANSION_VERSION) {
        if (classId == T::C_RANGER || classId == T::C_CLERIC_RANGER) OpenHatedRacePanel(creature);
        return;
    }
    CCreatureFileHeader& file = creature->m_baseStats;
    CString large = file.m_largePortrait.GetResRefStr();
    if (!large.IsEmpty() && large.View().back() == 'L') {
        CString medium = large;
        medium.SetAt(medium.GetLength() - 1, 'M');
        if (dimmResourceExists(CResRef(medium), RESOURCE_BITMAP)) {
            file.m_largePortrait = CResRef(medium);
            LuaTable::OpenGlobal("chargen").Set("portrait", medium);
        }
    }
    if (dimmResourceExists(file.m_largePortrait, RESOURCE_BITMAP)) {
        m_nCurrentStep = STEP_PORTRAIT;
        ShowPortraitPanel();
    } else if (file.GetKit() == KIT_NONE && classId >= 1 && classId <= LAST_PLAYER_CLASS && m_nKitClass != 0) {
        m_nCurrentStep = STEP_KIT;
        UpdateKitPanel(creature);
        uiPush("CHARGEN_KIT");
    }
}

void CScreenCreateChar::StoreBiography(CGameSprite* creature) {
    const uint32_t reference = CZorGame::BiographyOfSlot(m_nCharacterSlot);
    uint32_t& biography = creature->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY];
    CTlkFileOverride& userStrings = TalkTable().m_override;
    if (biography != reference) {
        biography = reference;
    } else if (STR_RES text; userStrings.Fetch(reference, text)) {
        userStrings.Remove(reference);
    }
    userStrings.Add(reference, STR_RES{LuaGetGlobal<CString>("createBioEdit"), {}});
    // The player's own text, which the completion keeps.
    m_madeUpBiography = {};
}
