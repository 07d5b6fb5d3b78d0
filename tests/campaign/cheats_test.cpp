// The campaign's debug shortcuts on the object under the pointer.
#include "campaign/ostravelle.h"
#include "net/messages/message_handler.h"
#include "res/dimm.h"
#include "support/game/test_objects.h"
#include "world/rules/spell_file.h"
#include "world/script/group.h"
#include "world/script/object_ids.h"
#include "writers/creature_writers.h"
#include "writers/item_writers.h"

namespace {

using C = CAIObjectIds;

class CampaignCheats : public ObjectsTest {
protected:
    void Point(const CGameObject& object) {
        Game().SetVisibleArea(m_area->m_id);
        m_area->m_input.m_idUnderPointer = object.GetId();
    }

    static void Companion(const char* name) {
        CreatureFilePlan plan;
        plan.hitPoints = plan.maxHitPoints = 10;
        plan.scriptName = name;
        dimmServiceFromMemory(name, RES_CRE, WriteCreature(plan));
    }

    static void Spells(std::initializer_list<const char*> names) {
        for (const char* name : names) dimmServiceFromMemory(name, RES_SPL, WriteSpell({.level = 1}));
    }

    COstravelle m_rules;
};

TEST_F(CampaignCheats, TheCompanionsThatExistComeAndAreToldToJoin) {
    Companion("VEVOV");
    Companion("ZODEZ");
    CGameSprite& pointed = PlaceCreature(CAIObjectType::EA_NEUTRAL, {300, 240});

    // No party, or nothing pointed at: nobody comes.
    Point(pointed);
    m_rules.Cheat_SpawnAndJoinAllPartyMembers();
    EXPECT_FALSE(m_area->m_objectNames.FindKey("VEVOV"));
    CGameSprite& leader = PlaceMember(0);
    Game().GetGroup().Add(leader.GetId());
    m_area->m_input.m_idUnderPointer = NO_OBJECT;
    m_rules.Cheat_SpawnAndJoinAllPartyMembers();
    EXPECT_FALSE(m_area->m_objectNames.FindKey("VEVOV"));

    Point(pointed);
    const size_t queued = Messages().GetCount();
    m_rules.Cheat_SpawnAndJoinAllPartyMembers();
    EXPECT_EQ(Messages().GetCount(), queued + 2);
    std::vector<CPoint> places;
    for (const char* name : {"VEVOV", "ZODEZ"}) {
        const CVariable* entry = m_area->m_objectNames.FindKey(name);
        ASSERT_TRUE(entry) << name;
        const auto* companion = FindObject<CGameSprite>(entry->m_nValue);
        ASSERT_TRUE(companion) << name;
        EXPECT_EQ(companion->GetArea(), m_area);
        EXPECT_LT(std::abs(companion->GetPos().x - 300) + std::abs(companion->GetPos().y - 240), 80) << name;
        places.push_back(companion->GetPos());
    }
    EXPECT_FALSE(m_area->m_objectNames.FindKey("DEDEZA"));
}

TEST_F(CampaignCheats, EverySpellIsKnownAtItsLevelAndThePriestsBookEndsAtSeven) {
    Spells({"SPWI101", "SPWI205", "SPWI999", "SPPR101", "SPPR799", "SPPR801", "SPPR901"});
    CGameSprite& companion = PlaceCreature(CAIObjectType::EA_PC);
    Point(companion);
    m_rules.Cheat_GiveAllSpells();

    EXPECT_EQ(companion.GetAIType().GetClass(), C::C_FIGHTER_MAGE_CLERIC);
    EXPECT_EQ(companion.m_baseStats.m_kitLow, 0x4000);
    EXPECT_EQ(companion.m_baseStats.m_level2, 18);
    struct Known {
        const char* spell;
        int level;
        bool priest;
        bool known;
    };
    const Known cases[] = {
        {"SPWI101", 0, false, true}, {"SPWI205", 1, false, true},  {"SPWI999", 8, false, true},
        {"SPPR101", 0, true, true},  {"SPPR799", 6, true, true},   {"SPPR801", 7, true, false},
        {"SPPR901", 8, true, false}, {"SPWI102", 0, false, false},
    };
    for (const Known& c : cases) {
        const int index = c.priest ? companion.GetKnownSpellIndexPriest(c.spell, c.level)
                                   : companion.GetKnownSpellIndexMage(c.spell, c.level);
        EXPECT_EQ(index >= 0, c.known) << c.spell;
        // The slots of the priest's seventh level stay as they were.
        if (!c.known || (c.priest && c.level == 6)) continue;
        int ready = 0;
        for (int i = 0; i < 40; ++i) {
            CCreatureFileMemorizedSpell* copy =
                c.priest ? companion.GetMemorizedSpellPriest(c.level, i) : companion.GetMemorizedSpellMage(c.level, i);
            if (copy && copy->m_spell == c.spell && (copy->m_flags & CCreatureFileMemorizedSpell::FLAG_READY)) ++ready;
        }
        EXPECT_EQ(ready, 10) << c.spell;
    }

    // The protagonist, who keeps a level for each class, becomes a mage.
    CGameSprite& protagonist = PlaceCreature(CAIObjectType::EA_PC);
    protagonist.m_derivedStats.m_perClassXP = true;
    protagonist.m_baseStats.m_flags |= 0x58;
    Point(protagonist);
    m_rules.Cheat_GiveAllSpells();
    EXPECT_EQ(protagonist.GetAIType().GetClass(), C::C_MAGE);
}

}  // namespace
