// What a creature takes from its file's header after the file has been read: scripts, its name, and the
// strengthening of the hardest difficulty.
#include <algorithm>

#include "res/tlk_table.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/script/script.h"

namespace {

// A class script of this name may stay empty: it stands for none, and is kept so.
constexpr std::string_view NO_CLASS_SCRIPT = "none";

constexpr uint32_t NIGHTMARE_XP_FACTOR = 2;
constexpr uint32_t NIGHTMARE_XP_BONUS = 1000;
constexpr int NIGHTMARE_THAC0 = 5;
constexpr uint32_t NIGHTMARE_GOLD = 75;
constexpr uint8_t NIGHTMARE_LEVELS = 12;
// Allies grow less than the rest.
constexpr int ALLY_HP_FACTOR = 2;
constexpr int ALLY_HP_BONUS = 20;
constexpr int OTHER_HP_FACTOR = 3;
constexpr int OTHER_HP_BONUS = 80;

std::unique_ptr<CAIScript> ReadScript(const CResRef& name, bool playerScript = false) {
    if (!name.IsValid()) return nullptr;
    auto script = std::make_unique<CAIScript>();
    script->Read(name, playerScript);
    return script;
}

std::unique_ptr<CAIScript> KeepIfBlocks(std::unique_ptr<CAIScript> script) {
    return script && !script->m_caList.empty() ? std::move(script) : nullptr;
}

std::string_view WithoutTrailingBlanks(std::string_view name) { return name.substr(0, name.find_last_not_of(' ') + 1); }

bool IsAlly(uint8_t allegiance) { return allegiance <= CAIObjectType::EA_FULLCONTROLCUTOFF; }

template <class T>
T Wrapped(int value) {
    return static_cast<T>(value);
}

}  // namespace

void CGameSprite::UnmarshalScripts() {
    m_pScripts[SCRIPT_LEVEL_OVERRIDE] = KeepIfBlocks(ReadScript(m_baseStats.m_overrideScript));
    m_pScripts[SCRIPT_LEVEL_AREA].reset();
    m_pScripts[SCRIPT_LEVEL_SPECIFICS].reset();

    // While the party of a saved game is made, a class script is the player's choice, looked for among theirs first.
    const CResRef& classScript = m_baseStats.m_classScript;
    const bool partyLoading = HasGameObject() && Game().m_lifecycle.loadingParty;
    // Only a name that neither the player's scripts nor the game's hold is dropped; an empty script found in the
    // ordinary way stays.
    std::unique_ptr<CAIScript> script = ReadScript(classScript, partyLoading);
    if (script && script->m_caList.empty() && partyLoading) {
        script = ReadScript(classScript, false);
        if (script->m_caList.empty() && CompareNoCase(classScript.View(), NO_CLASS_SCRIPT) != 0) script.reset();
    }
    m_pScripts[SCRIPT_LEVEL_CLASS] = std::move(script);

    m_pScripts[SCRIPT_LEVEL_RACE] = KeepIfBlocks(ReadScript(m_baseStats.m_raceScript));
    m_pScripts[SCRIPT_LEVEL_GENERAL] = KeepIfBlocks(ReadScript(m_baseStats.m_generalScript));
    // The last name runs into the selector's bytes, so blanks after it do not count.
    m_pScripts[SCRIPT_LEVEL_DEFAULT] =
        KeepIfBlocks(ReadScript(CResRef(WithoutTrailingBlanks(m_baseStats.m_defaultScript.View()))));
}

void CGameSprite::UnmarshalStrRefs() { m_name = TalkTable().FetchText(m_baseStats.m_name); }

void CGameSprite::FetchCommonStrings() {
    // The lines heard most, fetched once when the creature is made: being hurt, and being chosen.
    for (int kind : {SOUND_DAMAGE, SOUND_SELECT_COMMON}) {
        const SoundSlots slots = Rules().GetSoundSlots(kind);
        for (int32_t slot = slots.first; slot < slots.first + slots.count; ++slot) {
            if (!IsIndexOf(m_sounds.m_commonStrings, slot) || !IsIndexOf(m_baseStats.m_soundSet, slot)) continue;
            TalkTable().Fetch(m_baseStats.m_soundSet[slot], m_sounds.m_commonStrings[slot]);
        }
    }
}

void CGameSprite::NightmareUpgrade() {
    CCreatureFileHeader& header = m_baseStats;
    header.m_nightmareApplied = 1;
    if (header.m_xpValue != 0 && Options().m_bNightmareBonusXP) {
        header.m_xpValue = header.m_xpValue * NIGHTMARE_XP_FACTOR + NIGHTMARE_XP_BONUS;
    }
    // The attacks byte and the saving throws grow by one as stored, which makes the saves harder; the downgrade
    // takes exactly that away.
    header.m_thac0 = Wrapped<int8_t>(header.m_thac0 - NIGHTMARE_THAC0);
    header.m_numberOfAttacks = Wrapped<uint8_t>(header.m_numberOfAttacks + 1);
    for (uint8_t* save : {&header.m_saveVsDeath, &header.m_saveVsWands, &header.m_saveVsPoly, &header.m_saveVsBreath,
                          &header.m_saveVsSpell}) {
        *save = Wrapped<uint8_t>(*save + 1);
    }

    const bool ally = IsAlly(m_aiType.m_nEA);
    const auto grown = [&](int value) {
        return ally ? value * ALLY_HP_FACTOR + ALLY_HP_BONUS : value * OTHER_HP_FACTOR + OTHER_HP_BONUS;
    };
    header.m_hitPoints = Wrapped<int16_t>(grown(header.m_hitPoints));
    header.m_maxHitPoints = Wrapped<int16_t>(grown(static_cast<uint16_t>(header.m_maxHitPoints)));

    if (header.m_gold != 0 && Options().m_bNightmareBonusGold) header.m_gold += NIGHTMARE_GOLD;
    for (uint8_t* level : {&header.m_level1, &header.m_level2, &header.m_level3}) {
        if (*level != 0) *level = Wrapped<uint8_t>(*level + NIGHTMARE_LEVELS);
    }
}

void CGameSprite::NightmareDowngrade() {
    CCreatureFileHeader& header = m_baseStats;
    header.m_nightmareApplied = 0;
    if (header.m_xpValue > NIGHTMARE_XP_BONUS / 2 && Options().m_bNightmareBonusXP) {
        header.m_xpValue = header.m_xpValue / NIGHTMARE_XP_FACTOR - NIGHTMARE_XP_BONUS / 2;
    }
    header.m_thac0 = Wrapped<int8_t>(header.m_thac0 + NIGHTMARE_THAC0);
    header.m_numberOfAttacks = Wrapped<uint8_t>(header.m_numberOfAttacks - 1);
    for (uint8_t* save : {&header.m_saveVsDeath, &header.m_saveVsWands, &header.m_saveVsPoly, &header.m_saveVsBreath,
                          &header.m_saveVsSpell}) {
        *save = Wrapped<uint8_t>(*save - 1);
    }

    // Only living creatures are weakened, and a wounded one must not come out of it dead.
    const bool ally = IsAlly(m_aiType.m_nEA);
    const auto shrunk = [&](int value) {
        const int weakened =
            ally ? (value - ALLY_HP_BONUS) / ALLY_HP_FACTOR : (value - OTHER_HP_BONUS) / OTHER_HP_FACTOR;
        return std::max(weakened, 1);
    };
    header.m_hitPoints = Wrapped<int16_t>(shrunk(header.m_hitPoints));
    header.m_maxHitPoints = Wrapped<int16_t>(shrunk(static_cast<uint16_t>(header.m_maxHitPoints)));

    if (header.m_gold > NIGHTMARE_GOLD && Options().m_bNightmareBonusGold) header.m_gold -= NIGHTMARE_GOLD;
    for (uint8_t* level : {&header.m_level1, &header.m_level2, &header.m_level3}) {
        if (*level > NIGHTMARE_LEVELS) *level = Wrapped<uint8_t>(*level - NIGHTMARE_LEVELS);
    }
}
