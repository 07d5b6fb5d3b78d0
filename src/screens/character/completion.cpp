// What a new character gets as it is made, as its class is chosen and as it is accepted, and how the accepted
// character is handed over: to a new game's party, a session's slot, the party creation screen or a file.
#include <span>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/messages/game_messages.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_party_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/world/world_screen.h"
#include "ui/menu_stack.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"
#include "world/rules/rule_tables.h"
#include "world/script/script.h"

namespace {

using T = CAIObjectType;

constexpr uint8_t STARTING_REPUTATION = 100;
constexpr int16_t STARTING_ARMOR_CLASS = 10;
constexpr uint8_t EXCEPTIONAL_STRENGTH = 18;
constexpr uint8_t CAMPAIGN_CONSTITUTION_CAP = 14;
constexpr uint8_t CAMPAIGN_PROFICIENCY_POINTS = 3;
constexpr uint8_t FEMALE = 2;
constexpr const char* CHARACTER_DIALOG = "MULTIG";
constexpr const char* PLAYER_SCRIPT = "DPLAYER3";
constexpr int ENGINE_MODE_WITHOUT_GOLD_MESSAGE = 2;

constexpr int MAGE_SPELL_LEVELS = 9;
constexpr int PRIEST_SPELL_LEVELS = 7;
// The powers of the first game's protagonist, which a new character of engine mode 0 does without, unless its
// campaign keeps them.
constexpr const char* FIRST_GAME_POWERS[] = {"SPIN101", "SPIN102", "SPIN103", "SPIN104",
                                             "SPIN105", "SPIN106", "SPIN649", "SPIN822"};

constexpr uint8_t PRIEST_CASTERS[] = {
    T::C_CLERIC,       T::C_PALADIN,       T::C_FIGHTER_CLERIC,      T::C_DRUID,         T::C_RANGER, T::C_CLERIC_MAGE,
    T::C_CLERIC_THIEF, T::C_FIGHTER_DRUID, T::C_FIGHTER_MAGE_CLERIC, T::C_CLERIC_RANGER, T::C_SHAMAN};
constexpr uint8_t WITHOUT_PRIEST_SPELLS[] = {T::C_MAGE,
                                             T::C_FIGHTER,
                                             T::C_THIEF,
                                             T::C_BARD,
                                             T::C_FIGHTER_MAGE,
                                             T::C_FIGHTER_THIEF,
                                             T::C_FIGHTER_MAGE_THIEF,
                                             T::C_MAGE_THIEF,
                                             T::C_SORCERER,
                                             T::C_MONK};
constexpr uint8_t MAGE_CASTERS[] = {
    T::C_MAGE,       T::C_BARD,        T::C_FIGHTER_MAGE,        T::C_FIGHTER_MAGE_THIEF,
    T::C_MAGE_THIEF, T::C_CLERIC_MAGE, T::C_FIGHTER_MAGE_CLERIC, T::C_SORCERER};
constexpr uint8_t WITHOUT_MAGE_SPELLS[] = {T::C_FIGHTER,        T::C_CLERIC,        T::C_THIEF,         T::C_PALADIN,
                                           T::C_FIGHTER_CLERIC, T::C_FIGHTER_THIEF, T::C_DRUID,         T::C_RANGER,
                                           T::C_CLERIC_THIEF,   T::C_FIGHTER_DRUID, T::C_CLERIC_RANGER, T::C_MONK,
                                           T::C_SHAMAN};

bool IsOneOf(uint8_t classId, std::span<const uint8_t> classes) {
    return std::ranges::find(classes, classId) != classes.end();
}

// What race and class add to a new character's figure.
uint16_t RaceAnimation(uint8_t race) {
    switch (race) {
        case T::R_ELF:
        case T::R_HALF_ELF:
        case T::R_ELF_KIN: return 1;
        case T::R_DWARF: return 2;
        case T::R_HALFLING: return 3;
        case T::R_GNOME: return 4;
        case T::R_HALFORC: return 5;
        default: return 0;
    }
}

constexpr uint16_t CLASS_ANIMATIONS[] = {
    0,      // none
    0x200,  // mage
    0x100,  // fighter
    0,      // cleric
    0x300,  // thief
    0x300,  // bard
    0x100,  // paladin
    0x100,  // fighter/mage
    0x100,  // fighter/cleric
    0x100,  // fighter/thief
    0x100,  // fighter/mage/thief
    0,      // druid
    0x100,  // ranger
    0x300,  // mage/thief
    0,      // cleric/mage
    0,      // cleric/thief
    0x100,  // fighter/druid
    0x100,  // fighter/mage/cleric
    0x100,  // cleric/ranger
    0x200,  // sorcerer
    0x500,  // monk
};

uint16_t CharacterAnimation(const CAIObjectType& type) {
    constexpr uint16_t MALE_FIGURE = 0x6000;
    constexpr uint16_t FEMALE_FIGURE = 0x6010;
    uint16_t id = type.m_nGender == FEMALE ? FEMALE_FIGURE : MALE_FIGURE;
    id = static_cast<uint16_t>(id + RaceAnimation(type.m_nRace));
    if (type.GetClass() < std::size(CLASS_ANIMATIONS)) id |= CLASS_ANIMATIONS[type.GetClass()];
    return id;
}

void MarkAndRebuild(CGameSprite& creature) {
    creature.m_rebuild.m_bEffectsChanged = true;
    creature.ProcessEffectList(true);
}

CDerivedStats LevelsZero() {
    CDerivedStats stats;
    for (int16_t level : {CDerivedStats::OFFSET_LEVEL1, CDerivedStats::OFFSET_LEVEL2, CDerivedStats::OFFSET_LEVEL3})
        stats.SetAtOffset(level, 0);
    return stats;
}

// Known spells go from the last to the first, since each removal moves those after it.
void RemoveKnownWhere(CGameSprite& creature, SpellBook::Kind book, int levels, auto withdrawn) {
    for (int level = 0; level < levels; ++level) {
        int count = 0;
        while (creature.GetKnownSpell(book, level, count)) ++count;
        for (int index = count - 1; index >= 0; --index) {
            const CResRef spell = creature.GetKnownSpell(book, level, index)->m_spell;
            if (!withdrawn(spell.View())) continue;
            creature.UnmemorizeAllOfResSpell(book, level, spell);
            creature.RemoveKnownSpell(book, spell, level);
        }
    }
}

bool HasMemorization(CGameSprite& creature, SpellBook::Kind book) {
    const SpellBookLevel* first = creature.m_spellBook.Level(book, 0);
    return first && first->memorization;
}

bool CampaignKeepsPowers(const CZorGame& game) {
    if (!game.m_campaign.active) return false;
    return Rules().Table(CRuleTables::CAMPAIGN).GetAtLong("KEEP_POWERS", game.m_campaign.name.View()) == 1;
}

}  // namespace

// ---- Made

void CScreenCreateChar::CompleteCharacterInitialise(CGameSprite* creature) {
    if (!creature) return;
    CCreatureFileHeader& file = creature->m_baseStats;
    file.m_flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
    file.m_armorClass = STARTING_ARMOR_CLASS;
    file.m_numberOfAttacks = 1;
    file.m_tracking = 0;
    file.m_morale = 10;
    file.m_moraleBreak = 0;
    file.m_moraleRecoveryTime = 1;
    file.m_xp =
        Game().m_campaign.m_bExpansionPack ? CGameSprite::EXPERIENCE_STARTING25 : CGameSprite::EXPERIENCE_STARTING;
    file.m_reputation = STARTING_REPUTATION;
    creature->m_talk.m_dialog = CResRef(CHARACTER_DIALOG);

    uint32_t& biography = file.m_soundSet[CZorGame::SOUND_BIOGRAPHY];
    CTlkFileOverride& userStrings = TalkTable().m_override;
    if (STR_RES text; userStrings.Fetch(biography, text)) userStrings.Remove(biography);
    biography = CTlkTable::STRREF_NONE;
    MarkAndRebuild(*creature);
}

// ---- Its class chosen

void CScreenCreateChar::CompleteCharacterClass(CGameSprite* creature) {
    if (!creature) return;
    CCreatureFileHeader& file = creature->m_baseStats;
    CDerivedStats& stats = creature->m_derivedStats;
    const CAIObjectType& type = creature->GetAIType();
    const CRuleTables& rules = Rules();

    if (m_nKitClass != 0) {
        uint8_t active = 0;
        uint8_t inactive = 0;
        type.GetActiveInactiveClasses(active, inactive);
        stats.SetLevel(type.GetClass(), active, 0);
    } else {
        for (int16_t level : {CDerivedStats::OFFSET_LEVEL1, CDerivedStats::OFFSET_LEVEL2, CDerivedStats::OFFSET_LEVEL3})
            stats.SetAtOffset(level, 0);
    }
    rules.GetNextLevel(type, stats);
    file.m_level1 = static_cast<uint8_t>(stats.GetAtOffset(CDerivedStats::OFFSET_LEVEL1));
    file.m_level2 = static_cast<uint8_t>(stats.GetAtOffset(CDerivedStats::OFFSET_LEVEL2));
    file.m_level3 = static_cast<uint8_t>(stats.GetAtOffset(CDerivedStats::OFFSET_LEVEL3));
    MarkAndRebuild(*creature);

    if (HasMemorization(*creature, SpellBook::MAGE)) creature->UnmemorizeAllSpellsMage();
    if (HasMemorization(*creature, SpellBook::PRIEST)) creature->UnmemorizeAllSpellsPriest();

    const CDerivedStats& now = creature->m_derivedStats;
    file.m_thac0 = static_cast<int8_t>(rules.GetTHAC0(type, now));
    creature->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_BACKSTABDAMAGEMULTIPLIER,
                                         rules.GetBackstabMultiplier(type, now, file.GetKit()));
    creature->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_LAYONHANDSAMOUNT,
                                         CRuleTables::GetLayOnHandsAmount(type, now));
    file.m_lore = static_cast<uint8_t>(rules.GetBaseLore(type, now));
    rules.GetDefaultColours(*creature);

    const uint16_t animation = CharacterAnimation(type);
    creature->m_animation.Set(
        CGameAnimationType::SetAnimationType(animation, file.m_colors, creature->m_pose.m_nDirection));
    file.m_animationId = animation;

    m_nClassKit = rules.GetClassStringLower(type.GetClass(), file.GetKit(), file.m_flags, creature).kit;
    if (m_nClassKit != creature->GetKitMask() && file.GetKit() == KIT_NONE) {
        file.m_kitHigh = static_cast<uint16_t>(m_nClassKit >> 16);
        file.m_kitLow = static_cast<uint16_t>(m_nClassKit & 0xFFFF);
    }

    ResetAbilities(*creature, true);
    ClearMemoryAbilities();
    ResetSpellTables(*creature);
}

// ---- Accepted

void CScreenCreateChar::CompleteCharacterWrapup(CGameSprite* creature) {
    if (!creature) return;
    CCreatureFileHeader& file = creature->m_baseStats;
    const CAIObjectType& type = creature->GetAIType();
    const uint8_t classId = type.GetClass();
    const CRuleTables& rules = Rules();

    if (file.m_strength != EXCEPTIONAL_STRENGTH) file.m_strengthExtra = 0;
    if (m_nImportSource == 0 && m_nImportedHitPoints == 0) {
        const uint8_t constitution =
            IsCampaignMode() ? std::min(file.m_constitution, CAMPAIGN_CONSTITUTION_CAP) : file.m_constitution;
        const int hitPoints = rules.GetHitPoints(type, LevelsZero(), creature->m_derivedStats, constitution);
        file.m_hitPoints = file.m_maxHitPoints = static_cast<int16_t>(hitPoints);
        creature->m_hpBonus = 0;
    }
    if (!IsCampaignMode()) {
        auto script = std::make_unique<CAIScript>();
        script->Read(CResRef(PLAYER_SCRIPT), true);
        creature->SetScript(CGameAIBase::SCRIPT_LEVEL_DEFAULT, std::move(script));
    }
    file.m_reputation = static_cast<uint8_t>(rules.GetStartingReputation(type.m_nAlignment) * 10);

    const auto removed = [&](std::string_view spell) { return rules.IsSpellRemoved(spell); };
    RemoveKnownWhere(*creature, SpellBook::PRIEST, PRIEST_SPELL_LEVELS, removed);
    RemoveKnownWhere(*creature, SpellBook::MAGE, MAGE_SPELL_LEVELS, removed);
    RemoveKnownWhere(*creature, SpellBook::INNATE, 1,
                     [&](std::string_view spell) { return rules.IsSpellHidden(spell); });

    if (IsOneOf(classId, PRIEST_CASTERS)) creature->MemorizeAllSpellsPriest();
    if (IsOneOf(classId, WITHOUT_PRIEST_SPELLS)) creature->RemoveAllSpellsPriest();
    if (IsOneOf(classId, WITHOUT_MAGE_SPELLS)) creature->RemoveAllSpellsMage();
    if (IsOneOf(classId, MAGE_CASTERS)) creature->MemorizeAllSpellsMage();
    creature->MemorizeAllSpellsInnate();

    if (file.m_gold == 0) file.m_gold = static_cast<uint32_t>(rules.GetStartingGold(*creature));
    if (g_engineMode == 0 && !CampaignKeepsPowers(Game())) {
        for (const char* power : FIRST_GAME_POWERS) creature->RemoveSpecialAbility(CResRef(power));
    }
}

// The marks of an import go only once the character is handed over: the first of the two runs of a new game, before
// the difficulty is chosen, must leave the second one an imported character's hit points.
void CScreenCreateChar::AcceptCharacter(int32_t difficulty) {
    CGameSprite* creature = Creature();
    if (!creature) return;
    constexpr int32_t NO_DIFFICULTY = -1;
    const int32_t mode = GetEngineState();
    const bool handedOver = !((mode == MODE_NEW_GAME || mode == MODE_IMPORT) && difficulty == NO_DIFFICULTY);
    CZorGame& game = Game();

    if (difficulty != NO_DIFFICULTY) game.GetOptions().SetDifficulty(difficulty, true);
    CompleteCharacterWrapup(creature);
    if (handedOver) {
        m_nImportedHitPoints = 0;
        m_nImportedConBonus = 0;
        m_nKitClass = 0;
        m_nKitClassKit = KIT_NONE;
    }
    MarkAndRebuild(*creature);

    if (mode != MODE_PREGENERATE) {
        game.SetCharacterSlot(m_nCharacterSlot, m_nCharacterId);
        if (m_nCharacterSlot == 0) {
            game.SetProtagonist(m_nCharacterId);
            creature->m_stats.RecordJoinParty();
        }
        if (game.m_campaign.m_hostRuleFlag) {
            creature->m_baseStats.m_gold = 0;
        } else if (difficulty != NO_DIFFICULTY && g_engineMode != ENGINE_MODE_WITHOUT_GOLD_MESSAGE) {
            const auto gold = static_cast<int32_t>(std::min<uint32_t>(creature->m_baseStats.m_gold, INT32_MAX));
            PostMessage(CMessagePartyGold(gold, CMessagePartyGold::ADD, true, m_nCharacterId, m_nCharacterId));
        }
        if (InSession()) {
            game.GetMultiplayerSettings().SetCharacterControlledByPlayer(
                m_nCharacterSlot, Network().FindPlayerLocationByID(LocalPlayerId(), false), true, false);
        }
        if (IsCampaignMode()) creature->SetExtraProficiencyPoints(CAMPAIGN_PROFICIENCY_POINTS);
    }

    switch (mode) {
        case MODE_NEW_GAME:
        case MODE_IMPORT:
            if (difficulty == NO_DIFFICULTY) {
                uiPush("CHARGEN_DIFFICULTY");
                return;
            }
            StartNewGame(creature);
            break;
        case MODE_MULTIPLAYER_UNUSED:
        case MODE_MULTIPLAYER:
            StopCreateChar();
            if (CScreenMultiPlayer* lobby = g_pTavoshMivrel->GetEngineMultiPlayer()) {
                lobby->m_nEngineState = CScreenMultiPlayer::STATE_ARBITRATION;
                lobby->StartMultiPlayer(CScreenMultiPlayer::STATE_ARBITRATION);
                SelectEngine(lobby);
            }
            game.GetMultiplayerSettings().SetArbitrationLockStatus(true);
            break;
        case MODE_PREGENERATE: OfferExport(); break;
        case MODE_PARTY: {
            StopCreateChar();
            const CGameSprite* protagonist = FindObject<CGameSprite>(game.GetProtagonist());
            if (Creature() &&
                (!protagonist || (creature->m_baseStats.m_flags & CCreatureFileHeader::FLAG_PLAYER_CHARACTER) == 0)) {
                game.MakeCharacterProtagonist(m_nCharacterId);
            }
            if (CScreenCreateParty* party = g_pTavoshMivrel->GetEngineCreateParty()) {
                SelectEngine(party);
                party->ImportFrom2DA(0);
            }
            break;
        }
        default: break;
    }

    if (CGameSprite* accepted = Creature()) {
        accepted->SetSequence(CGameSprite::SEQ_HEAD_TURN);
        const uint32_t hours = static_cast<uint16_t>(GameTime() / CGameSprite::EXPIRY_TIME);
        accepted->m_stats.m_joinPartyTime = hours * CGameSprite::EXPIRY_TIME;
    }
}

// The first character of a single-player game: the party is formed and the world begins.
void CScreenCreateChar::StartNewGame(CGameSprite* creature) {
    CZorGame& game = Game();
    constexpr int32_t SOURCE_WHOLE_PARTY[] = {1, 3, 4};
    const bool keepsParty = uiIsMenuOnStack("IMPORTPARTY") ||
                            std::ranges::find(SOURCE_WHOLE_PARTY, m_nImportSource) != std::end(SOURCE_WHOLE_PARTY);
    if (!keepsParty) {
        // The other characters go. The game's protagonist is the first portrait's, which the new character does not
        // have yet: it stands aside meanwhile, so that it is not among them, out of its slot and out of the party,
        // where the party screen's Back may have brought a member.
        const int32_t id = m_nCharacterId;
        bool fromOverflow = false;
        game.RemoveCharacterFromParty(id, fromOverflow);
        game.SetCharacterSlot(m_nCharacterSlot, NO_OBJECT);
        game.DeleteCharacters(false);
        game.SetCharacterSlot(m_nCharacterSlot, id);
        game.SetProtagonist(id);
    }
    StopCreateChar();
    game.UpdateCharacterSlots();
    game.SetupCharacters(false);
    // With the party in its first area the game stands as a loaded one does, and the world's clock may run.
    game.m_lifecycle.loaded = game.GetVisibleArea() != nullptr;
    // The world is not held blank (m_bBlankWorld) until a colour fade or a chapter screen lets it show: a game whose
    // opening has neither would never be drawn, and every click on it would be lost.
    SelectEngine(g_pTavoshMivrel->GetEngineWorld());
    game.SelectCharacter(game.GetProtagonist(), false);
    game.SelectToolbar();

    if (game.m_campaign.active) {
        m_nImportVersion = 0;
        game.MoveToCampaign(game.m_campaign.name);
        if (!game.GetVariables().FindKey((game.m_campaign.name + "_fromimport").View())) {
            if (creature->GetCarriedWeight() != 0 && creature->GetArea()) {
                CVariableHash& variables = creature->GetArea()->m_variables;
                if (!variables.SetKeyValue("KV_TURNOFF_GEARSCRIPT", 1)) {
                    CVariable gearScript;
                    gearScript.m_szName = "KV_TURNOFF_GEARSCRIPT";
                    gearScript.m_nValue = 1;
                    variables.AddKey(gearScript);
                }
            } else {
                Rules().Add25StartEquipment(*creature, false);
            }
        }
    } else if (game.m_campaign.m_bExpansionPack) {
        game.UpdatePartyToExpansionPack(m_nImportVersion == 0, m_nExpansionUpgrade != 0, m_nExpansionUpgradeExperience);
        m_nImportVersion = 0;
    }
}

// A character made to be exported goes to the export panel, with the files there are.
void CScreenCreateChar::OfferExport() {
    if (!Creature()) return;
    m_nCurrentStep = STEP_EXPORT;
    const CStringList files = Game().GetImportCharacters();
    m_pImportExport = std::make_unique<std::vector<CString>>(files.begin(), files.end());
    m_nImportExportIndex = -1;
    LuaTable list = LuaTable::NewGlobal("list_GUICG_21_2");
    for (const CString& name : *m_pImportExport) list.Append(name);
    LuaSetGlobal("chargenExportCharacterEdit", "");
    uiPush("CHARGEN_EXPORT");
}

int32_t CScreenCreateChar::RemoveItems(CGameSprite* creature) {
    const CRuleTables& rules = Rules();
    const int32_t fists = rules.GetInventorySlotTotalCountFromType(SLOT_FIST);
    if (!creature) return fists;
    creature->m_baseStats.m_gold = 0;
    const int32_t fist = rules.GetInventorySlotEquipmentOffsetFromType(SLOT_FIST, 0);
    creature->SelectWeaponAbility(static_cast<uint8_t>(fist), 0, false, true);
    creature->UnequipAll(false);
    return fists;
}
