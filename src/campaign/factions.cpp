// The factions that the protagonist can join, the pictures of alignments, what the list of saves shows of a game, and
// what follows when a script changes an alignment or a faction.
#include <array>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/lua.h"
#include "foundation/string.h"
#include "screens/character/character_screen.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/save_slot.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

struct Faction {
    int32_t code;
    int32_t frame;
    uint32_t description;
};
constexpr Faction FACTIONS[] = {
    {0, 0, 0xF00536}, {2, 3, 0xF00539}, {3, 7, 0xF00537}, {4, 2, 0xF00538},
    {5, 4, 0xF0053A}, {8, 5, 0xF0053B}, {9, 6, 0xF00534}, {12, 1, 0xF00535},
};
constexpr int32_t NO_FACTION = 0;

// Who has joined what, as the story's variables say, in the order the record lists them.
struct Joining {
    const char* variable;
    int32_t value;
    int32_t alsoValue;
    int32_t code;
};
constexpr Joining JOININGS[] = {
    {"Join_Forgemen", 6, 6, 3},   {"Join_Savourers", 1, 1, 4}, {"Join_Ashmen", 1, 1, 2},
    {"Join_Anarchists", 1, 1, 5}, {"Join_Riotmen", 1, 3, 8},
};

struct AlignmentFrame {
    uint8_t alignment;
    uint32_t frame;
};
constexpr AlignmentFrame ALIGNMENT_FRAMES[] = {{0x12, 1}, {0x13, 2}, {0x21, 3}, {0x22, 4},
                                               {0x23, 5}, {0x31, 6}, {0x32, 7}, {0x33, 8}};

// The variables whose change may take things off the protagonist.
constexpr const char* CHANGES_WHAT_IS_WORN[] = {
    "LAW", "GOOD", "Join_Savourers", "Join_Ashmen", "Join_Anarchists", "Join_Riotmen", "Join_Forgemen"};

constexpr uint32_t CLASS_TEXT_KIT = 0x4000;

}  // namespace

int32_t COstravelle::GetFactionInfo(int32_t code, int32_t& frame, uint32_t& description) {
    for (const Faction& faction : FACTIONS) {
        if (faction.code != code) continue;
        frame = faction.frame;
        description = faction.description;
    }
    return code;
}

// A faction of its own that the table does not know shows the picture and the text of none.
void COstravelle::PushFactionInfo(const CGameSprite& creature) const {
    std::vector<int32_t> codes;
    if (creature.m_baseStats.KeepsPerClassXP()) {
        const CVariableHash& globals = Game().GetVariables();
        for (const Joining& joining : JOININGS) {
            const int32_t value = globals.PeekValue(joining.variable, 0);
            if (value == joining.value || value == joining.alsoValue) codes.push_back(joining.code);
        }
        if (codes.empty()) codes.push_back(NO_FACTION);
    } else {
        codes.push_back(creature.m_baseStats.m_faction);
    }

    LuaTable record = LuaTable::OnTop();
    LuaTable factions = record.NewTable("factions");
    {
        LuaTable joined = factions.NewTable("joinedFactions");
        for (const int32_t code : codes) {
            int32_t frame = FACTIONS[0].frame;
            uint32_t description = FACTIONS[0].description;
            GetFactionInfo(code, frame, description);
            joined.AppendTable().Set("frame", frame).Set("description", description);
        }
    }
    factions.Set("current", 1);
}

uint32_t COstravelle::GetAlignmentFrame(uint8_t alignment) const {
    for (const auto& [shown, frame] : ALIGNMENT_FRAMES) {
        if (shown == alignment) return frame;
    }
    return 0;
}

void COstravelle::PushSaveInfo(const CSaveGameSlot& slot, LuaTable& table) {
    int32_t factionFrame = 0;
    if (slot.GetFactionValue("Join_Anarchists") == 1) {
        factionFrame = 4;
    } else if (slot.GetFactionValue("Join_Riotmen") == 1) {
        factionFrame = 5;
    } else if (slot.GetFactionValue("Join_Forgemen") == 6) {
        factionFrame = 7;
    } else if (slot.GetFactionValue("Join_Savourers") == 1) {
        factionFrame = 2;
    } else if (slot.GetFactionValue("Join_Ashmen") == 1) {
        factionFrame = 3;
    }
    table.Set("areaName", slot.m_areaName.View())
        .Set("alignmentFrame", GetAlignmentFrame(slot.m_alignment))
        .Set("class", Rules().GetClassTextMixed(slot.m_class, CLASS_TEXT_KIT, 0))
        .Set("factionFrame", factionFrame);
}

void COstravelle::PushLevelUpInfo(CGameSprite* creature) {
    if (creature) creature->UpdateLuaStats();
}

void COstravelle::GlobalChanged(const CString& name) {
    if (!IsCampaignMode()) return;
    bool matters = false;
    for (const char* variable : CHANGES_WHAT_IS_WORN) matters = matters || EqualsNoCase(name.View(), variable);
    if (!matters) return;
    const auto& slots = Game().m_party.characterSlots;
    if (!FindObject<CGameSprite>(slots[0])) return;
    if (CScreenCharacter* screen = g_pTavoshMivrel->GetEngineCharacter()) {
        screen->SetSelectedCharacter(0);
        screen->CheckDropEquipment();
    }
}
