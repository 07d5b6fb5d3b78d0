// A creature's list of effects: handling it, changing it while it is handled, and storing it.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/bytes.h"
#include "res/dimm.h"
#include "support/installation.h"
#include "world/creature/sprite.h"
#include "world/effects/effect_list.h"
#include "world/game/game.h"

namespace {

using Effect = CGameEffect;
using List = CGameEffectList;

// An effect that notes what is done to it. m_param1 tells the probes apart.
class Probe : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        ++applied;
        return act ? act(creature) : true;
    }
    void OnRemove(CGameSprite* creature) override {
        if (removed) removed->push_back(m_param1);
        if (leave) leave(creature);
    }

    std::function<bool(CGameSprite*)> act;
    std::function<void(CGameSprite*)> leave;
    std::vector<int32_t>* removed = nullptr;
    int applied = 0;
};

struct ProbeFields {
    int32_t tag = 0;
    int32_t opcode = 0;
    int32_t timing = Effect::EFFECTTYPE_PERMANENT;
    int32_t school = 0;
    int32_t power = 0;
    int32_t sourceType = Effect::SOURCE_OTHER;
    const char* sourceRes = "";
};

class EffectList : public ::testing::Test {
protected:
    Probe& Add(const ProbeFields& fields, List* list = nullptr) {
        auto probe = std::make_unique<Probe>();
        probe->m_param1 = fields.tag;
        probe->m_opcode = fields.opcode;
        probe->m_timing = fields.timing;
        probe->m_school = fields.school;
        probe->m_power = fields.power;
        probe->m_sourceType = fields.sourceType;
        probe->m_sourceRes = fields.sourceRes;
        probe->removed = &m_removed;
        Probe& added = *probe;
        (list ? *list : Timed()).AddTail(std::move(probe));
        return added;
    }

    List& Timed() { return m_creature.m_timedEffectList; }

    static std::vector<int32_t> Tags(const List& list) {
        std::vector<int32_t> tags;
        for (const auto& effect : list) tags.push_back(effect->m_param1);
        return tags;
    }

    CGameSprite m_creature;
    std::vector<int32_t> m_removed;
};

}  // namespace

TEST_F(EffectList, AnEffectThatStopsThePassLeavesTheRestUnresolvedButFinishedOnesStillGo) {
    Probe& stopper = Add({.tag = 1});
    stopper.act = [](CGameSprite*) { return false; };
    Add({.tag = 2}).m_done = true;
    Probe& later = Add({.tag = 3});

    EXPECT_FALSE(Timed().HandleList(&m_creature));
    EXPECT_EQ(stopper.applied, 1);
    EXPECT_EQ(later.applied, 0);
    EXPECT_EQ(Tags(Timed()), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(m_removed, std::vector<int32_t>{2});

    stopper.act = {};
    EXPECT_TRUE(Timed().HandleList(&m_creature));
    EXPECT_EQ(later.applied, 1);
}

TEST_F(EffectList, TheExpiryCheckFindsEveryDeadlineThoughItWalksOnlyWhenOneMayHaveChanged) {
    CZorGame game;
    uint32_t& now = game.m_worldTime.m_gameTime;
    now = 1000;
    constexpr int32_t LATER = 7;
    Add({.tag = 1, .timing = Effect::EFFECTTYPE_TIME}).m_duration = 10;  // ends at 1150 once started
    EXPECT_FALSE(Timed().CheckEffects());

    now = 1100;
    Probe& sooner = Add({.tag = 2, .opcode = LATER, .timing = Effect::EFFECTTYPE_EXPIRE});
    sooner.m_duration = 1120;
    EXPECT_FALSE(Timed().CheckEffects());
    now = 1120;
    EXPECT_TRUE(Timed().CheckEffects()) << "one added after a quiet walk";

    for (const auto& effect : Timed())
        if (effect->m_param1 == 2) effect->m_duration = 1200;
    EXPECT_FALSE(Timed().CheckEffects()) << "one moved on through the list";
    now = 1149;
    EXPECT_FALSE(Timed().CheckEffects());
    Timed().GetTypeOnList(LATER)->m_duration = 1140;
    EXPECT_TRUE(Timed().CheckEffects()) << "one brought forward where it was found";

    Timed().GetTypeOnList(LATER)->m_duration = 1300;
    EXPECT_FALSE(Timed().CheckEffects());
    // The later effect brings the earlier one's end forward, after the earlier one's turn.
    CGameEffect& first = **Timed().begin();
    sooner.act = [&](CGameSprite*) { return first.m_duration = 1149, true; };
    Timed().HandleList(&m_creature);
    EXPECT_TRUE(Timed().CheckEffects()) << "one that another changed in a pass";
}

TEST_F(EffectList, ARunningEffectRemovesOthersButNeverItselfAndThePassGoesOnAfterIt) {
    constexpr int32_t CLEARED = 100;
    Probe& remover = Add({.tag = 1, .opcode = CLEARED});
    remover.act = [](CGameSprite* creature) {
        creature->m_timedEffectList.RemoveAllOfType(creature, CLEARED);
        return true;
    };
    Add({.tag = 2, .opcode = CLEARED});  // the very next node
    Probe& other = Add({.tag = 3, .opcode = 101});
    Add({.tag = 4, .opcode = CLEARED});
    other.m_forceRepass = true;

    EXPECT_TRUE(Timed().HandleList(&m_creature));
    EXPECT_EQ(Tags(Timed()), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(m_removed, (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(other.applied, 1);
    EXPECT_TRUE(Timed().m_repass);

    // Removing by the source's name ends the pass with the running effect: the rebuild that it asks for sees the rest.
    remover.act = [](CGameSprite* creature) {
        creature->m_timedEffectList.RemoveAllEffectsFromSourceRes(creature, "SPWI101");
        return true;
    };
    Add({.tag = 5, .sourceRes = "SPWI101"});
    EXPECT_TRUE(Timed().HandleList(&m_creature));
    EXPECT_EQ(Tags(Timed()), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(other.applied, 1);
}

TEST_F(EffectList, ARunningEffectThatIsRemovedByLikenessGoesOnlyWhenItsTurnIsOver) {
    Probe& running = Add({.tag = 1, .opcode = 100});
    running.act = [&](CGameSprite* creature) {
        EXPECT_TRUE(creature->m_timedEffectList.Remove(running, creature, true));
        EXPECT_EQ(running.m_param1, 1) << "still alive";
        return true;
    };
    Probe& next = Add({.tag = 2});
    EXPECT_TRUE(Timed().HandleList(&m_creature));
    EXPECT_EQ(next.applied, 1);
    EXPECT_EQ(Tags(Timed()), std::vector<int32_t>{2});
    EXPECT_EQ(m_removed, std::vector<int32_t>{1});
}

TEST_F(EffectList, AnEffectThatLeavesMayTakeOthersWithItWhileTheListIsWalked) {
    constexpr int32_t CLEARED = 100;
    constexpr int32_t COMPANION = 101;
    Probe& leader = Add({.tag = 1, .opcode = CLEARED});
    leader.leave = [](CGameSprite* creature) { creature->m_timedEffectList.RemoveAllOfType(creature, COMPANION); };
    Add({.tag = 2, .opcode = COMPANION});
    Add({.tag = 3, .opcode = CLEARED});
    Add({.tag = 4, .opcode = COMPANION});
    Add({.tag = 5});

    Timed().RemoveAllOfType(&m_creature, CLEARED);
    EXPECT_EQ(Tags(Timed()), std::vector<int32_t>{5});
    EXPECT_EQ(m_removed, (std::vector<int32_t>{1, 2, 4, 3}));
}

TEST_F(EffectList, AnImprisonedCreatureKeepsEverythingButItsFreedomWaiting) {
    m_creature.m_presence.m_bActiveImprisonment = false;
    Probe& poison = Add({.tag = 1, .opcode = OPCODE_POISON, .timing = Effect::EFFECTTYPE_EXPIRE});  // long over
    Probe& freedom = Add({.tag = 2, .opcode = OPCODE_FREEDOM});
    Timed().HandleList(&m_creature);
    EXPECT_EQ(poison.applied, 0);
    EXPECT_EQ(freedom.applied, 1);
    EXPECT_EQ(Tags(Timed()), (std::vector<int32_t>{1, 2}));

    m_creature.m_presence.m_bActiveImprisonment = true;
    Timed().HandleList(&m_creature);
    EXPECT_EQ(Tags(Timed()), std::vector<int32_t>{2});
}

TEST_F(EffectList, RemovalBySchoolTakesOneSourceAtATimeAndSaysWhenAWeaponWasDestroyed) {
    constexpr int32_t SCHOOL = 2;
    Add({.tag = 1, .school = SCHOOL, .power = 3, .sourceType = Effect::SOURCE_SPELL, .sourceRes = "SPWI101"});
    Add({.tag = 2, .school = SCHOOL, .power = 3, .sourceType = Effect::SOURCE_SPELL, .sourceRes = "SPWI102"});
    Add({.tag = 3, .school = SCHOOL, .power = 1, .sourceType = Effect::SOURCE_SPELL, .sourceRes = "SPWI101"});
    Add({.tag = 4, .school = 3, .power = 5, .sourceType = Effect::SOURCE_SPELL, .sourceRes = "SPWI101"});
    Add({.tag = 5, .school = SCHOOL, .power = 0});
    Add({.tag = 6, .school = SCHOOL, .power = 0, .sourceType = Effect::SOURCE_SPELL, .sourceRes = "SPWI103"});

    // Of equal powers the first wins, and all of its spell goes; the other spell stays.
    List::Removal removal = Timed().RemoveOneOfSchool(&m_creature, SCHOOL, 9);
    EXPECT_TRUE(removal.any);
    EXPECT_EQ(Tags(Timed()), (std::vector<int32_t>{2, 4, 5, 6}));

    Timed().RemoveOneOfSchool(&m_creature, SCHOOL, 2);  // nothing above 0 and within 2: the nameless source goes
    EXPECT_EQ(Tags(Timed()), (std::vector<int32_t>{2, 4, 6}));

    Add({.tag = 7, .opcode = OPCODE_DESTROY_WEAPON, .school = SCHOOL, .power = 3});
    Add({.tag = 8, .timing = Effect::EFFECTTYPE_MORETHANPERMANENT, .school = SCHOOL});
    removal = Timed().RemoveAllOfSchool(&m_creature, SCHOOL, 3);
    EXPECT_TRUE(removal.destroyedWeapon);
    EXPECT_EQ(Tags(Timed()), (std::vector<int32_t>{4, 8}));
    EXPECT_FALSE(Timed().RemoveAllOfSchool(&m_creature, SCHOOL, 3).any);
}

TEST_F(EffectList, RemovalByOpcodeSparesLastingEffectsOnRequestButReachesIntoEffectFiles) {
    ScopedResources resources;
    CGameEffectBase inFile;
    inFile.m_opcode = OPCODE_POISON;
    dimmServiceFromMemory("POISON", RES_EFF, EncodeFields(FixedString<8>("EFF V2.0"), inFile), false);

    Add({.tag = 1, .opcode = OPCODE_POISON, .timing = Effect::EFFECTTYPE_MORETHANPERMANENT});
    Add({.tag = 2, .opcode = OPCODE_POISON});
    Probe& applier = Add({.tag = 3, .opcode = OPCODE_APPLY_EFFECT, .timing = Effect::EFFECTTYPE_MORETHANPERMANENT});
    applier.m_resource = "POISON";
    Probe& broken = Add({.tag = 4, .opcode = OPCODE_APPLY_EFFECT});
    broken.m_resource = "NOFILE";

    Timed().RemoveAllOfType(&m_creature, OPCODE_POISON, List::ANY_PARAM2, {}, true);
    EXPECT_EQ(Tags(Timed()), (std::vector<int32_t>{1, 4}));

    EXPECT_TRUE(Timed().RemoveOneOfType(&m_creature, OPCODE_POISON));
    EXPECT_EQ(Tags(Timed()), std::vector<int32_t>{4});
    EXPECT_FALSE(Timed().RemoveOneOfType(&m_creature, OPCODE_POISON));
}

TEST_F(EffectList, DispellingMeetsTheCasterLevelsAndSparesLastingEffectsInOneForm) {
    struct Case {
        int32_t casterLevel;
        uint8_t level;
        uint8_t roll;
        bool allEffects;  // else the form that spares more-than-permanent ones
        bool removed;
    };
    const Case cases[] = {
        {10, 5, 100, true, true},   // threshold 100, but a roll of 100 always wins
        {10, 5, 99, true, false},   // 50 + 10 x 5
        {10, 5, 76, false, true},   // 50 + 5 x 5
        {10, 5, 75, false, false},  //
        {5, 10, 26, true, true},    // 50 + 5 x -5
        {5, 10, 0, true, false},    // a roll of 0 removes nothing
        {5, 10, 25, false, false},  //
    };
    for (const Case& c : cases) {
        List list;
        Add({.tag = 1}, &list).m_casterLevel = c.casterLevel;
        const List::Dispel dispel{.useRoll = true, .roll = c.roll, .level = c.level};
        if (c.allEffects) {
            list.RemoveAllEffects(&m_creature, dispel);
        } else {
            list.RemoveAllEffectsIgnoreMoreThenPermanent(&m_creature, dispel);
        }
        EXPECT_EQ(list.IsEmpty(), c.removed)
            << c.casterLevel << " against " << int{c.level} << ", roll " << int{c.roll};
    }

    Add({.tag = 1, .timing = Effect::EFFECTTYPE_MORETHANPERMANENT});
    Add({.tag = 2}).m_resistFlags = Effect::RESIST_DISPELLABLE;
    Add({.tag = 3});
    Timed().RemoveAllEffectsIgnoreMoreThenPermanent(&m_creature, {.onlyDispellable = true});
    EXPECT_EQ(Tags(Timed()), (std::vector<int32_t>{1, 3}));
    Timed().RemoveAllEffects(&m_creature, {});
    EXPECT_TRUE(Timed().IsEmpty());
}

TEST_F(EffectList, ExpiryCanBeBroughtForward) {
    Add({.tag = 1, .timing = Effect::EFFECTTYPE_EXPIRE}).m_duration = 50;
    Add({.tag = 2, .timing = Effect::EFFECTTYPE_STARTEDDELAYTIME}).m_duration = 100;
    Add({.tag = 3, .timing = Effect::EFFECTTYPE_STARTEDDELAYPERMANENT}).m_duration = 10;
    Add({.tag = 4, .timing = Effect::EFFECTTYPE_EXPIRE}).m_duration = 101;
    Timed().FakeExpireCheck(&m_creature, 100);
    EXPECT_EQ(Tags(Timed()), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(m_removed, (std::vector<int32_t>{1, 2}));
}

TEST_F(EffectList, AStoredListKeepsResolvedTimingsAndReadsBackWholeRecordsOnly) {
    Add({.tag = 1, .opcode = OPCODE_POISON, .timing = Effect::EFFECTTYPE_EXPIRE}).m_duration = 4500;
    Add({.tag = 2, .timing = Effect::EFFECTTYPE_EQUIPED});
    Add({.tag = 3, .timing = Effect::EFFECTTYPE_MORETHANPERMANENT}).m_resistFlags = Effect::RESIST_DISPELLABLE;

    EXPECT_EQ(Timed().Marshal(List::Form::Full, List::Selection::All).size(), 3 * CGameEffectBase::SIZE);
    const Bytes saved = Timed().Marshal(List::Form::Full, List::Selection::SkipEquipped);
    ASSERT_EQ(saved.size(), 2 * CGameEffectBase::SIZE);
    EXPECT_EQ(Timed().Marshal(List::Form::Full, List::Selection::OnlyMoreThanPermanent).size(), CGameEffectBase::SIZE);

    List loaded;
    Bytes cut = saved;
    cut.resize(cut.size() + 72);  // 600 bytes: two records and a remainder
    loaded.Unmarshal(cut, nullptr, List::Form::Full);
    ASSERT_EQ(Tags(loaded), (std::vector<int32_t>{1, 3}));
    const CGameEffect& poison = **loaded.begin();
    EXPECT_EQ(poison.m_timing, Effect::EFFECTTYPE_EXPIRE);
    EXPECT_EQ(poison.m_duration, 4500);
    EXPECT_EQ(loaded.Marshal(List::Form::Full, List::Selection::All), saved);

    // The short form keeps the timing word free of the resistance bits.
    List equipped;
    Add({.tag = 4, .timing = Effect::EFFECTTYPE_EQUIPED}, &equipped);
    EXPECT_TRUE(equipped.Marshal(List::Form::Full, List::Selection::SkipEquipped).empty());
    const Bytes shortForm = Timed().Marshal(List::Form::Short, List::Selection::OnlyMoreThanPermanent);
    ASSERT_EQ(shortForm.size(), Item_effect_st::SIZE);
    EXPECT_EQ(ByteReader(shortForm).Read<Item_effect_st>().timing, Effect::EFFECTTYPE_MORETHANPERMANENT);
}
