#include <gtest/gtest.h>

#include "world/game/game.h"
#include "world/objects/actor.h"

namespace {

class IdentityTriggers : public ObjectsTest {
protected:
    struct Case {
        int16_t id;
        int32_t param1;
        bool expected;
        int32_t param2 = 0;
        const char* text = "";
    };

    static void ExpectAnswers(CGameAIBase& asker, const CGameObject& about, std::initializer_list<Case> cases) {
        for (const Case& row : cases) {
            CAITrigger trigger(row.id, row.param1);
            trigger.m_object = about.GetAIType();
            trigger.m_nParam2 = row.param2;
            trigger.m_sString1 = row.text;
            EXPECT_EQ(asker.EvaluateStatusTrigger(trigger), row.expected)
                << row.id << " " << row.param1 << " " << row.param2 << " " << row.text;
        }
    }

    // A neutral fighter-mage woman of race 3, with 20 hit points.
    CGameSprite& Neighbour() {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
        creature.SetAIType(CAIObjectType(CAIObjectType::EA_NEUTRAL, 1, 3, CAIObjectType::C_FIGHTER_MAGE, 9,
                                         CAIObjectType::SEX_FEMALE, 17, creature.GetId()));
        creature.m_baseStats.m_hitPoints = 20;
        creature.m_baseStats.m_morale = 10;
        creature.m_baseStats.m_reputation = 12;
        creature.m_baseStats.m_faction = 4;
        creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_STR, 18);
        return creature;
    }
};

TEST_F(IdentityTriggers, IdentifiersAndNumbersOfACreature) {
    CGameSprite& creature = Neighbour();
    Actor& asker = Place<Actor>();
    ExpectAnswers(asker, creature,
                  {
                      {CAITrigger::ALLEGIANCE, CAIObjectType::EA_NEUTRAL, true},
                      {CAITrigger::ALLEGIANCE, CAIObjectType::EA_ENEMY, false},
                      {CAITrigger::RACE, 3, true},
                      {CAITrigger::RACE, 3 + 256, false},  // the byte is compared whole with p1
                      {CAITrigger::GENDER, CAIObjectType::SEX_FEMALE, true},
                      {CAITrigger::ALIGNMENT, 17, true},
                      {CAITrigger::SPECIFICS, 8, false},
                      {CAITrigger::CLASS, CAIObjectType::C_FIGHTER_MAGE, true},
                      {CAITrigger::CLASS, CAIObjectType::C_ANY_MAGE, true},
                      {CAITrigger::CLASS, CAIObjectType::C_MAGE, false},
                      {CAITrigger::CLASS, CAIObjectType::C_CLERIC_MAGE, false},

                      {CAITrigger::HP, 20, true},
                      {CAITrigger::HPGT, 19, true},
                      {CAITrigger::HPLT, 20, false},
                      // No maximum: divided by 1.
                      {CAITrigger::HPPERCENT, 2000, true},
                      {CAITrigger::HPPERCENTLT, 2001, true},
                      {CAITrigger::MORALE, 256 + 10, true},
                      {CAITrigger::MORALEGT, 9, true},
                      {CAITrigger::MORALELT, 10, false},
                      {CAITrigger::REPUTATION, 12, true},
                      {CAITrigger::STATECHECK, STATE_INVISIBLE, false},
                      {CAITrigger::NOTSTATECHECK, STATE_INVISIBLE, true},
                      {CAITrigger::CHECKSTAT, 18, true, CDerivedStats::OFFSET_STR},
                      {CAITrigger::CHECKSTATGT, 17, true, CDerivedStats::OFFSET_STR},
                      {CAITrigger::CHECKSTATLT, 18, false, CDerivedStats::OFFSET_STR},
                      {CAITrigger::CHECKSTAT, 0, true, 32767},  // a statistic that is none reads 0
                      {CAITrigger::FACTION, 4, true},
                      {CAITrigger::FACTION, 4 + 256, true},  // a byte
                      {CAITrigger::TEAM, 4, false},
                      {CAITrigger::LEFTCLASS, 0, false},
                      {CAITrigger::SHARESSPECIFICS, 0, false},
                      {CAITrigger::HASFIRSTLISTSTATE, 0, false},
                      {CAITrigger::HASSECONDLISTSTATE, 0, false},
                      {CAITrigger::ISLASTTALKEDTO, 0, false},
                      {CAITrigger::ISPASTMEMBER, 0, false},
                      // No case, and beyond the table.
                      {16416, 0, false},
                      {CAITrigger::NEAROWNSAVEDLOCATION, 0, false},
                      {-1, 0, false},
                  });

    creature.m_derivedStats.m_generalState = STATE_INVISIBLE;
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_HELD, 1);
    creature.m_baseStats.m_flags |= CCreatureFileHeader::FLAG_PAST_MEMBER;
    asker.m_last.m_lTalkedTo = creature.GetAIType();
    asker.SetAIType(CAIObjectType(0, 0, 0, 0, 9, 0, 0, asker.GetId()));
    ExpectAnswers(asker, creature,
                  {
                      {CAITrigger::STATECHECK, STATE_INVISIBLE | STATE_DEAD, true},
                      {CAITrigger::NOTSTATECHECK, STATE_INVISIBLE, false},
                      {CAITrigger::HASFIRSTLISTSTATE, 0, true},
                      {CAITrigger::HASSECONDLISTSTATE, 0, false},
                      {CAITrigger::ISLASTTALKEDTO, 0, true},
                      {CAITrigger::ISPASTMEMBER, 0, true},
                      {CAITrigger::SHARESSPECIFICS, 0, true},
                  });
}

TEST_F(IdentityTriggers, AMemberStandsByThePartysReputation) {
    CGameSprite& member = PlaceMember(0);
    member.m_baseStats.m_reputation = 3;
    Game().m_party.reputation = 105;
    ExpectAnswers(member, member,
                  {
                      {CAITrigger::REPUTATION, 10, true},
                      {CAITrigger::REPUTATIONGT, 9, true},
                      {CAITrigger::REPUTATIONLT, 10, false},
                  });
}

// What nobody answers is false, on every kind of asker.
TEST_F(IdentityTriggers, ANamedObjectThatIsNoCreatureAnswersFalse) {
    Actor& asker = Place<Actor>();
    Actor& plain = Place<Actor>();
    for (const int16_t id : {CAITrigger::HP, CAITrigger::CLASS, CAITrigger::HASKIT, CAITrigger::FACTION,
                             CAITrigger::MODALSTATEOBJECT, CAITrigger::ISWEAPONRANGED, CAITrigger::HASDISPLAYNAME}) {
        ExpectAnswers(asker, plain, {{id, 0, false}});
    }
    CAITrigger nobody(CAITrigger::HP, 0);
    nobody.m_object = CAIObjectType::WithInstance(0x7FFF0001);
    EXPECT_FALSE(asker.EvaluateStatusTrigger(nobody));
}

}  // namespace
