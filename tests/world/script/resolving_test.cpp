#include "support/game/test_objects.h"
#include "world/objects/script_holders.h"
#include "world/script/group.h"

namespace {

using Resolving = ObjectsTest;
using Ids = CAIObjectIds;

// Null for NOONE.
const CGameObject* Decoded(CAIObjectType selector, CGameAIBase& owner) {
    selector.Decode(&owner);
    const CGameObject* object = FindObject(selector.m_nInstance);
    EXPECT_EQ(selector.IsNoone(), object == nullptr);
    return object;
}

TEST_F(Resolving, ObjectFunctions) {
    CGameSprite& me = PlaceMember(2, {100, 100});
    CGameSprite& leader = PlaceMember(0, {130, 100});
    CGameSprite& cat = PlaceCreature(Ids::EA_FAMILIAR, {100, 140});
    CGameSprite& near = PlaceCreature(Ids::EA_ENEMY, {200, 100});
    CGameSprite& far = PlaceCreature(Ids::EA_ENEMY, {300, 100});
    PlaceCreature(Ids::EA_ENEMY, {100, 900});
    Game().m_party.familiars = {cat.GetId()};
    Game().m_familiar.m_familiarSummoner = 0;
    me.m_last.m_lAttacker = far.GetAIType();
    far.m_last.m_lSummoner = near.GetAIType();
    leader.m_baseStats.m_hitPoints = -3;

    const std::pair<CAIObjectType::SpecialCase, const CGameObject*> cases[] = {
        {{Ids::MYSELF}, &me},
        {{200}, &me},
        {{Ids::LEADEROF}, &leader},
        {{Ids::PLAYER2}, nullptr},
        {{Ids::PLAYER3}, &me},
        {{Ids::FILLEDSLOT2}, &me},
        {{Ids::FILLEDSLOT3}, nullptr},
        {{Ids::PRESENTMEMBER2}, &leader},
        {{Ids::PROTAGONIST}, &me},
        {{Ids::MOSTDAMAGEDOF}, &leader},
        {{Ids::LEASTDAMAGEDOF}, &me},
        {{Ids::FAMILIAR}, &cat},
        {{Ids::FAMILIARSUMMONER}, &leader},
        {{Ids::SECONDNEAREST}, &cat},
        {{Ids::MYSELF, Ids::NEARESTALLYOF}, &leader},
        {{Ids::MYSELF, Ids::NEARESTENEMYOF}, &near},
        {{Ids::MYSELF, Ids::SECONDNEARESTENEMYOF}, &far},
        {{Ids::MYSELF, Ids::THIRDNEARESTENEMYOF}, &near},
        {{Ids::MYSELF, Ids::FARTHESTENEMYOF}, &far},
        {{Ids::SECONDNEARESTHOSTILE}, &far},
        {{Ids::NEARESTFELLOW}, &leader},
        {{Ids::LASTHITTER}, nullptr},
        {{Ids::LASTATTACKEROF, Ids::SUMMONEROF}, &near},
        {{Ids::LASTATTACKEROF, Ids::NEARESTENEMYOF}, &leader},
        {{Ids::MYSELF, Ids::MYSELF, Ids::MYSELF, Ids::MYSELF, Ids::LASTATTACKEROF}, &far},
    };
    for (const auto& [codes, expected] : cases) {
        EXPECT_EQ(Decoded(MakeSelector(codes), me), expected) << int{codes[0]} << " " << int{codes[1]};
    }

    far.m_aiType.m_nGeneral = Ids::G_DEAD;
    EXPECT_EQ(Decoded(MakeSelector({Ids::LASTATTACKEROF}), me), nullptr);
    me.m_aiType.m_nEA = Ids::EA_NEUTRAL;
    EXPECT_EQ(Decoded(MakeSelector({Ids::MYSELF, Ids::NEARESTENEMYOF}), me), nullptr);
}

TEST_F(Resolving, NamesAreLookedUpInTheAreaAndThenInTheGame) {
    CGameSprite& me = PlaceMember(0);
    CGameSprite& local = PlaceCreature(Ids::EA_NEUTRAL);
    CGameSprite& global = PlaceCreature(Ids::EA_NEUTRAL);
    m_area->m_objectNames.SetKeyValue("SMITH", local.GetId());
    m_area->m_objectNames.SetKeyValue("BLANK", -1);
    Game().GetNamedCreatures().SetKeyValue("SMITH", global.GetId());
    Game().GetNamedCreatures().SetKeyValue("BARD", global.GetId());
    local.m_last.m_lHeard = global.GetAIType();

    EXPECT_EQ(Decoded(CAIObjectType::WithName("smith"), me), &local);
    EXPECT_EQ(Decoded(CAIObjectType::WithName("bard"), me), &global);
    EXPECT_EQ(Decoded(CAIObjectType::WithName("nobody"), me), nullptr);
    CAIObjectType heard = MakeSelector({Ids::LASTHEARDBY});
    heard.m_sName = "smith";
    EXPECT_EQ(Decoded(heard, me), &global);

    CAIObjectType blank = CAIObjectType::WithName("blank");
    blank.Decode(&me);
    EXPECT_EQ(blank, CAIObjectType::WithName("blank"));

    CGameAIGame gameScript;
    EXPECT_EQ(Decoded(CAIObjectType::WithName("smith"), gameScript), &local);
    local.Destroy();
    EXPECT_EQ(Decoded(CAIObjectType::WithName("smith"), me), nullptr);
}

TEST_F(Resolving, APatternFindsTheNearestInSight) {
    CGameSprite& me = PlaceMember(0);
    CGameSprite& distant = PlaceCreature(Ids::EA_ENEMY, {1000, 700});
    const CAIObjectType& enemy = CAIObjectType::EVIL_DOER;
    EXPECT_EQ(enemy.GetShare(&me), nullptr);
    EXPECT_EQ(enemy.GetShare(&me, false, true), &distant);

    CGameAIArea& areaScript = Place<CGameAIArea>({0, 0});
    EXPECT_EQ(enemy.GetShare(&areaScript), &distant);
    EXPECT_EQ(enemy.GetDeny(&areaScript), nullptr);

    CGameSprite& lying = PlaceCreature(Ids::EA_ENEMY);
    lying.CGameObject::RemoveFromArea();
    lying.CGameObject::AddToArea(m_area, {150, 100}, 0, CGameObject::LIST_BACK);
    m_area->SortLists();
    EXPECT_EQ(enemy.GetShare(&me), nullptr);
    EXPECT_EQ(enemy.GetShareType(&me, CGameObject::TYPE_SPRITE, true), &lying);
    EXPECT_EQ(enemy.GetShareType(&me, CGameObject::TYPE_DOOR, true), nullptr);
}

TEST_F(Resolving, TheGroupKeepsPortraitOrderWithTheOthersBehind) {
    const int32_t a = PlaceMember(0).GetId();
    const int32_t b = PlaceMember(1).GetId();
    const int32_t cat = PlaceCreature(Ids::EA_FAMILIAR).GetId();
    const int32_t wolf = PlaceCreature(Ids::EA_ALLY).GetId();
    CAIGroup& group = Game().GetGroup();
    EXPECT_EQ(group.GetGroupLeader(), NO_OBJECT);
    group.Add(wolf);
    EXPECT_FALSE(group.IsPartyLeader());
    for (const int32_t id : {b, cat, a, b}) group.Add(id);
    EXPECT_EQ(group.GetGroupList(), (std::vector{a, b, wolf, cat}));
    EXPECT_TRUE(group.IsPartyLeader());

    Game().m_party.members = {b, a};
    FindObject(wolf)->Destroy();
    group.Sort();
    EXPECT_EQ(group.GetGroupList(), (std::vector{b, a, cat}));
    group.m_bGroupChanged = false;
    group.Remove(wolf);
    EXPECT_FALSE(group.m_bGroupChanged);
}

}  // namespace
