#include "net/messages/message_handler.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/creature/stat_ids.h"
#include "world/objects/actor.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/trigger_region.h"

namespace {

using A = CAIAction;
using T = CAIObjectType;
constexpr int16_t DONE = CGameAIBase::ACTION_DONE;
constexpr int16_t ERROR = CGameAIBase::ACTION_ERROR;
// An id that no object has.
constexpr int32_t MISSING = 0x7FFF0001;

class ObjectActions : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        dimmServiceFromMemory("ORC", RES_CRE, WriteCreature(MakeCreaturePlan()));
    }

    static CAIAction On(int16_t id, const CGameObject* target, int32_t first = 0, int32_t second = 0,
                        int32_t third = 0) {
        CAIAction action(id, {-1, -1}, first, second);
        action.m_nParam3 = third;
        action.m_target = T::WithInstance(target ? target->GetId() : MISSING);
        return action;
    }
    static int16_t Run(CGameAIBase& actor, const CAIAction& action) {
        actor.SetCurrAction(action);
        return actor.ExecuteAction();
    }
    // At (300, 300) to (340, 340).
    CGameTrigger& MakeRegion() {
        STriggerObjectWrapper stored;
        stored.record.bounds = {CAreaPoint{300, 300}, CAreaPoint{340, 340}};
        stored.outline = {{300, 300}, {340, 300}, {340, 340}, {300, 340}};
        return *CGameTrigger::Create(*m_area, stored);
    }
};

struct DamageCase {
    int32_t mode;
    int32_t amount;
    int16_t before;
    int16_t after;
};

// Never below 1, and never above what a signed 16-bit field holds, where 65535 would read as -1.
TEST_F(ObjectActions, ScriptedDamageKeepsHitPointsWithinOneTo32767) {
    const DamageCase cases[] = {
        {3, 0, 10, 1},           {2, 65536, 10, 32767},    {1, 5, 10, 5}, {1, 100, 10, 1}, {0, 5, 10, 15},
        {3, 0x20000, 10, 32767}, {0, 32767, 32000, 32767},
    };
    Actor& actor = Place<Actor>();
    CGameSprite& creature = PlaceCreature(T::EA_ENEMY, {130, 100});
    for (const DamageCase& c : cases) {
        creature.m_baseStats.m_hitPoints = c.before;
        EXPECT_EQ(Run(actor, On(A::DAMAGE, &creature, c.mode, c.amount)), DONE);
        EXPECT_EQ(creature.m_baseStats.m_hitPoints, c.after) << c.mode << " " << c.amount;
    }
    // A dice code is rolled: 2d6.
    creature.m_baseStats.m_hitPoints = 10;
    EXPECT_EQ(Run(actor, On(A::DAMAGE, &creature, 0, 0x2060)), DONE);
    EXPECT_GE(creature.m_baseStats.m_hitPoints, 12);
    EXPECT_LE(creature.m_baseStats.m_hitPoints, 22);
}

TEST_F(ObjectActions, ScriptedDamageToAContainerIsAnErrorAndChangesNothing) {
    Actor& actor = Place<Actor>();
    CGameContainer& chest = *CGameContainer::CreatePile(*m_area, {90, 90, 110, 110});
    const uint32_t flags = chest.m_flags;
    EXPECT_EQ(Run(actor, On(A::DAMAGE, &chest, 1, 5)), ERROR);
    EXPECT_EQ(chest.m_flags, flags);
}

TEST_F(ObjectActions, KillingTheDeadSendsNothing) {
    Actor& actor = Place<Actor>();
    CGameSprite& creature = PlaceCreature(T::EA_ENEMY, {130, 100});
    creature.m_derivedStats.m_generalState |= STATE_DEAD;
    Messages().ClearMessages();
    EXPECT_EQ(Run(actor, On(A::KILL, &creature)), DONE);
    EXPECT_EQ(Messages().GetCount(), 0u);
    creature.m_derivedStats.m_generalState &= ~STATE_DEAD;
    EXPECT_EQ(Run(actor, On(A::KILL, &creature)), DONE);
    EXPECT_EQ(Messages().GetCount(), 1u);
}

TEST_F(ObjectActions, HealingToTheMaximumSparesTheDead) {
    Actor& actor = Place<Actor>();
    CGameSprite& creature = PlaceCreature(T::EA_ENEMY, {130, 100});
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, 30);
    creature.m_baseStats.m_maxHitPoints = 20;
    creature.m_baseStats.m_hitPoints = 3;
    EXPECT_EQ(Run(actor, On(A::HEALTOBASEMAXIMUM, &creature)), DONE);
    EXPECT_EQ(creature.m_baseStats.m_hitPoints, 20);
    EXPECT_EQ(Run(actor, On(A::HEALTOMAXIMUM, &creature)), DONE);
    EXPECT_EQ(creature.m_baseStats.m_hitPoints, 30);
    creature.m_baseStats.m_hitPoints = 0;
    creature.m_derivedStats.m_generalState |= STATE_DEAD;
    EXPECT_EQ(Run(actor, On(A::HEALTOMAXIMUM, &creature)), DONE);
    EXPECT_EQ(creature.m_baseStats.m_hitPoints, 0);
}

TEST_F(ObjectActions, OutsideTheCampaignDeactivatingSparesPartyMembers) {
    Actor& actor = Place<Actor>();
    CGameSprite& member = PlaceMember(0, {130, 100});
    CGameSprite& other = PlaceCreature(T::EA_NEUTRAL, {160, 100});
    EXPECT_EQ(Run(actor, On(A::DEACTIVATE, &member)), DONE);
    EXPECT_EQ(Run(actor, On(A::DEACTIVATE, &other)), DONE);
    Messages().AsynchronousUpdate();
    EXPECT_TRUE(member.m_presence.m_bActiveAI);
    EXPECT_FALSE(other.m_presence.m_bActiveAI);
}

TEST_F(ObjectActions, InTheCampaignActivationSwitchesRegionsAndContainersToo) {
    ScopedEngineMode campaign(3);
    Actor& actor = Place<Actor>();
    CGameTrigger& region = MakeRegion();
    CGameContainer& chest = *CGameContainer::CreatePile(*m_area, {90, 90, 110, 110});
    EXPECT_EQ(Run(actor, On(A::DEACTIVATE, &region)), DONE);
    EXPECT_EQ(Run(actor, On(A::DEACTIVATE, &chest)), DONE);
    EXPECT_NE(region.m_flags & 0x100, 0u);
    EXPECT_NE(chest.m_flags & 0x20, 0u);
    EXPECT_EQ(Run(actor, On(A::ACTIVATE, &region)), DONE);
    EXPECT_EQ(Run(actor, On(A::ACTIVATE, &chest)), DONE);
    EXPECT_EQ(region.m_flags & 0x100, 0u);
    EXPECT_EQ(chest.m_flags & 0x20, 0u);
}

TEST_F(ObjectActions, ProficienciesAndTheirPointsStayWithinTheirFields) {
    Actor& actor = Place<Actor>();
    CGameSprite& creature = PlaceCreature(T::EA_PC, {130, 100});
    constexpr int32_t STAT = 89;  // the first weapon proficiency
    creature.SetActiveProficiency(STAT, 2, true);
    EXPECT_EQ(Run(actor, On(A::ADDPROFICIENCY, &creature, STAT, 3)), DONE);
    EXPECT_EQ(creature.GetActiveProficiency(STAT), 5);
    // However far past what the field holds, without wrapping round.
    for (const int32_t added : {200, INT32_MAX}) {
        EXPECT_EQ(Run(actor, On(A::ADDPROFICIENCY, &creature, STAT, added)), DONE);
        EXPECT_EQ(creature.GetActiveProficiency(STAT), 7);
    }

    const std::pair<int32_t, uint8_t> points[] = {{250, 255}, {-300, 0}, {7, 7}, {INT32_MIN, 0}};
    for (auto [added, expected] : points) {
        creature.SetExtraProficiencyPoints(added > 0 ? 10 : 5);
        const uint8_t start = creature.GetExtraProficiencyPoints();
        EXPECT_EQ(Run(actor, On(A::ADDPROFICIENCYPOINTS, &creature, added)), DONE);
        EXPECT_EQ(creature.GetExtraProficiencyPoints(), added == 7 ? start + 7 : expected) << added;
    }
    EXPECT_EQ(Run(actor, On(A::ADDPROFICIENCYPOINTS, nullptr, 1)), ERROR);
}

TEST_F(ObjectActions, ARegionIsUsedFromTwoSquaresButNotFromThree) {
    CGameTrigger& region = MakeRegion();
    const CPoint use = region.GetUsePoint();
    const auto used = [&] {
        Messages().AsynchronousUpdate();
        const bool any =
            std::ranges::any_of(region.m_pendingTriggers, [](const CAITrigger& t) { return t.m_nTriggerID == 214; });
        region.m_pendingTriggers.clear();
        return any;
    };
    CGameSprite& near = PlaceCreature(T::EA_PC, {use.x + 2 * 16, use.y});
    EXPECT_EQ(Run(near, On(A::USEREGION, &region)), DONE);
    EXPECT_TRUE(used());
    CGameSprite& far = PlaceCreature(T::EA_PC, {use.x + 3 * 16, use.y});
    EXPECT_EQ(Run(far, On(A::USEREGION, &region)), DONE);
    EXPECT_FALSE(used());
    // Whatever is no creature uses it from anywhere.
    Actor& actor = Place<Actor>({1000, 1000});
    EXPECT_EQ(Run(actor, On(A::USEREGION, &region)), DONE);
    EXPECT_TRUE(used());
}

TEST_F(ObjectActions, IdentityChangesSetAllThreeSelectors) {
    Actor& actor = Place<Actor>();
    CGameSprite& creature = PlaceCreature(T::EA_NEUTRAL, {130, 100});
    EXPECT_EQ(Run(actor, On(A::CHANGEENEMYALLY, &creature, T::EA_ENEMY)), DONE);
    EXPECT_EQ(Run(actor, On(A::CHANGERACE, &creature, 0x1FF)), DONE);  // a byte
    for (const CAIObjectType* type : std::initializer_list<const CAIObjectType*>{
             &creature.GetAIType(), &creature.m_liveTypeAI, &creature.m_startTypeAI}) {
        EXPECT_EQ(type->m_nEA, T::EA_ENEMY);
        EXPECT_EQ(type->m_nRace, 0xFF);
    }
}

// Once only takes what the creature is worth from the statistics the next award reads, not its file alone.
TEST_F(ObjectActions, PartyExperienceForACreatureOnceOnlyLeavesItWorthNothing) {
    Actor& actor = Place<Actor>();
    for (const int32_t onlyOnce : {0, 1}) {
        CGameSprite& creature = PlaceCreature(T::EA_ENEMY, {130, 100});
        creature.m_baseStats.m_xpValue = 50;
        creature.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_XPVALUE, 50);
        EXPECT_EQ(Run(actor, On(A::ADDEXPERIENCEPARTYFORCREATURE, &creature, onlyOnce)), DONE);
        const int32_t left = onlyOnce ? 0 : 50;
        EXPECT_EQ(creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_XPVALUE), left) << onlyOnce;
        EXPECT_EQ(creature.m_baseStats.m_xpValue, static_cast<uint32_t>(left)) << onlyOnce;
    }
}

// The soundset action answers an error even when it worked; the queue goes on all the same.
TEST_F(ObjectActions, ResultsThatTheTargetsAbsenceDecides) {
    Actor& actor = Place<Actor>();
    CGameSprite& creature = PlaceCreature(T::EA_NEUTRAL, {130, 100});
    const std::tuple<int16_t, int16_t, int16_t> cases[] = {
        // id, with the creature, without one
        {A::SETSOUNDSLOT, ERROR, ERROR},
        {A::DISABLEAI, DONE, ERROR},
        {A::ORDERATTACK, DONE, ERROR},
        {A::ORDERFACE, DONE, ERROR},
        {A::ADDEXPERIENCEPARTYFORCREATURE, DONE, ERROR},
        {A::SETDIALOGOFOBJECT, DONE, ERROR},
        {A::KILL, DONE, DONE},
        {A::VERBALCONSTANT, DONE, DONE},
        {A::DAMAGE, DONE, DONE},
    };
    for (auto [id, withCreature, without] : cases) {
        EXPECT_EQ(Run(actor, On(id, &creature)), withCreature) << id;
        EXPECT_EQ(Run(actor, On(id, nullptr)), without) << id;
    }
    // Only a container or a creature takes a creature's items.
    EXPECT_EQ(Run(actor, On(A::TAKECREATUREITEMS, &creature)), ERROR);
    CGameSprite& taker = PlaceCreature(T::EA_NEUTRAL, {160, 100});
    EXPECT_EQ(Run(taker, On(A::TAKECREATUREITEMS, &creature)), DONE);
}

// Every action here, and the creature's own of sides, blows and facing, with empty, missing and extreme values, from
// and at a creature, a door, a region and the area's script holder: each ends its step, and nothing breaks.
TEST_F(ObjectActions, ExtremeArgumentsOnEveryKindOfObjectEndTheAction) {
    const int16_t ids[] = {
        A::KILL,
        A::CALLLIGHTNING,
        A::INFLICTDAMAGE,
        A::INFLICTDAMAGESHARE,
        A::DAMAGE,
        A::HEALTOMAXIMUM,
        A::HEALTOBASEMAXIMUM,
        A::CALM,
        A::ADDEXPERIENCECREATURE,
        A::ADDEXPERIENCECREATUREALOUD,
        A::ADDEXPERIENCEPARTYFORCREATURE,
        A::MODIFYSTAT,
        A::CHANGEENEMYALLY,
        A::CHANGECLASS,
        A::CHANGEFACTION,
        A::CHANGETEAM,
        A::ACTIVATE,
        A::DEACTIVATE,
        A::STATICSHOW,
        A::AMBIENTSOUNDENABLE,
        A::DISABLEAI,
        A::SETRENDERABLE,
        A::ORDERATTACK,
        A::ORDERFACE,
        A::SETDIALOGOFOBJECT,
        A::VERBALCONSTANT,
        A::SETSOUNDSLOT,
        A::SETSEQUENCEOFOBJECT,
        A::TAKECREATUREITEMS,
        A::DIALOGUE,
        A::USEREGION,
        A::SETDOORLOCK,
        A::SETNOONEONTRIGGER,
        A::DISPLAYSTRINGITEMCARRIER,
        A::ADDPROFICIENCY,
        A::ADDPROFICIENCYPOINTS,
        A::SETHOMEPOINT,
        A::CREATECAMPAIGNMEMBER,
        A::CREATECREATURE,
        A::CREATECREATUREWHEREITFITS,
        A::CREATECREATUREBYPORTAL,
        A::CREATECREATUREATVARIABLE,
        A::CREATECREATUREEXACTLY,
        A::CREATECREATUREOBJECT,
        A::CREATECREATUREOBJECTBYPORTAL,
        A::CREATECREATUREOBJECTATVIEWEDGE,
        A::CREATECREATUREUNSEEN,
        A::CREATELOOKALIKEOBJECT,
        A::CREATECREATUREOBJECTATOFFSET,
        A::CREATELOOKALIKEATPOINT,
        A::CREATECREATUREATFEET,
        A::ENEMY,
        A::ALLY,
        A::HELP,
        A::GROUPATTACK,
        A::WAITINLINE,
        A::DROPINVENTORY,
        A::SWING,
        A::ONESWING,
        A::RECOIL,
        A::PLAYDEAD,
        A::PLAYDEADLIGHTLY,
        A::PANIC,
        A::BERSERK,
        A::BATTLESONG,
        A::TURN,
        A::LAYHANDS,
        A::FACE,
        A::FACEANYWHERE,
        A::FACEOBJECT,
        A::ANKHEGEMERGE,
        A::ANKHEGHIDE,
    };
    const int32_t values[] = {0, -1, 32767, INT32_MIN, INT32_MAX};
    CGameSprite& creature = PlaceCreature(T::EA_NEUTRAL, {130, 100});
    CGameTrigger& region = MakeRegion();
    CGameDoor& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(SAreaFileDoorWrapper{}));
    door.CGameObject::AddToArea(m_area, {150, 100}, 0, CGameObject::LIST_FRONT);
    m_area->SortLists();
    std::vector<CGameAIBase*> actors = {&creature, &door, &region};
    if (auto* holder = FindObject<CGameAIBase>(m_area->m_nAIId)) actors.push_back(holder);
    for (const int16_t id : ids) {
        for (CGameAIBase* acting : actors) {
            for (const CGameObject* target :
                 std::initializer_list<const CGameObject*>{&creature, &door, &region, nullptr}) {
                for (const int32_t value : values) {
                    CAIAction action = On(id, target, value, value, value);
                    action.m_ptDest = {value, value};
                    action.m_sString1 = value == 0 ? "" : "ORC";
                    action.m_sString2 = value == -1 ? "GLOBALnothing_at_all_here_and_much_too_long" : "";
                    creature.m_baseStats.m_hitPoints = 10;
                    acting->m_curAction = action;
                    acting->m_nActionTicks = 0;
                    const int16_t result = acting->ExecuteAction();
                    EXPECT_GE(result, CGameAIBase::ACTION_STOPPED) << id;
                    EXPECT_LE(result, CGameAIBase::ACTION_NO_ACTION) << id;
                }
            }
            acting->m_queuedActions.clear();
        }
        Messages().AsynchronousUpdate();
    }
}

// Engine mode 3's party members are made from files of their own, on the open cell nearest the point, and known in the
// area by their script names.
TEST_F(ObjectActions, ACampaignMemberIsMadeNearThePointAndKnownByItsNameInTheArea) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.scriptName = "Vevov";
    dimmServiceFromMemory("_VEVOV", RES_CRE, WriteCreature(plan));
    Actor& actor = Place<Actor>();
    const size_t objects = Game().GetObjectArray().GetCount();

    for (const int32_t number : {2, 10, -1})
        EXPECT_EQ(Run(actor, CAIAction(A::CREATECAMPAIGNMEMBER, {200, 150}, number, 0)), DONE);
    EXPECT_EQ(Run(actor, CAIAction(A::CREATECAMPAIGNMEMBER, {200, 150}, 4, 0)), ERROR) << "no file";
    EXPECT_EQ(Game().GetObjectArray().GetCount(), objects);

    EXPECT_EQ(Run(actor, CAIAction(A::CREATECAMPAIGNMEMBER, {200, 150}, 3, 0)), DONE);
    const CVariable* named = m_area->m_variables.FindKey("Vevov");
    ASSERT_NE(named, nullptr);
    const auto* member = FindObject<CGameSprite>(named->m_nValue);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->GetArea(), m_area);
    EXPECT_EQ(member->GetPos(), CPoint(192, 144));  // the corner of the point's cell
    const CVariable* known = m_area->m_objectNames.FindKey("Vevov");
    ASSERT_NE(known, nullptr) << "scripts cannot find it by its name";
    EXPECT_EQ(known->m_nValue, member->GetId());
}

}  // namespace
