// Engine mode 3: what two of the campaign's companions gain when they level up, lore for one and a weapon that grows
// with the other.
#include <algorithm>

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/messages/item_messages.h"
#include "net/messages/message.h"
#include "res/tlk_table.h"
#include "screens/character/create_char_screen.h"
#include "sound/sound.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr int32_t LORE_PER_LEVEL = 5;
constexpr uint8_t LORE_CAP = 100;
constexpr uint32_t STRREF_LORE_GAINED = EngineString(1860);
constexpr uint32_t STRREF_WEAPON_CHANGED = EngineString(1825);
constexpr const char* MORALE_VARIABLE = "KV_VEZERI_MORALE";

int32_t FirstClassLevel(const CDerivedStats& stats) { return stats.GetAtOffset(CDerivedStats::OFFSET_LEVEL1); }

// The stages of the weapon, by the level from which each holds.
struct WeaponStage {
    int32_t fromLevel;
    int32_t stage;
};
constexpr WeaponStage WEAPON_STAGES[] = {{10, 2}, {7, 1}, {4, 0}};

// By morale kind (low, high, middling), then by stage.
constexpr const char* WEAPON_NAMES[][3] = {
    {"BRoruvi", "BRoruvi2", "BRoruvi3"},
    {"GRoruvi", "GRoruvi2", "GRoruvi3"},
    {"NRoruvi", "NRoruvi2", "NRoruvi3"},
};

}  // namespace

void CScreenCreateChar::HandleVossmirNPCs(CGameSprite& character, const CDerivedStats& before,
                                          const CDerivedStats& after) {
    if (!IsCampaignMode()) return;
    const int32_t gained = FirstClassLevel(after) - FirstClassLevel(before);
    CCreatureFileHeader& file = character.m_baseStats;
    switch (COstravelle::OVGetCharacterIDFromScriptName(character.GetAIType().m_sName.View())) {
        case COstravelle::CHARACTER_ZEZAR:
            if (file.m_lore < LORE_CAP) {
                const int32_t gain = LORE_PER_LEVEL * gained;
                m_pLevelUpInfo.push_back(
                    FormatString("+%d %s\n", gain, CTavoshEngine::FetchString(STRREF_LORE_GAINED).c_str()));
                file.m_lore = static_cast<uint8_t>(std::min<int32_t>(LORE_CAP, file.m_lore + gain));
            }
            return;
        case COstravelle::CHARACTER_VEZERI:
            if (gained > 0 && HandleVezeriWeaponChange(character, before, after))
                m_pLevelUpInfo.push_back(
                    FormatString("%s\n", CTavoshEngine::FetchString(STRREF_WEAPON_CHANGED).c_str()));
            return;
        default: return;
    }
}

bool CScreenCreateChar::HandleVezeriWeaponChange(CGameSprite& character, const CDerivedStats& before,
                                                 const CDerivedStats& after) {
    const int32_t morale = Game().GetVariables().PeekValue(MORALE_VARIABLE);
    const int32_t level = FirstClassLevel(after);
    const auto stage = std::ranges::find_if(WEAPON_STAGES, [&](const WeaponStage& s) { return level >= s.fromLevel; });
    if (stage == std::end(WEAPON_STAGES) || FirstClassLevel(before) >= stage->fromLevel) return false;
    constexpr int32_t LOW_MORALE = 5;
    constexpr int32_t HIGH_MORALE = 14;
    const int32_t moraleKind = morale <= LOW_MORALE ? 0 : morale > HIGH_MORALE ? 1 : 2;
    return PerformVezeriWeaponChange(character, moraleKind, stage->stage);
}

bool CScreenCreateChar::PerformVezeriWeaponChange(CGameSprite& character, int32_t moraleKind, int32_t stage) {
    if (moraleKind < 0 || moraleKind >= static_cast<int32_t>(std::size(WEAPON_NAMES)) || stage < 0 ||
        stage >= static_cast<int32_t>(std::size(WEAPON_NAMES[0]))) {
        return false;
    }
    const CResRef name(WEAPON_NAMES[moraleKind][stage]);
    const CItem weapon(name);
    if (!weapon.Demand()) return false;

    const CItem* held = character.m_equipment.GetItem(character.m_equipment.m_selectedWeapon);
    const CResRef heldName = held ? held->GetResRef() : CResRef();
    PostMessage(CMessageTransformItem(MessageItem(weapon), heldName, character.GetId(), character.GetId()));

    constexpr int32_t COIN = 0x4000;
    CSound sound(CResRef((Rand() & COIN) ? "VEZ083" : "VEZ082"), 0, character.GetChannel());
    sound.SetFireForget(true);
    sound.Play();
    return true;
}
