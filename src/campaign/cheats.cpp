// The campaign's debug shortcuts, on the object under the pointer: every companion comes and joins, or a creature
// becomes a caster who knows and has memorised every spell.
#include "campaign/ostravelle.h"
#include "foundation/string.h"
#include "net/messages/action_messages.h"
#include "net/messages/message.h"
#include "res/dimm.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/creature_records.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/variable.h"
#include "world/script/action.h"
#include "world/script/action_ids.h"
#include "world/script/group.h"
#include "world/script/object_ids.h"

namespace {

using C = CAIObjectIds;

// In the order in which they come.
constexpr const char* COMPANIONS[] = {"VEZERI", "DEDEZA", "VEVOV", "ZEZAR", "ZODEZ", "ROVOV", "VUZAR"};

CGameObject* UnderPointer() {
    const CGameArea* area = Game().GetVisibleArea();
    return area ? FindObject(area->m_input.m_idUnderPointer) : nullptr;
}

constexpr int MAGE_LEVELS = 9;
// The priest's book has seven levels; the spells of the two above it are no priest's.
constexpr int PRIEST_LEVELS = 7;
constexpr int SLOTS_MAGE_LEVELS = 9, SLOTS_PRIEST_LEVELS = 6;
constexpr int ALL_SLOTS = 10000;
constexpr int COPIES = 10;
constexpr int SPELLS_A_LEVEL = 99;
constexpr uint16_t CHEAT_KIT = 0x4000;
constexpr uint8_t CHEAT_LEVEL = 18;
constexpr const char* ABILITIES[] = {
    CGameSprite::RESSPELL_LITANYOFCURSES, CGameSprite::RESSPELL_SKULLMOB, CGameSprite::RESSPELL_STORIESBONESTELL,
    CGameSprite::RESSPELL_SENSORYTOUCH,   CGameSprite::RESSPELL_KISS,     CGameSprite::RESSPELL_RAISEDEAD};

struct Book {
    const char* pattern;
    int levels;
    int (CGameSprite::*addKnown)(const CResRef&, int);
    int (CGameSprite::*knownIndex)(const CResRef&, int);
    int (CGameSprite::*memorize)(int, int, int&);
    CCreatureFileMemorizedSpell* (CGameSprite::*memorized)(int, int);
};
constexpr Book BOOKS[] = {
    {"SPWI%d", MAGE_LEVELS, &CGameSprite::AddKnownSpellMage, &CGameSprite::GetKnownSpellIndexMage,
     &CGameSprite::MemorizeSpellMage, &CGameSprite::GetMemorizedSpellMage},
    {"SPPR%d", PRIEST_LEVELS, &CGameSprite::AddKnownSpellPriest, &CGameSprite::GetKnownSpellIndexPriest,
     &CGameSprite::MemorizeSpellPriest, &CGameSprite::GetMemorizedSpellPriest},
};

// Known at its level, and memorised ten times, each copy ready to cast.
void Learn(CGameSprite& creature, const Book& book, const CResRef& spell, int level) {
    (creature.*book.addKnown)(spell, level);
    const int known = (creature.*book.knownIndex)(spell, level);
    for (int copy = 0; copy < COPIES; ++copy) {
        int index = 0;
        if (!(creature.*book.memorize)(level, known, index)) continue;
        if (CCreatureFileMemorizedSpell* memorized = (creature.*book.memorized)(level, index))
            memorized->m_flags |= CCreatureFileMemorizedSpell::FLAG_READY;
    }
}

}  // namespace

void COstravelle::Cheat_SpawnAndJoinAllPartyMembers() {
    const CAIGroup& group = Game().GetGroup();
    auto* pointed = dynamic_cast<CGameAIBase*>(UnderPointer());
    if (group.GetCount() == 0 || !pointed || !pointed->GetArea()) return;
    const int32_t leader = group.GetGroupLeader();
    CGameArea& area = *pointed->GetArea();

    for (const char* name : COMPANIONS) {
        if (!dimmResourceExists(name, RES_CRE)) continue;
        SpritePlacement placement;
        placement.m_startPoint = pointed->GetPos();
        CGameSprite* creature = CGameSprite::Create(CResRef(name), placement);
        if (!creature) continue;
        creature->SetResRef(name);
        const CPoint cell = area.GetSearchMap().GetNearestOpenSquare(
            SearchGrid::CellOf(pointed->GetPos()), pointed->GetTerrainTable(), creature->GetPersonalSpace(), -1);
        creature->AddToArea(&area, SearchGrid::CornerOf(cell), 0, creature->m_animation->GetListType());

        CVariable named;
        named.m_szName = creature->m_szScriptName.View();
        named.m_nValue = creature->GetId();
        area.m_objectNames.AddKey(named);

        PostMessage(CMessageAddAction(CAIAction(CAIAction::JOINPARTY, {-1, -1}, 0, -1), leader, creature->GetId()));
    }
}

void COstravelle::Cheat_GiveAllSpells() {
    auto* creature = dynamic_cast<CGameSprite*>(UnderPointer());
    if (!creature) return;

    CAIObjectType type = creature->GetAIType();
    type.m_nClass = creature->GetActiveStats().m_perClassXP ? C::C_MAGE : C::C_FIGHTER_MAGE_CLERIC;
    // As it was made, which every rebuild starts from.
    creature->SetAIType(type, true, true);
    CCreatureFileHeader& file = creature->m_baseStats;
    file.m_kitLow = CHEAT_KIT;
    file.m_level1 = file.m_level2 = file.m_level3 = CHEAT_LEVEL;
    creature->m_rebuild.m_bEffectsChanged = true;
    creature->ProcessEffectList(true);

    // Both the limits of the statistics and the counts of the spell book.
    const auto allSlots = [&](auto limits, int level) {
        for (CDerivedStats* stats : {&creature->m_derivedStats, &creature->GetActiveStats()})
            (stats->*limits)[level].m_baseCount = (stats->*limits)[level].m_count = ALL_SLOTS;
    };
    for (int level = 0; level < SLOTS_MAGE_LEVELS; ++level) {
        allSlots(&CDerivedStats::m_mageSpellLevels, level);
        creature->SetMaxMemorizedSpellsMage(level, ALL_SLOTS);
    }
    for (int level = 0; level < SLOTS_PRIEST_LEVELS; ++level) {
        allSlots(&CDerivedStats::m_priestSpellLevels, level);
        creature->SetMaxMemorizedSpellsPriest(level, ALL_SLOTS);
    }
    creature->RemoveAllSpellsPriest();
    creature->RemoveAllSpellsMage();

    for (const char* ability : ABILITIES) {
        for (int copy = 0; copy < COPIES; ++copy) creature->AddSpecialAbility(ability, false);
    }
    for (int level = 0; level < MAGE_LEVELS; ++level) {
        for (int j = 1; j <= SPELLS_A_LEVEL; ++j) {
            for (const Book& book : BOOKS) {
                if (level >= book.levels) continue;
                const CResRef spell = FormatString(book.pattern, (level + 1) * 100 + j);
                if (dimmResourceExists(spell, RES_SPL)) Learn(*creature, book, spell, level);
            }
        }
    }
}
