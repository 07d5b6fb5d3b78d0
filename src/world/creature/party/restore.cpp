// A creature that the game keeps itself takes back from the game file's record what its creature file cannot hold:
// where it stands, its quick buttons, its talk, its deeds and its voice. Copies of creatures are made the same way.
#include "foundation/log.h"
#include "res/dimm.h"
#include "res/res_helper.h"
#include "screens/view/zorbelin.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/file/party_record.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/script/script.h"

#include "app/tavosh_mivrel.h"

namespace {

constexpr uint16_t DIRECTION_COUNT = 16;
constexpr uint16_t NO_COORDINATE = 0xFFFF;

void TakeQuickButtons(CGameSprite& creature, const CSavedGamePartyCreature& record) {
    CGameSaveCharacter& buttons = creature.m_quickButtons;
    const auto item = [&](int16_t slot, int16_t ability, CButtonData& button) {
        if (slot != -1 && ability != -1) creature.InitQuickItemData(slot, ability, button);
    };
    for (size_t i = 0; i < buttons.quickWeapons.size(); ++i)
        item(record.quickWeaponSlots[i], record.quickWeaponAbilities[i], buttons.quickWeapons[i]);
    for (size_t i = 0; i < buttons.quickSpells.size(); ++i) {
        if (record.quickSpells[i].IsValid()) creature.InitQuickSpellData(record.quickSpells[i], buttons.quickSpells[i]);
    }
    for (size_t i = 0; i < record.quickItemSlots.size(); ++i)
        item(record.quickItemSlots[i], record.quickItemAbilities[i], buttons.quickItems[i]);
    for (size_t i = 0; i < record.quickItemSlots45.size(); ++i)
        item(record.quickItemSlots45[i], record.quickItemAbilities45[i], buttons.quickItems[3 + i]);
}

void TakeStatistics(CGameSprite& creature, CSavedGamePartyCreature& record) {
    // Files that know of no kill keep a 0 where the name would be.
    if (record.strongestKillName == 0) record.strongestKillName = CGameStatsSprite::NO_NAME;
    CGameStatsSprite& stats = creature.m_stats;
    stats.m_strongestKillName = record.strongestKillName;
    stats.m_strongestKillXPValue = record.strongestKillXPValue;
    stats.m_previousTimeWithParty = record.previousTimeWithParty;
    stats.m_joinPartyTime = record.joinPartyTime;
    stats.m_bInParty = record.inParty != 0;
    stats.m_nChapterKillsXPValue = record.chapterKillsXPValue;
    stats.m_nChapterKillsCount = record.chapterKillsCount;
    stats.m_nGameKillsXPValue = record.gameKillsXPValue;
    stats.m_nGameKillsCount = record.gameKillsCount;
    for (int i = 0; i < CGameStatsSprite::FAVOURITE_COUNT; ++i) {
        stats.m_favouriteSpells[i] = {record.favouriteSpells[i], record.favouriteSpellCounts[i]};
        stats.m_favouriteWeapons[i] = {record.favouriteWeapons[i], record.favouriteWeaponCounts[i]};
    }
}

void TakeName(CGameSprite& creature, const CSavedGamePartyCreature& record) {
    if (creature.m_baseStats.m_name == UINT32_MAX) creature.m_name = CString(record.name.View());
}

void LoadDreamScript(CGameSprite& creature) {
    const CString dream = Rules().GetDreamFile(creature.m_szScriptName.View());
    std::unique_ptr<CAIScript> script;
    if (!dream.IsEmpty() && dimmResourceExists(CResRef(dream.View()), RES_BCS)) {
        script = std::make_unique<CAIScript>();
        script->Read(CResRef(dream.View()));
    }
    creature.m_dreamScript = std::move(script);
}

// A fighter who became a mage, cleric or druid gives up what the fighter's class ability gave.
void ClearDualClassAbility(CGameSprite& creature) {
    constexpr uint8_t CLASS_MAGE = 1, CLASS_FIGHTER = 2, CLASS_CLERIC = 3, CLASS_DRUID = 11;
    constexpr uint16_t KIT_DUAL_FIGHTER = 0x1;
    constexpr int DISABLED_BUTTON = 2;
    uint8_t active = 0, inactive = 0;
    creature.m_startTypeAI.GetActiveInactiveClasses(active, inactive);
    if (active == inactive || inactive != CLASS_FIGHTER || !(creature.m_baseStats.m_kitLow & KIT_DUAL_FIGHTER)) return;
    if (active != CLASS_MAGE && active != CLASS_CLERIC && active != CLASS_DRUID) return;
    const CResRef source("SPCL322");
    creature.m_timedEffectList.RemoveAllEffectsFromSourceRes(&creature, source);
    creature.m_equipedEffectList.RemoveAllEffectsFromSourceRes(&creature, source);
    creature.m_derivedStats.m_disabledButtons[DISABLED_BUTTON] = false;
}

// A large portrait that is missing may be had at the medium size.
void FallBackToMediumPortrait(CGameSprite& creature) {
    CResRef& portrait = creature.m_baseStats.m_largePortrait;
    std::string name(portrait.View());
    if (name.empty() || name.back() != 'L' || dimmResourceExists(portrait, RES_BMP)) return;
    name.back() = 'M';
    if (dimmResourceExists(CResRef(name), RES_BMP)) portrait = CResRef(name);
}

}  // namespace

bool CGameSprite::Unmarshal(CSavedGamePartyCreature& record, bool place, bool progress) {
    m_presence.m_bGlobal = true;
    m_presence.m_savedAreaName = record.area;

    const auto direction = static_cast<int16_t>((record.facing & 0xFFFF) % DIRECTION_COUNT);
    m_pose.m_nDirection = m_pose.m_nDesiredDirection = direction;
    if (m_animation) m_animation->ChangeDirection(direction);
    if (m_visuals.blur) InitBlur();

    m_nModalState = static_cast<uint8_t>(record.modalState & 0xFF);
    TakeQuickButtons(*this, record);
    m_talk.timesTalkedTo = static_cast<int32_t>(record.timesTalkedTo);
    m_talk.happiness = record.happiness;
    m_talk.interactions = record.interactions;
    TakeStatistics(*this, record);
    m_customSoundSet = record.soundSet;
    m_resRefFirstLetter = record.firstLetter;

    if (!place) {
        m_pos = {record.x, record.y};
        TakeName(*this, record);
    } else {
        const bool placed = (record.flags & CSavedGamePartyCreature::FLAG_NOT_PLACED) == 0;
        CGameArea* area = nullptr;
        if (placed) {
            area = Game().LoadArea(record.area);
            if (!area) {
                // The game that is being loaded must fail: going on without this character, it would lose the
                // character from the party, and the next save would lose it for good.
                Log("The area %s of the character %s cannot be loaded", record.area.GetResRefStr().c_str(),
                    m_resRef.GetResRefStr().c_str());
                return false;
            }
            area->GetView().SetViewPosition(record.viewX, record.viewY, true);
        } else if (progress) {
            g_pTavoshMivrel->m_progressBar.AddActionTarget(-CZorGame::PROGRESSBAR_CACHING_ADDITIONAL);
        }
        if (Game().m_lifecycle.loading) {
            if (!Game().AddCharacterToParty(m_nId, record.partyPosition)) {
                Log("The character %s finds no room in the party", m_resRef.GetResRefStr().c_str());
                return false;
            }
            // Its statistics were made before it was a member, and a member's weapon skills count otherwise.
            m_rebuild.m_bEffectsChanged = true;
        }
        if (area) {
            const CPoint point = {record.x == NO_COORDINATE ? -1 : record.x, record.y == NO_COORDINATE ? -1 : record.y};
            const bool liesDead = (m_baseStats.m_generalState & STATE_DEAD) && m_animation && m_animation->CanLieDown();
            AddToArea(area, point, 0, liesDead ? LIST_BACK : LIST_FRONT);
            if (record.flags & CSavedGamePartyCreature::FLAG_SELECTED) Game().SelectCharacter(m_nId, false);
        }
        TakeName(*this, record);
        LoadDreamScript(*this);
    }

    ClearDualClassAbility(*this);
    FallBackToMediumPortrait(*this);
    return true;
}
