#include "res/dimm.h"
#include "res/res_types.h"
#include "screens/view/zorbelin.h"
#include "support/game/test_creature.h"
#include "world/animation/animation_type.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/objects/actor.h"
#include "world/objects/container.h"
#include "world/objects/variable.h"

namespace {

using A = CAIAction;

class CreatureCreation : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.scriptName = "orc";
        dimmServiceFromMemory("ORC", RES_CRE, WriteCreature(plan));
        plan.scriptName = "   ";
        dimmServiceFromMemory("NOBODY", RES_CRE, WriteCreature(plan));
        plan.state = STATE_DEAD;
        plan.scriptName = "corpse";
        dimmServiceFromMemory("CORPSE", RES_CRE, WriteCreature(plan));
    }

    static CAIAction Creation(int16_t id, const char* creature, CPoint point = {-1, -1}) {
        CAIAction action(id, point, 0, 0);
        action.m_sString1 = creature;
        return action;
    }

    // Runs the actor's current action once.
    static int16_t Run(CGameAIBase& actor, const CAIAction& action) {
        actor.SetCurrAction(action);
        return actor.ExecuteAction();
    }

    CGameSprite* Named(std::string_view name) const {
        const CVariable* entry = m_area->m_objectNames.FindKey(name);
        return entry ? FindObject<CGameSprite>(entry->m_nValue) : nullptr;
    }
};

CPoint CornerOfCell(CPoint pixel) { return SearchGrid::CornerOf(SearchGrid::CellOf(pixel)); }

TEST_F(CreatureCreation, ACreatureStandsOnTheCornerOfItsCellAndIsKnownByItsName) {
    Actor& actor = Place<Actor>();
    EXPECT_EQ(Run(actor, Creation(A::CREATECREATURE, "ORC", {205, 207})), CGameAIBase::ACTION_DONE);
    CGameSprite* orc = Named("ORC");
    ASSERT_NE(orc, nullptr);
    EXPECT_EQ(orc->GetArea(), m_area);
    EXPECT_EQ(orc->GetPos(), CPoint(192, 204));
    EXPECT_EQ(orc->m_placement.m_removalTime, SpritePlacement::NEVER);
    EXPECT_EQ(orc->GetVertListType(), CGameObject::LIST_FRONT);

    EXPECT_EQ(Run(actor, Creation(A::CREATECREATURE, "NOSUCH", {205, 207})), CGameAIBase::ACTION_ERROR);
}

TEST_F(CreatureCreation, TheDeadLieOnTheBackList) {
    Actor& actor = Place<Actor>();
    ASSERT_EQ(Run(actor, Creation(A::CREATECREATURE, "CORPSE", {300, 300})), CGameAIBase::ACTION_DONE);
    CGameSprite* corpse = Named("CORPSE");
    ASSERT_NE(corpse, nullptr);
    const bool lies = corpse->m_animation->CanLieDown();
    EXPECT_EQ(corpse->GetVertListType(), lies ? CGameObject::LIST_BACK : corpse->m_animation->GetListType());
}

// A cell that another creature holds: the exact form takes it all the same, the others look for a free one.
TEST_F(CreatureCreation, OnlyTheExactFormTakesACellThatIsHeld) {
    Actor& actor = Place<Actor>();
    AddCreature(MakeCreaturePlan(), {200, 204});
    const CPoint held = CornerOfCell({200, 204});
    const std::pair<int16_t, bool> cases[] = {
        {A::CREATECREATUREEXACTLY, true},
        {A::CREATECREATUREWHEREITFITS, false},
        {A::CREATECREATURE, false},
    };
    for (auto [id, onHeldCell] : cases) {
        ASSERT_EQ(Run(actor, Creation(id, "ORC", {200, 204})), CGameAIBase::ACTION_DONE) << id;
        CGameSprite* orc = Named("ORC");
        ASSERT_NE(orc, nullptr);
        EXPECT_EQ(orc->GetPos() == held, onHeldCell) << id;
        orc->Destroy();
        m_area->m_objectNames.ClearAll();
    }

    // Where it fits, it stands exactly there.
    ASSERT_EQ(Run(actor, Creation(A::CREATECREATUREWHEREITFITS, "ORC", {600, 600})), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Named("ORC")->GetPos(), CornerOfCell({600, 600}));
}

TEST_F(CreatureCreation, APositionComesFromAVariableAsTwoHalves) {
    Actor& actor = Place<Actor>();
    CGameArea& area = *m_area;
    Game().GetVariables().SetKeyValue("SPOT", (300 << 16) | 200);
    CAIAction action = Creation(A::CREATECREATUREATVARIABLE, "GLOBALSPOT");
    action.m_sString2 = "ORC";
    ASSERT_EQ(Run(actor, action), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Named("ORC")->GetPos(), CornerOfCell({300, 200}));
    Named("ORC")->Destroy();
    area.m_objectNames.ClearAll();

    action.m_sString1 = "GLOBALNOSPOT";
    ASSERT_EQ(Run(actor, action), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Named("ORC")->GetPos(), CPoint(0, 0));
}

TEST_F(CreatureCreation, ATrappedContainerNamedActAndTwoDigitsLetsOutCreaturesForTwoDays) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"ACT01", 216000},
        {"ACTX1", SpritePlacement::NEVER},
        {"ACT0", SpritePlacement::NEVER},
    };
    Game().m_worldTime.m_gameTime = 1000;
    for (auto [trap, lifetime] : cases) {
        CGameContainer& chest = *CGameContainer::CreatePile(*m_area, {90, 90, 110, 110});
        chest.m_scriptName = trap;
        ASSERT_EQ(Run(chest, Creation(A::CREATECREATURE, "ORC", {400, 400})), CGameAIBase::ACTION_DONE);
        CGameSprite* orc = Named("ORC");
        ASSERT_NE(orc, nullptr);
        const uint32_t expected = lifetime == SpritePlacement::NEVER ? lifetime : 1000 + lifetime;
        EXPECT_EQ(orc->m_placement.m_removalTime, expected) << trap;
        orc->Destroy();
        m_area->m_objectNames.ClearAll();
    }
}

TEST_F(CreatureCreation, ALookalikeTakesACreaturesLooksButNotADoorsOrAnyoneElses) {
    Actor& actor = Place<Actor>();
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.name = 4321;
    plan.colors = {1, 2, 3, 4, 5, 6, 7};
    CGameSprite& model = AddCreature(plan, {300, 300});
    CAIAction action = Creation(A::CREATELOOKALIKEOBJECT, "ORC");
    action.m_target = CAIObjectType::WithInstance(model.GetId());
    ASSERT_EQ(Run(actor, action), CGameAIBase::ACTION_DONE);
    CGameSprite* copy = Named("ORC");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_baseStats.m_name, 4321u);
    EXPECT_EQ(copy->m_baseStats.m_shortName, 4321u) << "the name over it";
    EXPECT_EQ(copy->m_baseStats.m_colors, model.m_baseStats.m_colors);
    const int32_t gone = copy->GetId();
    copy->Destroy();
    m_area->m_objectNames.ClearAll();

    // Created beside an object of another kind, it keeps its own looks.
    action.m_target = CAIObjectType::WithInstance(actor.GetId());
    ASSERT_EQ(Run(actor, action), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Named("ORC")->m_baseStats.m_name, 0xFFFFFFFFu);

    // Beside an object that is gone, nothing.
    action.m_target = CAIObjectType::WithInstance(gone);
    EXPECT_EQ(Run(actor, action), CGameAIBase::ACTION_ERROR);
}

TEST_F(CreatureCreation, AnOffsetIsAddedToTheObjectsPosition) {
    Actor& actor = Place<Actor>({300, 300});
    CAIAction action = Creation(A::CREATECREATUREOBJECTATOFFSET, "ORC", {100, 60});
    action.m_target = CAIObjectType::WithInstance(actor.GetId());
    ASSERT_EQ(Run(actor, action), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Named("ORC")->GetPos(), CornerOfCell({400, 360}));
}

// A creature that takes no room is still made: its footprint of 0 is no sign of a missing file.
TEST_F(CreatureCreation, AtTheViewsEdgeACreatureOfNoFootprintStandsByATargetOutsideTheView) {
    constexpr uint16_t WISP = 0x7F00;
    const std::string_view description = "[general]\npersonal_space=0\n[monster]\nResRefs=MINE\n";
    dimmServiceFromMemory(FormatString("%04x", WISP), RES_INI, Bytes(description.begin(), description.end()));
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.scriptName = "wisp";
    plan.animationId = WISP;
    dimmServiceFromMemory("WISP", RES_CRE, WriteCreature(plan));

    Actor& actor = Place<Actor>({300, 300});
    CAIAction action = Creation(A::CREATECREATUREOBJECTATVIEWEDGE, "WISP");
    action.m_target = CAIObjectType::WithInstance(actor.GetId());
    ASSERT_EQ(Run(actor, action), CGameAIBase::ACTION_DONE);
    const CGameSprite* wisp = Named("WISP");
    ASSERT_NE(wisp, nullptr);
    EXPECT_EQ(wisp->GetPersonalSpace(), 0);
    EXPECT_EQ(wisp->GetPos(), CornerOfCell({300, 300}));
    EXPECT_EQ(Run(actor, Creation(A::CREATECREATUREOBJECTATVIEWEDGE, "NOSUCH")), CGameAIBase::ACTION_ERROR);
}

// Both forms at the view's edge put the creature on it, where nothing stands between and nobody looks; with every
// spot seen, the unseen form waits.
TEST_F(CreatureCreation, AtTheViewsEdgeTheCreatureStandsOnTheEdgeOrTheUnseenFormWaits) {
    ASSERT_EQ(Game().GetVisibleArea(), m_area);
    CZorbelin& view = m_area->GetView();
    view.m_rectView = {0, 0, 320, 240};
    view.SetViewPosition(160, 120, true);
    int x = 0;
    int y = 0;
    view.GetViewPosition(x, y);
    const CRect box = {x, y, x + 320, y + 240};
    // Within a cell of one of the four edges, as its cell's corner stands.
    const auto onEdge = [&](CPoint at) {
        const auto near = [](int32_t a, int32_t b, int32_t cell) { return a <= b && b - a < cell; };
        constexpr int32_t W = SearchGrid::GRID_SQUARE_SIZEX;
        constexpr int32_t H = SearchGrid::GRID_SQUARE_SIZEY;
        return near(at.x, box.left, W) || near(at.x, box.right, W) || near(at.y, box.top, H) ||
               near(at.y, box.bottom, H);
    };

    Actor& actor = Place<Actor>(box.CenterPoint());
    CAIAction walkable = Creation(A::CREATECREATUREOBJECTATVIEWEDGE, "ORC");
    walkable.m_target = CAIObjectType::WithInstance(actor.GetId());
    ASSERT_EQ(Run(actor, walkable), CGameAIBase::ACTION_DONE);
    const CGameSprite* first = Named("ORC");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(onEdge(first->GetPos())) << first->GetPos().x << "," << first->GetPos().y;

    CreatureFilePlan plan = MakeCreaturePlan();
    plan.scriptName = "goblin";
    dimmServiceFromMemory("GOBLIN", RES_CRE, WriteCreature(plan));
    ASSERT_EQ(Run(actor, Creation(A::CREATECREATUREUNSEEN, "GOBLIN")), CGameAIBase::ACTION_DONE);
    const CGameSprite* second = Named("GOBLIN");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(onEdge(second->GetPos())) << second->GetPos().x << "," << second->GetPos().y;

    // Where somebody sees every spot of the edge, the unseen form waits and makes nobody.
    CVisibilityMap& fog = m_area->GetVisibility();
    for (int32_t cy = 0; cy * CVisibilityMap::SQUARE_SIZEY <= box.bottom; ++cy) {
        for (int32_t cx = 0; cx * CVisibilityMap::SQUARE_SIZEX <= box.right; ++cx) fog.SetTileVisible({cx, cy}, 1);
    }
    ASSERT_TRUE(fog.IsVisible({box.right, box.bottom}));
    CreatureFilePlan watched = MakeCreaturePlan();
    watched.scriptName = "hobgoblin";
    dimmServiceFromMemory("HOBGOB", RES_CRE, WriteCreature(watched));
    actor.SetCurrAction(Creation(A::CREATECREATUREUNSEEN, "HOBGOB"));
    for (const int16_t tick : {0, 20, 40}) {
        actor.m_nActionTicks = tick;
        EXPECT_EQ(actor.ExecuteAction(), CGameAIBase::ACTION_INTERRUPTABLE) << tick;
    }
    EXPECT_EQ(Named("HOBGOBLIN"), nullptr);
}

TEST_F(CreatureCreation, TheUnseenFormTriesOnlyEveryTwentyTicks) {
    Actor& actor = Place<Actor>();
    actor.SetCurrAction(Creation(A::CREATECREATUREUNSEEN, "ORC"));
    for (int16_t tick = 1; tick < 20; ++tick) {
        actor.m_nActionTicks = tick;
        EXPECT_EQ(actor.ExecuteAction(), CGameAIBase::ACTION_NORMAL) << tick;
    }
    actor.m_curAction.m_sString1 = "NOSUCH";
    actor.m_nActionTicks = 20;
    EXPECT_EQ(actor.ExecuteAction(), CGameAIBase::ACTION_ERROR);
}

TEST_F(CreatureCreation, AtTheViewsMiddleABlankNameIsNotRegistered) {
    Actor& actor = Place<Actor>();
    ASSERT_EQ(Run(actor, Creation(A::CREATECREATUREATFEET, "NOBODY")), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(m_area->m_objectNames.FindKey("   "), nullptr);
    EXPECT_EQ(Run(actor, Creation(A::CREATECREATUREATFEET, "NOSUCH")), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(Run(actor, Creation(A::CREATECREATUREATFEET, "")), CGameAIBase::ACTION_ERROR);
}

}  // namespace
