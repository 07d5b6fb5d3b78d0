// The campaign's party members.
#include <algorithm>
#include <cstdlib>
#include <span>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "foundation/string.h"
#include "sound/sound.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/slot_layout.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr const char* SCRIPT_NAMES[COstravelle::CHARACTER_COUNT] = {"ZORUREZI", "ROVOV", "VUZAR", "ZEZAR",
                                                                    "DEDEZA",   "VEVOV", "ZODEZ", "VEZERI"};

using Id = COstravelle::CharacterId;

Id CharacterOf(const CGameSprite& creature) {
    return COstravelle::OVGetCharacterIDFromScriptName(creature.m_szScriptName.View());
}

// One of `count` alike, as the voice lines have always drawn.
int Choose(int count) { return count * (Rand() & RANDOM_MAX) >> 15; }
// One of two, from the draw's upper bit.
int ChooseOfTwo() { return (Rand() & RANDOM_MAX) >> 14; }

template <size_t N>
CResRef OneOf(const char* const (&names)[N]) {
    return CResRef(names[Choose(N)]);
}

constexpr uint32_t BIOGRAPHIES[COstravelle::CHARACTER_COUNT] = {38787, 39424, 39427, 39426, 39428, 39429, 39423, 39425};

// The first living creature among `ids` that falls under the selector.
bool AnyLivingOfType(std::span<const int32_t> ids, const CAIObjectType& selector) {
    for (const int32_t id : ids) {
        const auto* creature = FindObject<CGameSprite>(id);
        if (creature && !creature->IsDead() && creature->GetAIType().OfType(selector)) return true;
    }
    return false;
}

}  // namespace

COstravelle::CharacterId COstravelle::OVGetCharacterIDFromScriptName(std::string_view scriptName) {
    for (int id = 0; id < CHARACTER_COUNT; ++id) {
        if (EqualsNoCase(scriptName, SCRIPT_NAMES[id])) return CharacterId(id);
    }
    return CHARACTER_NONE;
}

// Those who wait for room in a full party count as members.
bool COstravelle::IsCharacterInParty(const CAIObjectType& selector) {
    const PartyState& party = Game().m_party;
    const int32_t id = selector.m_nInstance;
    if (id != CAIObjectType::INSTANCE_NONE) {
        if (Game().IsPartyMember(id)) {
            const auto* member = FindObject<CGameSprite>(id);
            return member && !member->IsDead();
        }
        // Only that one: the type alone would take anybody who waits for it.
        const bool waits = std::ranges::find(party.overflow, id) != party.overflow.end();
        return waits && AnyLivingOfType(std::span(&id, 1), selector);
    }
    return AnyLivingOfType(party.members, selector) || AnyLivingOfType(party.overflow, selector);
}

bool COstravelle::OVIsCharacterInParty(int32_t characterId) {
    for (const int32_t id : Game().m_party.members) {
        const auto* member = FindObject<CGameSprite>(id);
        if (member && CharacterOf(*member) == characterId) return true;
    }
    return false;
}

bool COstravelle::IsThief(const CGameSprite* creature) const {
    if (!creature) return false;
    switch (CharacterOf(*creature)) {
        case CHARACTER_ZORUREZI: return creature->GetAIType().GetClass() == CAIObjectType::C_THIEF;
        case CHARACTER_ROVOV: return true;
        default: return false;
    }
}

// A row that the table lacks answers its default.
int32_t COstravelle::GetRaceText(const CGameSprite& creature) const {
    const C2DArray& characters = Rules().Table(CRuleTables::OVK_CHARACTERS);
    return static_cast<int32_t>(
        std::strtol(characters.GetAt("RACE", creature.m_szScriptName.View()).c_str(), nullptr, 10));
}

uint32_t COstravelle::GetBiography(const CGameSprite& creature) const {
    const Id id = CharacterOf(creature);
    return id == CHARACTER_NONE ? UINT32_MAX : BIOGRAPHIES[id];
}

CString COstravelle::GetInventoryPlaceholder(CGameSprite* creature, int32_t buttonId) {
    const Id id = creature ? CharacterOf(*creature) : CHARACTER_NONE;
    const auto pictureOf = [&](EquipmentSlotTypes type) -> const char* {
        switch (type) {
            case SLOT_WEAPON:
                return id == CHARACTER_DEDEZA ? "IVPIBOW" : id == CHARACTER_ZODEZ ? "IVPITETH" : "IVISWRD";
            case SLOT_QUIVER: return "IVIARW";
            case SLOT_RING: return "IVPIRING";
            case SLOT_QUICK_ITEM: return "IVQIITM";
            case SLOT_TATTOO: return "IVPITATT";
            case SLOT_LENS_EAR:
                return id == CHARACTER_DEDEZA ? "IVPILENS" : id == CHARACTER_VEVOV ? "IVSLOT" : "IVPIEARL";
            case SLOT_EYE_EAR: return id == CHARACTER_ZORUREZI ? "IVPIEYER" : "IVPIEARR";
            case SLOT_HAND: return "IVPIHNDR";
            case SLOT_CHEST: return "IVPICHST";
            case SLOT_WRIST: return "IVPIWRST";
            default: return nullptr;
        }
    };
    constexpr EquipmentSlotTypes SEARCHED[] = {SLOT_WEAPON,   SLOT_QUIVER,  SLOT_RING, SLOT_QUICK_ITEM, SLOT_TATTOO,
                                               SLOT_LENS_EAR, SLOT_EYE_EAR, SLOT_HAND, SLOT_CHEST,      SLOT_WRIST};
    const CRuleTables& rules = Rules();
    for (const EquipmentSlotTypes type : SEARCHED) {
        for (int32_t index = 0; index < rules.GetInventorySlotTotalCountFromType(type); ++index) {
            if (rules.GetInventorySlotButtonIDFromType(type, index) == buttonId) return pictureOf(type);
        }
    }
    return "IVSLOT";
}

CResRef COstravelle::GetInventoryVOSoundResRef(CharacterId id) {
    switch (id) {
        case CHARACTER_ZORUREZI: return CResRef("ZOR082");
        case CHARACTER_ROVOV: return OneOf({"ROV366D", "ROV377A", "ROV462C", "ROV464A", "ROV464B"});
        case CHARACTER_VUZAR: return CResRef("VUZ157");
        case CHARACTER_ZEZAR: return CResRef("ZEZ179");
        case CHARACTER_DEDEZA: return CResRef("DED137");
        case CHARACTER_VEVOV: return CResRef("VEV185");
        case CHARACTER_ZODEZ: return OneOf({"ZOD353", "ZOD355", "ZOD578", "ZOD356", "ZOD579"});
        case CHARACTER_VEZERI: return CResRef(ChooseOfTwo() == 0 ? "VEZ075" : "VEZ074");
        default: return {};
    }
}

CResRef COstravelle::GetZorureziRevivalReaction(int32_t characterId) {
    switch (characterId) {
        case CHARACTER_ZORUREZI: return OneOf({"ZOR151B", "ZOR152B", "ZOR153", "ZOR154"});
        case CHARACTER_ROVOV:
            return OneOf(
                {"ROV506D", "ROV507B", "ROV508D", "ROV509B", "ROV509F", "ROV510E", "ROV510F", "ROV511G", "ROV512C"});
        case CHARACTER_VUZAR: return OneOf({"VUZ218", "VUZ219"});
        case CHARACTER_ZEZAR: return OneOf({"ZEZ295", "ZEZ296", "ZEZ297", "ZEZ298"});
        case CHARACTER_DEDEZA: return OneOf({"DED223", "DED224", "DED225"});
        case CHARACTER_VEVOV: return OneOf({"VEV218", "VEV219", "VEV220", "VEV221"});
        case CHARACTER_ZODEZ:
            return OneOf({"ZOD397A", "ZOD398B", "ZOD400A", "ZOD401D", "ZOD402C", "ZOD403A", "ZOD404C", "ZOD405A",
                          "ZOD406A", "ZOD407A"});
        case CHARACTER_VEZERI: return OneOf({"VEZ162", "VEZ163", "VEZ164"});
        default: return {};
    }
}

// One companion has a word for what goes on another, now and then, and for two garments always.
void COstravelle::LetZodezBeCreepy(int16_t portrait, const CItem* item) {
    CZorGame& game = Game();
    if (!item || portrait < 0 || portrait >= game.GetNumCharacters()) return;
    const auto* member = FindObject<CGameSprite>(game.GetCharacterId(portrait));
    if (!member || CharacterOf(*member) != CHARACTER_ZODEZ) return;

    CResRef line;
    const CResRef name = item->GetResRef();
    if (name == CResRef("CHASTITY") || name == CResRef("AVEST")) {
        constexpr const char* GARMENT_LINES[] = {"ZOD582A", "ZOD582C", "ZOD582D", "ZOD582E"};
        line = CResRef(GARMENT_LINES[(Rand() & RANDOM_MAX) >> 13]);
    } else {
        const bool rovov = OVIsCharacterInParty(CHARACTER_ROVOV);
        const bool zezar = OVIsCharacterInParty(CHARACTER_ZEZAR);
        if (!rovov && !zezar) return;
        if (Choose(5) != 0) return;
        const bool aboutRovov = rovov && (!zezar || ChooseOfTwo() == 0);
        line = CResRef(aboutRovov ? "ZOD223" : "ZOD224");
    }
    CSound sound;
    sound.SetFireForget(true);
    sound.SetChannel(0);
    sound.SetResRef(line);
    sound.Play(false);
}

// Once a game: the variable remembers it.
uint32_t COstravelle::GetZezarRingJoke(const CGameSprite& creature) {
    if (CharacterOf(creature) != CHARACTER_ZEZAR) return 0;
    constexpr std::string_view RING_EQUIPPED = "Zezar_Ring_Equipped";
    constexpr int32_t REMARKED = 2;
    CVariableHash& globals = Game().GetVariables();
    if (CVariable* ring = globals.FindKey(RING_EQUIPPED)) {
        if (ring->m_nValue != 0) return 0;
        ring->m_nValue = REMARKED;
    } else {
        CVariable added{.m_szName = CString(RING_EQUIPPED), .m_nValue = REMARKED};
        globals.AddKey(added);
    }
    return ChooseOfTwo() == 0 ? 0xF0070B : 0xF0070C;
}
