// What the mage's spells leave lying in the cellar: a trap that outlasts a save, a load and a night's rest and still
// strikes for the one who laid it, a cloud that will not let the game be saved while it hangs there and that a long
// skip of time clears away, and the floor trap that the cellar's own file places.
#include <gtest/gtest.h>

#include "app/tavosh_mivrel.h"
#include "net/messages/message_handler.h"
#include "screens/world/world_screen.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/projectile_area.h"
#include "world/rules/rule_tables.h"

namespace {

// The sample's projectile numbers.
constexpr uint16_t BURST = 4;
constexpr uint16_t FOG_CLOUD = 5;
constexpr uint16_t FLOOR_TRAP = 6;
constexpr int MAGE = 1;  // the portrait of the sample's mage
constexpr const char* MEMBERS[] = {"fighter", "mage", "thief"};
constexpr const char* SLOT = "000000008-A trap in the cellar";
// Open floor of the cellar's far room, and its near room's south corner, where the cellar's file has a trap.
constexpr CPoint FAR_ROOM{412, 430};
constexpr CPoint TRAPPED_FLOOR{532, 610};

class CellarSpells : public testing::Test {
protected:
    CellarSpells() {
        m_game.StartIn(SAMPLE_FOLDER);
        Game().NewGame(false, false);
        Game().SetVisibleArea(Game().LoadArea("CELLAR")->m_id);
        Game().m_worldTime.m_bActive = true;
        int step = 0;
        for (const char* name : MEMBERS) {
            CGameSprite* member = Make(name, CPoint{440 + step, 390});
            Game().AddCharacterToParty(member->GetId(), -1);
            step += 30;
        }
        Cellar().SortLists();
    }

    static CGameArea& Cellar() { return *Game().GetVisibleArea(); }
    static CGameSprite& Member(int portrait) { return *FindObject<CGameSprite>(Game().GetCharacterId(portrait)); }
    static CGameSprite* Make(const char* file, CPoint point) {
        CGameSprite* creature = CGameSprite::Create(CCreatureFile(file).GetBytes(), {}, 0, true);
        EXPECT_NE(creature, nullptr) << file;
        if (creature) creature->AddToArea(&Cellar(), point, 0, CGameObject::LIST_FRONT);
        return creature;
    }
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            // The counter that paces the objects' updates moves on, as the main loop moves it.
            ++g_pTavoshMivrel->m_nAsyncCounter;
            Cellar().AIUpdate();
            Messages().AsynchronousUpdate();
            Game().m_worldTime.m_gameTime += 1;
        }
    }
    static size_t Registered() {
        Game().GetObjectArray().FreeDeleted();
        return Game().GetObjectArray().GetCount();
    }
    static CProjectileArea* Lying(int32_t id) { return dynamic_cast<CProjectileArea*>(FindObject(id)); }
    static CProjectileArea* LyingAt(CPoint point) {
        for (const int32_t id : Game().GetObjectArray().GetIds()) {
            auto* lying = dynamic_cast<CProjectileArea*>(FindObject(id));
            if (lying && lying->GetPos() == point) return lying;
        }
        return nullptr;
    }
    // The mage casts it at the point, with a mark that tells its effects apart.
    static CProjectileArea& Cast(uint16_t projectile, CPoint point) {
        CGameSprite& mage = Member(MAGE);
        CProjectile* made = CProjectile::DecodeProjectile(projectile, &mage, 5, nullptr);
        auto* lying = dynamic_cast<CProjectileArea*>(made);
        EXPECT_NE(lying, nullptr) << projectile;
        made->AddEffect(CGameEffect::Create({.opcode = OPCODE_BLUR,
                                             .targetType = CGameEffect::TARGET_BY_PROJECTILE,
                                             .param1 = projectile,
                                             .duration = 600}));
        EXPECT_TRUE(made->Fire(&Cellar(), mage.GetId(), NO_OBJECT, point, 0, 0));
        return *lying;
    }
    static const CGameEffect* Mark(const CGameSprite& creature, int32_t mark) {
        for (const auto& effect : creature.m_timedEffectList) {
            if (effect->m_opcode == OPCODE_BLUR && effect->m_param1 == mark) return effect.get();
        }
        return nullptr;
    }
    static bool Save() {
        Game().m_lifecycle.saveName = SLOT;
        return Game().SaveGame(true, false, true, false);
    }

    TestGame m_game;
};

TEST_F(CellarSpells, TheBurstStrikesTheStretchedCircleInSightOfItsCentreFriendsIncluded) {
    struct Case {
        const char* who;
        CGameSprite* creature;
        CPoint offset;
        bool struck;
    };
    const auto enemy = [&] {
        CGameSprite* made = Make("fighter", FAR_ROOM);
        CAIObjectType hostile = made->GetAIType();
        hostile.m_nEA = CAIObjectType::EA_ENEMY;
        made->SetAIType(hostile);
        return made;
    };
    const Case cases[] = {
        {"the caster, far off", &Member(MAGE), {-190, 0}, false},
        {"a friend", &Member(0), {-100, 0}, true},
        {"another friend", &Member(2), {88, -40}, true},
        {"an enemy 130 across", enemy(), {-130, 0}, true},
        {"an enemy 126 away as the ground is seen", enemy(), {40, -90}, true},
        {"an enemy 117 away on the screen but 152 on the ground", enemy(), {40, -110}, false},
        {"an enemy beyond the partition", enemy(), {0, 100}, false},
    };
    for (const Case& c : cases) c.creature->m_pos = FAR_ROOM + c.offset;
    Cellar().SortLists();

    const int32_t burstId = Cast(BURST, FAR_ROOM).GetId();
    for (int i = 0; i < 200 && FindObject(burstId); ++i) Tick();
    ASSERT_EQ(FindObject(burstId), nullptr) << "one pass, and it is gone";
    Tick(2);
    for (const Case& c : cases) EXPECT_EQ(Mark(*c.creature, BURST) != nullptr, c.struck) << c.who;
}

TEST_F(CellarSpells, APlacedTrapOutlastsSaveLoadAndRestAndStrikesAnEnemyForTheSameMember) {
    const int32_t trapId = Cast(FLOOR_TRAP, FAR_ROOM).GetId();
    for (int i = 0; i < 200 && !Lying(trapId)->IsPlaced(); ++i) Tick();
    ASSERT_TRUE(Lying(trapId)->IsPlaced());
    Tick(200);
    ASSERT_NE(FindObject(trapId), nullptr) << "nobody has come";
    EXPECT_EQ(Lying(trapId)->m_repetitions, 3);

    uint32_t reason = 0;
    ASSERT_TRUE(Game().CanSaveGame(reason, false, false, false)) << "a trap lets the game be saved";
    ASSERT_TRUE(Save());
    Game().NewGame(false, false);
    Game().m_lifecycle.saveName = SLOT;
    ASSERT_TRUE(Game().LoadGame(true, false));
    ASSERT_EQ(Cellar().m_resRef, CResRef("CELLAR"));
    Game().m_worldTime.m_bActive = true;
    ASSERT_NE(LyingAt(FAR_ROOM), nullptr) << "the area's file brought it back";

    // A night's rest, and the time it skips, in the world's next update: a cloud cast just before does not outlast it.
    const int32_t cloudId = Cast(FOG_CLOUD, FAR_ROOM + CPoint{0, -40}).GetId();
    Tick(2);
    ASSERT_TRUE(Game().RestPartyPrivate(255, 4, false, false, 0));
    WorldScreen().AsynchronousUpdate(false);
    EXPECT_EQ(FindObject(cloudId), nullptr);
    CProjectileArea* trap = LyingAt(FAR_ROOM);
    ASSERT_NE(trap, nullptr) << "a trap outlasts a rest";
    EXPECT_TRUE(trap->IsPlaced());
    EXPECT_EQ(trap->m_repetitions, 3);

    // Somebody hostile comes down the stairs and walks onto it.
    CGameSprite* enemy = Make("fighter", FAR_ROOM + CPoint{-80, 0});
    ASSERT_NE(enemy, nullptr);
    CAIObjectType hostile = enemy->GetAIType();
    hostile.m_nEA = CAIObjectType::EA_ENEMY;
    enemy->SetAIType(hostile);
    Cellar().SortLists();
    Tick(60);
    EXPECT_EQ(Mark(*enemy, FLOOR_TRAP), nullptr) << "not while it stands off";
    enemy->m_pos = FAR_ROOM;
    Cellar().SortLists();
    const CGameEffect* struck = nullptr;
    for (int i = 0; i < 120 && !struck; ++i, Tick()) struck = Mark(*enemy, FLOOR_TRAP);
    ASSERT_NE(struck, nullptr);
    EXPECT_EQ(struck->m_sourceId, Game().GetCharacterId(MAGE)) << "credited to the mage's slot";
}

TEST_F(CellarSpells, ALastingCloudRefusesSavesAndALongSkipClearsItAway) {
    const size_t before = Registered();
    const int32_t cloudId = Cast(FOG_CLOUD, FAR_ROOM).GetId();
    for (int i = 0; i < 200 && !Lying(cloudId)->IsPlaced(); ++i) Tick();
    CProjectileArea* cloud = Lying(cloudId);
    ASSERT_TRUE(cloud->IsPlaced());
    EXPECT_TRUE(cloud->m_visible) << "it hangs there to be seen";

    uint32_t reason = 0;
    EXPECT_FALSE(Game().CanSaveGame(reason, false, false, false));
    EXPECT_EQ(reason, CProjectile::STRREF_CANNOT_SAVE_IN_FLIGHT);
    Tick(CProjectileArea::LONGEST_HARMLESS_SKIP / 10);
    ASSERT_NE(FindObject(cloudId), nullptr) << "it lasts";
    EXPECT_FALSE(Game().CanSaveGame(reason, false, false, false));

    // A minute of skipped time leaves it; a tick more does not.
    Cellar().CompressTime(CProjectileArea::LONGEST_HARMLESS_SKIP);
    ASSERT_NE(FindObject(cloudId), nullptr);
    Cellar().CompressTime(CProjectileArea::LONGEST_HARMLESS_SKIP + 1);
    EXPECT_EQ(FindObject(cloudId), nullptr);
    Cellar().SortLists();
    Messages().AsynchronousUpdate();
    EXPECT_EQ(Registered(), before) << "nothing of it is left registered";
    EXPECT_TRUE(Game().CanSaveGame(reason, false, false, false));
}

TEST_F(CellarSpells, TheCellarsOwnFloorTrapStrikesWhoeverStepsOnIt) {
    CProjectileArea* trap = LyingAt(TRAPPED_FLOOR);
    ASSERT_NE(trap, nullptr);
    EXPECT_TRUE(trap->IsTrap());
    EXPECT_FALSE(trap->m_visible) << "hidden under the boards";
    CGameSprite& thief = Member(2);
    const int16_t hitPoints = thief.m_baseStats.m_hitPoints;
    thief.m_pos = TRAPPED_FLOOR;
    Cellar().SortLists();
    bool hurt = false;
    for (int i = 0; i < 120 && !hurt; ++i, Tick()) hurt = thief.m_baseStats.m_hitPoints < hitPoints;
    EXPECT_TRUE(hurt);
}

}  // namespace
