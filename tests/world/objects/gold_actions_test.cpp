#include "world/objects/actor.h"
#include "world/objects/item_fixture.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

using A = CAIAction;
constexpr int16_t DONE = CGameAIBase::ACTION_DONE;
constexpr int16_t ERROR = CGameAIBase::ACTION_ERROR;

class GoldActions : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        Define(CITEM_RANDOM_GOLD_RESREF, {.maxStack = 50000});
    }

    static void SetGold(CGameSprite& creature, uint32_t gold) {
        creature.m_baseStats.m_gold = gold;
        creature.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_GOLD, static_cast<int32_t>(gold));
    }
    static uint32_t CurrentGold(const CGameSprite& creature) {
        return static_cast<uint32_t>(creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_GOLD));
    }
    static CAIAction Action(int16_t id, int32_t amount, const char* name = "", const char* scope = "") {
        CAIAction action = MakeAction(id, amount);
        action.m_sString1 = name;
        action.m_sString2 = scope;
        return action;
    }
    static CAIAction On(CAIAction action, const CGameObject& target) {
        action.m_target = CAIObjectType::WithInstance(target.GetId());
        return action;
    }
    static uint32_t& Purse() { return Game().m_party.gold; }
};

TEST_F(GoldActions, ThePurseAndTheActorTradeNoMoreThanEitherHas) {
    struct Case {
        CAIAction action;
        uint32_t purse;
        uint32_t actorGold;
        uint32_t purseAfter;
        uint32_t actorAfter;
        int16_t result;
    };
    const Case cases[] = {
        {Action(A::TAKEPARTYGOLD, 500), 300, 0, 0, 300, DONE},
        {Action(A::TAKEPARTYGOLD, 120), 300, 10, 180, 130, DONE},
        {Action(A::TAKEPARTYGOLD, -1), 300, 0, 0, 300, DONE},  // a negative amount is the whole purse
        {Action(A::DISCARDPARTYGOLD, 100), 300, 0, 200, 0, ERROR},
        {Action(A::GIVEPARTYGOLD, 100), 5, 40, 45, 0, DONE},
        {Action(A::GIVEPARTYGOLD, -1), 5, 40, 45, 0, DONE},
        {Action(A::GIVEGOLDFORCE, 100), 5, 40, 105, 40, DONE},
        {Action(A::GIVEPARTYGOLDGLOBAL, 0, "reward", "GLOBAL"), 5, 50, 55, 0, DONE},  // 70 asked, 50 had
        {Action(A::GIVEPARTYGOLDGLOBAL, 0, "reward", "locals"), 5, 50, 25, 30, DONE},
        {Action(A::GIVEPARTYGOLDGLOBAL, 0, "reward", "AR9999"), 5, 50, 5, 50, DONE},  // not loaded: none
        {Action(A::GIVEPARTYGOLDGLOBAL, 0, "nosuch", "GLOBAL"), 5, 50, 5, 50, DONE},
    };
    Game().GetVariables().SetKeyValue("REWARD", 70);
    for (const Case& row : cases) {
        CGameSprite& actor = Stranger();
        actor.m_localVariables.SetKeyValue("REWARD", 20);
        SetGold(actor, row.actorGold);
        Purse() = row.purse;
        EXPECT_EQ(Run(actor, row.action), row.result) << row.action.m_nActionID;
        m_game.Step();
        EXPECT_EQ(Purse(), row.purseAfter) << row.action.m_nActionID << " " << row.action.m_sString2.View();
        EXPECT_EQ(actor.m_baseStats.m_gold, row.actorAfter) << row.action.m_nActionID;
        EXPECT_EQ(CurrentGold(actor), row.actorAfter) << row.action.m_nActionID;
    }
}

TEST_F(GoldActions, AnObjectThatIsNoCreatureGivesWhatItIsAskedFor) {
    Actor& script = Place<Actor>({400, 300});
    Purse() = 10;
    EXPECT_EQ(Run(script, Action(A::GIVEPARTYGOLD, 100)), DONE);
    m_game.Step();
    EXPECT_EQ(Run(script, Action(A::TAKEPARTYGOLD, 30)), DONE);
    m_game.Step();
    EXPECT_EQ(Purse(), 80u);
}

TEST_F(GoldActions, AVariablesGoldGoesToTheTargetAlone) {
    Game().GetVariables().SetKeyValue("REWARD", 70);
    Actor& script = Place<Actor>({400, 300});
    CGameSprite& member = Member();
    CGameSprite& stranger = Stranger();
    CGameContainer& chest = Chest();
    SetGold(member, 3);
    SetGold(stranger, 4);
    Purse() = 100;
    const CAIAction give = Action(A::GIVEOBJECTGOLDGLOBAL, 0, "reward", "GLOBAL");
    EXPECT_EQ(Run(script, On(give, member)), DONE);
    EXPECT_EQ(Run(script, On(give, stranger)), DONE);
    EXPECT_EQ(Run(script, On(give, chest)), DONE);
    EXPECT_EQ(Run(script, On(give, script)), ERROR);
    m_game.Step();
    EXPECT_EQ(Purse(), 170u);  // the shared purse, not the member's own
    EXPECT_EQ(member.m_baseStats.m_gold, 3u);
    EXPECT_EQ(stranger.m_baseStats.m_gold, 74u);
    EXPECT_EQ(Inside(chest, CITEM_RANDOM_GOLD_RESREF), 70);

    // Less than nothing puts nothing anywhere.
    Game().GetVariables().SetKeyValue("REWARD", -5);
    EXPECT_EQ(Run(script, On(give, chest)), DONE);
    EXPECT_EQ(Run(script, On(give, stranger)), DONE);
    m_game.Step();
    EXPECT_EQ(Inside(chest, CITEM_RANDOM_GOLD_RESREF), 70);
    EXPECT_EQ(stranger.m_baseStats.m_gold, 74u);
}

TEST_F(GoldActions, TakingAnObjectsGoldEmptiesItIntoAVariable) {
    Actor& script = Place<Actor>({400, 300});
    CGameSprite& member = Member();
    CGameSprite& stranger = Stranger();
    CGameContainer& chest = Chest();
    chest.PlaceAllGold(25);
    m_game.Step();
    SetGold(stranger, 40);
    Purse() = 300;

    const auto take = [&](const CGameObject& from, const char* name) {
        return Run(script, On(Action(A::TAKEOBJECTGOLDGLOBAL, 0, name, "GLOBAL"), from));
    };
    EXPECT_EQ(take(member, "purse"), DONE);
    EXPECT_EQ(take(stranger, "pocket"), DONE);
    EXPECT_EQ(take(chest, "chest"), DONE);
    EXPECT_EQ(take(script, "none"), ERROR);
    m_game.Step();
    CVariableHash& globals = Game().GetVariables();
    EXPECT_EQ(globals.GetKeyValue("PURSE", -1), 300);
    EXPECT_EQ(globals.GetKeyValue("POCKET", -1), 40);
    EXPECT_EQ(globals.GetKeyValue("CHEST", -1), 25);
    EXPECT_EQ(globals.GetKeyValue("NONE", -1), -1);
    EXPECT_EQ(Purse(), 0u);
    EXPECT_EQ(stranger.m_baseStats.m_gold, 0u);
    EXPECT_EQ(Inside(chest, CITEM_RANDOM_GOLD_RESREF), 0);

    // A scope that names no table stores nothing.
    EXPECT_EQ(Run(script, On(Action(A::TAKEOBJECTGOLDGLOBAL, 0, "lost", "LOCALS"), stranger)), DONE);
    EXPECT_EQ(Game().GetVariables().GetKeyValue("LOST", -1), -1);
}

// Only a scope that is exactly one of the three names is one; any other names an area, which gives nothing unloaded.
TEST_F(GoldActions, ExperienceFromAVariableIsReadInTheTableItsScopeNames) {
    CGameSprite& member = Member();
    Game().GetVariables().SetKeyValue("REWARD", 30);
    m_area->m_variables.SetKeyValue("REWARD", 5);
    const struct {
        const char* scope;
        uint32_t gained;
    } cases[] = {{"global", 30}, {"MYAREA", 5}, {"GLOBALX", 0}, {"LOCALS", 0}, {"NOWHERE", 0}};
    for (const auto& row : cases) {
        *member.GetBaseStatsXPField() = 0;
        EXPECT_EQ(Run(Stranger(), Action(A::ADDEXPERIENCEPARTYGLOBAL, 0, "reward", row.scope)), DONE) << row.scope;
        m_game.Step();
        EXPECT_EQ(*member.GetBaseStatsXPField(), row.gained) << row.scope;
    }
}

}  // namespace

TEST_F(GoldActions, ThePartysExperienceIsSharedByTheLivingAndKept) {
    CGameSprite& first = Member();
    CGameSprite& second = Member();
    CGameSprite& fallen = Member();
    fallen.m_derivedStats.m_generalState |= STATE_DEAD;
    for (CGameSprite* member : {&first, &second, &fallen}) *member->GetBaseStatsXPField() = 100;

    EXPECT_EQ(Run(Stranger(), Action(A::ADDEXPERIENCEPARTY, 200)), DONE);
    m_game.Step();
    EXPECT_EQ(*first.GetBaseStatsXPField(), 200u);
    EXPECT_EQ(*second.GetBaseStatsXPField(), 200u);
    EXPECT_EQ(*fallen.GetBaseStatsXPField(), 100u);
}
