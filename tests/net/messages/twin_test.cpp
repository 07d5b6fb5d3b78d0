// A creature and its copy on another player's machine, played in one process: the owner marshals, the copy's machine
// runs what it receives.
#include "message_fixture.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/message_kinds.h"
#include "net/messages/movement_messages.h"
#include "net/messages/sprite_update.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "support/damage.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/animation/animation_type.h"
#include "world/area/search/grid.h"
#include "world/rules/item.h"
#include "world/script/ai_util.h"
#include "world/visuals/visual_effect.h"
#include "writers/effect_writers.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

constexpr uint16_t FIGURE = 0x5000;

Bytes GradientFile() {
    Image rows(32, 16);
    for (int y = 0; y < rows.height; ++y) {
        for (int x = 0; x < rows.width; ++x) rows.At(x, y) = (0x101010u * y) | ALPHA_MASK;
    }
    return EncodeBmp(rows);
}

Bytes FigureFile() {
    const Image image(8, 8, RangeInk(CVidPalette::RANGE_SKIN, 4));
    return WriteBam({{{image, {0, 8}}}, std::vector(100, std::vector<uint16_t>{0}), InkPalette()});
}

class Twins : public MessageTest {
protected:
    static constexpr int16_t SHIELD = 0;
    static constexpr int16_t FIST = 1;
    static constexpr int16_t PACK = 2;  // to 5
    static constexpr RemoteObjectId NAME = {HOST, 7};

    Twins()
        : MessageTest([](TestGame& game) {
              AddRuleTable(game, CRuleTables::ITMSLOTS, R"(TYPE OFFSET COUNT BUTTON SAVE
                                                       SHIELD 8  0 1 1  1
                                                       FIST   9  1 1 -1 -1
                                                       PACK   12 2 4 3  3)");
              game.AddResource("mpalette.bmp", GradientFile());
              game.AddResource("chmb1g1.bam", FigureFile());
              for (const char* item : {"sword.itm", "ring.itm", "buckler.itm"}) game.AddResource(item, WriteItem({}));
              // An overlay that loops for as long as it is worn, and a bare animation.
              CVEFVidCellBase ring;
              ring.m_animation = "CHMB1G1";
              ring.m_sequenceFlags = CVEFVidCellBase::SEQUENCE_DRAW | CVEFVidCellBase::SEQUENCE_LOOPING;
              game.AddResource("ring.vvc", WriteVvc(ring));
              game.AddResource("glow.bam", FigureFile());
          }) {
        Game().GetRemoteObjectArray().InitiateControl(NAME, owners);
        Game().GetRemoteObjectArray().InitiateControl(NAME, copy);  // the name means the copy from now on
    }

    CGameSprite& Make(CPoint point) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.animationId = FIGURE;
        CGameSprite* creature = CGameSprite::Create(WriteCreature(plan), {.m_startPoint = point}, 0, true);
        if (!creature) throw std::runtime_error("the creature file was refused");
        creature->AddToArea(&area, point, 0, creature->GetStartingList());
        return *creature;
    }

    // Marshalled by the owner; what the other player's machine makes of it, which it then runs. Null if it is
    // dropped there.
    template <class T>
    static std::unique_ptr<T> Deliver(T message) {
        OpenSessionAs(HOST);
        const Bytes packet = PacketOf(std::move(message));
        OpenSessionAs(GUEST);
        std::unique_ptr<T> received = Receive<T>(packet);
        if (received) received->Run();
        return received;
    }

    using ItemValues = std::tuple<std::string, uint16_t, std::array<uint16_t, 3>, uint32_t>;
    static std::vector<ItemValues> Items(const CGameSprite& creature) {
        std::vector<ItemValues> items;
        for (const auto& item : creature.m_equipment.m_items) {
            const CCreatureFileItem record = item ? item->GetItemFile() : CCreatureFileItem();
            items.emplace_back(record.m_itemId.GetResRefStr().str(), record.m_wear, record.m_usageCount,
                               record.m_flags);
        }
        return items;
    }

    static std::array<uint16_t, 7> Colors(const CGameSprite& creature) {
        const CVidPalette* palette = creature.m_animation->GetAnimationPalette(CGameAnimationType::RANGE_BODY);
        std::array<uint16_t, 7> colors = {};
        for (uint16_t range = 0; palette && range < colors.size(); ++range)
            colors[range] = palette->GetRangeValue(range);
        return colors;
    }

    CGameArea& area = MakeTestArea("FIELD");
    CGameSprite& owners = Make({200, 120});
    CGameSprite& copy = Make({100, 100});
};

TEST_F(Twins, AFullStateUpdateLeavesTheCopyAsTheOwnerHasIt) {
    owners.m_baseStats.m_hitPoints = 4;
    owners.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, 12);
    owners.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_ARMORCLASS, 3);
    owners.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_ACMISSILEMOD, -2);
    owners.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_SANCTUARY, 1);
    owners.m_derivedStats.m_generalState = 0x20;
    owners.SetSequence(CGameSprite::SEQ_READY);
    owners.SetFacing(5);
    owners.m_hpBonus = 2;
    owners.m_update.moraleFailure = true;
    CAIObjectType type = owners.GetAIType();
    type.m_nEA = CAIObjectType::EA_ENEMY;
    owners.SetAIType(type, false, false);
    owners.m_liveTypeAI.m_nGeneral = 4;
    owners.AddPortraitIcon(9);
    owners.AddPortraitIcon(3);
    // Its footprint is on the owner's machine only.
    owners.RemoveObjectSearch(SearchGrid::CellOf(owners.GetPos()));

    owners.m_lastUpdate.Initialize(true);
    ASSERT_TRUE(Deliver(CMessageSpriteUpdate(&owners, owners.GetId(), owners.GetId())));

    const CGameSpriteLastUpdate sent = CurrentValues(owners);
    const CGameSpriteLastUpdate got = CurrentValues(copy);
    EXPECT_EQ(got.position, sent.position);
    EXPECT_EQ(got.sequence, sent.sequence);
    EXPECT_EQ(copy.m_pose.m_nDesiredDirection, 5) << "it turns there over the next updates";
    EXPECT_EQ(got.generalState, sent.generalState);
    EXPECT_EQ(got.hitPoints, 4);
    EXPECT_EQ(got.maxHitPoints, 12);
    EXPECT_EQ(got.armorClass, sent.armorClass);
    EXPECT_EQ(got.icons, (std::vector{9, 3}));
    EXPECT_EQ(got.selector, sent.selector);
    EXPECT_EQ(got.hpBonus, 2);
    EXPECT_EQ(got.states, sent.states);
    EXPECT_EQ(got.areaName, CResRef("FIELD"));
}

// A side taken on the owner's machine, as by joining the party, outlasts the copy's next rebuild of its statistics.
TEST_F(Twins, TheCopyKeepsTheSideTheOwnerGaveIt) {
    for (CAIObjectType* type : {&owners.m_aiType, &owners.m_liveTypeAI, &owners.m_startTypeAI})
        type->m_nEA = CAIObjectType::EA_PC;
    owners.m_lastUpdate.Initialize(true);
    ASSERT_TRUE(Deliver(CMessageSpriteUpdate(&owners, owners.GetId(), owners.GetId())));
    EXPECT_EQ(copy.GetAIType().m_nEA, CAIObjectType::EA_PC);

    copy.ResetAIType();
    EXPECT_EQ(copy.GetAIType().m_nEA, CAIObjectType::EA_PC);
    EXPECT_EQ(copy.m_liveTypeAI.m_nEA, CAIObjectType::EA_PC);
}

// Its cell may count as closed on the copy's machine, where another stands on it too: the copy is not pushed off it.
TEST_F(Twins, AFullUpdateLeavesACopyThatStandsWhereTheOwnerHasIt) {
    constexpr CPoint SPOT = {300, 240};
    owners.JumpToPoint(SPOT, false, false, false);
    owners.RemoveObjectSearch(SearchGrid::CellOf(owners.GetPos()));
    copy.JumpToPoint(SPOT, false, false, false);
    ASSERT_EQ(copy.GetPos(), SPOT);
    Make(SPOT);
    owners.SetSequence(CGameSprite::SEQ_READY);
    copy.SetSequence(CGameSprite::SEQ_READY);

    owners.m_lastUpdate.Initialize(true);
    ASSERT_TRUE(Deliver(CMessageSpriteUpdate(&owners, owners.GetId(), owners.GetId())));
    EXPECT_EQ(copy.GetPos(), SPOT);
}

TEST_F(Twins, AnUpdateFromNoAreaTakesTheCopyOutButKeepsIt) {
    owners.RemoveObjectSearch(SearchGrid::CellOf(owners.GetPos()));
    CMessageSpriteUpdate update(&owners, owners.GetId(), owners.GetId());
    update.m_values.areaName = CMessageSpriteUpdate::NO_AREA;
    update.m_groups = CGameSpriteLastUpdate::CGAMESPRITE_UPDATEFLAG_AREA;
    update.m_targetId = copy.GetId();
    OpenSessionAs(GUEST);
    update.Run();
    EXPECT_EQ(copy.GetArea(), nullptr);
    EXPECT_EQ(FindObject<CGameSprite>(copy.GetId()), &copy);
    EXPECT_TRUE(copy.m_presence.m_bDeleteOnRemove) << "as it was";
}

// While the party travels, what was said of a creature in another area would take it back there.
TEST_F(Twins, OnArrivalOnlyUpdatesThatKnowTheAreaEnteredRun) {
    owners.RemoveObjectSearch(SearchGrid::CellOf(owners.GetPos()));
    owners.m_lastUpdate.Initialize(true);
    OpenSessionAs(HOST);
    const Bytes packet = PacketOf(CMessageSpriteUpdate(&owners, owners.GetId(), owners.GetId()));
    OpenSessionAs(GUEST);

    EXPECT_FALSE(RunUpdateOnArrival(packet, "CELLAR"));
    EXPECT_EQ(copy.GetPos(), CPoint(100, 100));
    EXPECT_TRUE(RunUpdateOnArrival(packet, "field"));
    EXPECT_EQ(copy.GetPos(), owners.GetPos());
    EXPECT_FALSE(RunUpdateOnArrival(Bytes(packet.begin(), packet.begin() + 6), "FIELD")) << "cut short";
}

// The stored dead bit goes with the owner's word; a copy without hit points is not moved, but takes its pose.
TEST_F(Twins, TheCopyLivesAndDiesAsTheOwnerSays) {
    copy.m_baseStats.m_generalState = STATE_DEAD;
    owners.m_baseStats.m_hitPoints = 0;
    owners.SetSequence(CGameSprite::SEQ_SLEEP);
    owners.RemoveObjectSearch(SearchGrid::CellOf(owners.GetPos()));
    owners.m_lastUpdate.Initialize(true);
    ASSERT_TRUE(Deliver(CMessageSpriteUpdate(&owners, owners.GetId(), owners.GetId())));
    EXPECT_EQ(copy.m_baseStats.m_generalState & STATE_DEAD, 0u);
    EXPECT_EQ(copy.GetPos(), CPoint(100, 100));
    EXPECT_EQ(copy.m_pose.m_nSequence, owners.m_pose.m_nSequence);
}

TEST_F(Twins, AFamiliarIsPutWhereTheProtagonistIs) {
    const CGameSprite& protagonist = Make({400, 300});
    Game().m_party.members.push_back(protagonist.GetId());
    Game().m_party.familiars.push_back(copy.GetId());
    CGameArea& cellar = MakeTestArea("CELLAR");
    owners.m_presence.m_bDeleteOnRemove = false;
    owners.RemoveFromArea();
    owners.AddToArea(&cellar, {40, 40}, 0, CGameObject::LIST_FRONT);

    owners.m_lastUpdate.Initialize(true);
    ASSERT_TRUE(Deliver(CMessageSpriteUpdate(&owners, owners.GetId(), owners.GetId())));
    EXPECT_EQ(copy.GetArea(), &area);
    EXPECT_LE(CAIUtil::CountSquares(SearchGrid::CellOf(copy.GetPos()), SearchGrid::CellOf(protagonist.GetPos())), 2)
        << "beside it";
}

// A copy that walks towards where the owner's walks goes on by itself; otherwise it is put where the owner says.
TEST_F(Twins, AWalkIsLeftAloneOrPutRight) {
    using enum CGameSpriteLastUpdate::Group;
    const CPoint start = copy.GetPos();
    const CPoint cell = SearchGrid::CellOf(start);
    const std::vector<int32_t> path = {SearchGrid::KeyOf(cell), SearchGrid::KeyOf(cell + CPoint{10, 0})};
    const std::vector<int32_t> nearlyThere = {SearchGrid::KeyOf(cell + CPoint{2, 0}),
                                              SearchGrid::KeyOf(cell + CPoint{11, 1})};
    constexpr uint16_t STANDS =
        CGAMESPRITE_UPDATEFLAG_POSITION | CGAMESPRITE_UPDATEFLAG_SEQUENCE | CGAMESPRITE_UPDATEFLAG_AREA;
    constexpr uint16_t WALKS = STANDS | CGAMESPRITE_UPDATEFLAG_MOVEMENT;
    struct Case {
        const char* what;
        bool walking;
        CGameSpriteLastUpdate values;
        uint16_t groups;
        CPoint expected;
        bool stillWalking;
    };
    const Case cases[] = {
        {"both walk the same way",
         true,
         {.path = nearlyThere, .sequence = CGameSprite::SEQ_WALK, .position = {140, 100}},
         WALKS,
         start,
         true},
        {"the owner's has stopped",
         true,
         {.sequence = CGameSprite::SEQ_READY, .position = {300, 300}},
         STANDS,
         {300, 300},
         false},
        {"a step is not worth a jump",
         false,
         {.sequence = CGameSprite::SEQ_READY, .position = start + CPoint{16, 0}},
         STANDS,
         start,
         false},
        {"a full update puts it right",
         false,
         {.sequence = CGameSprite::SEQ_READY, .position = start + CPoint{16, 0}},
         CGAMESPRITE_UPDATEFLAG_ALL_FLAGS,
         start + CPoint{16, 0},
         false},
    };
    OpenSessionAs(GUEST);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        copy.JumpToPoint(start, false);
        copy.m_pose.m_nSequence = row.walking ? CGameSprite::SEQ_WALK : CGameSprite::SEQ_READY;
        copy.m_movement.path = row.walking ? path : std::vector<int32_t>();
        CMessageSpriteUpdate update;
        update.m_targetId = copy.GetId();
        update.m_groups = row.groups;
        update.m_values = row.values;
        update.m_values.areaName = area.m_resRef;
        update.m_values.hitPoints = 5;
        update.Run();
        EXPECT_EQ(copy.GetPos(), row.expected);
        EXPECT_EQ(copy.m_pose.m_nSequence == CGameSprite::SEQ_WALK, row.stillWalking);
    }
}

TEST_F(Twins, AnUpdateNeverChangesTheCopyOfItsOwnMachine) {
    owners.m_baseStats.m_hitPoints = 4;
    owners.m_lastUpdate.Initialize(true);
    copy.SetRemoteId({GUEST, 3});
    Deliver(CMessageSpriteUpdate(&owners, owners.GetId(), owners.GetId()));
    EXPECT_NE(copy.m_baseStats.m_hitPoints, 4);
}

TEST_F(Twins, AnEquipmentUpdateHandsOnCopiesAndLeavesEqualItemsAlone) {
    owners.m_equipment.m_items[PACK] = std::make_unique<CItem>("SWORD", 3);
    owners.m_equipment.m_items[PACK + 2] = std::make_unique<CItem>("RING", 1, 0, 0, 0, 4);
    owners.m_equipment.m_items[SHIELD] = std::make_unique<CItem>("BUCKLER");
    copy.m_equipment.m_items[PACK] = std::make_unique<CItem>("SWORD", 3);
    copy.m_equipment.m_items[PACK + 1] = std::make_unique<CItem>("RING");
    copy.m_equipment.m_items[PACK + 3] = std::make_unique<CItem>("RING", 2);
    const CItem* kept = copy.m_equipment.m_items[PACK].get();
    const CItem* lent = owners.m_equipment.m_items[PACK].get();

    ASSERT_TRUE(Deliver(CMessageSpriteEquipment(&owners, owners.GetId(), owners.GetId())));
    EXPECT_EQ(Items(copy), Items(owners));
    EXPECT_EQ(copy.m_equipment.m_items[PACK].get(), kept) << "an equal item stays where it is";
    EXPECT_EQ(owners.m_equipment.m_items[PACK].get(), lent) << "the owner's own items are not lent out";

    owners.m_equipment.m_items[PACK] = std::make_unique<CItem>("SWORD", 2);
    ASSERT_TRUE(Deliver(CMessageSpriteEquipment(&owners, owners.GetId(), owners.GetId())));
    EXPECT_EQ(Items(copy), Items(owners)) << "one use less is another item";
}

// What a worn item lends goes with the item: the copy's old one gives it back, and the new one lends it once.
TEST_F(Twins, AWornItemThatChangedIsTakenOffAndPutOnAnew) {
    const Item_effect_st armour = {
        .opcode = OPCODE_AC, .targetType = 1, .param1 = 2, .timing = CGameEffect::EFFECTTYPE_EQUIPED};
    dimmServiceFromMemory("TARGE", RES_ITM, WriteItem({.type = ITEM_SHIELD}, {}, {armour}));
    const auto lent = [&] {
        return std::ranges::count_if(copy.m_equipedEffectList, [](const auto& effect) {
            return effect->m_opcode == OPCODE_AC && effect->m_sourceRes == CResRef("TARGE");
        });
    };
    copy.m_equipment.m_items[SHIELD] = std::make_unique<CItem>("TARGE", 1);
    copy.Equip(SHIELD);
    const CItem* old = copy.m_equipment.GetItem(SHIELD);
    ASSERT_EQ(lent(), 1);

    owners.m_equipment.m_items[SHIELD] = std::make_unique<CItem>("TARGE", 1, 0, 0, 3);
    ASSERT_TRUE(Deliver(CMessageSpriteEquipment(&owners, owners.GetId(), owners.GetId())));
    const CItem* now = copy.m_equipment.GetItem(SHIELD);
    ASSERT_NE(now, old) << "worn down, it is another item";
    EXPECT_EQ(now->GetItemFile().m_wear, owners.m_equipment.GetItem(SHIELD)->GetItemFile().m_wear);
    EXPECT_EQ(lent(), 1);

    owners.m_equipment.m_items[SHIELD].reset();
    ASSERT_TRUE(Deliver(CMessageSpriteEquipment(&owners, owners.GetId(), owners.GetId())));
    EXPECT_EQ(copy.m_equipment.GetItem(SHIELD), nullptr);
    EXPECT_EQ(lent(), 0) << "and gone, it lends nothing";
}

TEST_F(Twins, AColourUpdateGivesTheCopysFigureTheOwnersColours) {
    owners.m_baseStats.m_colors = {1, 2, 3, 4, 5, 6, 7};
    copy.m_baseStats.m_colors = owners.m_baseStats.m_colors;
    owners.m_derivedStats.m_colorRanges.push_back({CVidPalette::RANGE_SKIN, 9});
    owners.m_derivedStats.m_colorEffects.push_back({PaletteAffect::TINT, CVidPalette::RANGE_METAL, 0xFF00});
    owners.m_derivedStats.m_colorRanges.Apply(&owners);
    owners.m_derivedStats.m_colorEffects.Apply(&owners);
    copy.m_animation->SetColorRange(CVidPalette::RANGE_HAIR, 11);

    ASSERT_TRUE(Deliver(CMessageColorUpdate(&owners, owners.GetId(), owners.GetId())));
    EXPECT_EQ(Colors(copy), (std::array<uint16_t, 7>{1, 2, 3, 9, 5, 6, 7}));
    EXPECT_EQ(Colors(copy), Colors(owners));
}

// The lists are replaced whole, so an empty one empties the copy's.
TEST_F(Twins, TheCopyHasTheOwnersImmunitiesAndNoOthers) {
    using Kinds = std::vector<CAIObjectType::Identifiers>;
    const auto kindsOf = [](const CGameSprite& creature) {
        Kinds kinds;
        for (const CAIObjectType& kind : creature.m_derivedStats.m_immunityAIType)
            kinds.push_back(kind.GetIdentifiers());
        return kinds;
    };
    const auto deliverBoth = [&] {
        ASSERT_TRUE(Deliver(CMessageWeaponImmumityUpdate(&owners, owners.GetId(), owners.GetId())));
        ASSERT_TRUE(
            Deliver(CMessageUpdateImmunities(owners.m_derivedStats.m_immunityAIType, owners.GetId(), owners.GetId())));
    };
    owners.m_derivedStats.m_immunityWeapon.assign(
        {{2, 0x40, 0x40, 3}, {0, 0, 0, CWeaponIdentification::ANY_ENCHANTMENT}});
    owners.m_derivedStats.m_immunityAIType.push_back({CAIObjectType::EA_ENEMY, 0, 4, 0, 0, 1, 0, owners.GetId()});
    copy.m_derivedStats.m_immunityWeapon.assign({{5, 0, 0, 1}});
    copy.m_derivedStats.m_immunityAIType.push_back({CAIObjectType::EA_PC, 0, 0, 0, 0, 0, 0, NO_OBJECT});

    deliverBoth();
    EXPECT_EQ(copy.m_derivedStats.m_immunityWeapon, owners.m_derivedStats.m_immunityWeapon);
    EXPECT_EQ(kindsOf(copy), kindsOf(owners));
    EXPECT_EQ(copy.m_derivedStats.m_immunityAIType.front().m_nInstance, NO_OBJECT) << "kinds, not objects, travel";

    owners.m_derivedStats.m_immunityWeapon.clear();
    owners.m_derivedStats.m_immunityAIType.clear();
    deliverBoth();
    EXPECT_TRUE(copy.m_derivedStats.m_immunityWeapon.empty());
    EXPECT_TRUE(copy.m_derivedStats.m_immunityAIType.empty());
}

// As the owner's messages run on the other machines.
TEST_F(Twins, TheCopyTakesItsOwnColoursAndGoesBackToThem) {
    const int32_t id = copy.GetId();
    const std::array<uint8_t, 7> stored = {1, 2, 3, 4, 5, 6, 7};
    const std::array<uint16_t, 7> shown = Colors(copy);
    CMessageColorChange(stored, false, id, id).Run();
    EXPECT_EQ(copy.m_baseStats.m_colors, stored);
    EXPECT_EQ(Colors(copy), shown) << "not yet on the figure";

    CMessageColorChange({7, 6, 5, 4, 3, 2, 1}, true, id, id).Run();
    EXPECT_EQ(Colors(copy), (std::array<uint16_t, 7>{7, 6, 5, 4, 3, 2, 1}));

    copy.m_animation->SetColorRange(CVidPalette::RANGE_SKIN, 12);
    CMessageColorReset(id, id).Run();
    EXPECT_EQ(Colors(copy), (std::array<uint16_t, 7>{7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(Twins, ANewAnimationStandsWhereTheOldOneStood) {
    const CPoint place = copy.GetPos();
    CMessageAnimationChange(0x7000, copy.GetId(), copy.GetId()).Run();
    EXPECT_EQ(copy.m_animation->GetAnimationId(), 0x7000);
    EXPECT_EQ(copy.GetPos(), place);
    EXPECT_TRUE(copy.m_movement.m_bOnSearchMap);
}

TEST_F(Twins, AnUpdateForACreatureThatIsGoneDoesNothing) {
    owners.m_equipment.m_items[PACK] = std::make_unique<CItem>("SWORD");
    owners.m_derivedStats.m_colorRanges.push_back({CVidPalette::RANGE_SKIN, 9});
    owners.m_lastUpdate.Initialize(true);
    Game().GetObjectArray().Delete(copy.GetId());

    EXPECT_FALSE(Deliver(CMessageSpriteUpdate(&owners, owners.GetId(), owners.GetId())));
    EXPECT_FALSE(Deliver(CMessageColorUpdate(&owners, owners.GetId(), owners.GetId())));
    const auto equipment = Deliver(CMessageSpriteEquipment(&owners, owners.GetId(), owners.GetId()));
    ASSERT_TRUE(equipment) << "it runs, and finds nobody";
    EXPECT_EQ(equipment->m_targetId, NO_OBJECT);
    EXPECT_TRUE(owners.m_equipment.m_items[PACK]);
}

// What another machine says of a creature may be anything; whatever is accepted runs, and the world goes on.
TEST_F(Twins, DamagedUpdatesRunWithoutHarm) {
    owners.m_equipment.m_items[PACK] = std::make_unique<CItem>("SWORD", 3);
    owners.m_derivedStats.m_colorRanges.push_back({CVidPalette::RANGE_SKIN, 9});
    owners.m_derivedStats.m_colorEffects.push_back({PaletteAffect::TINT, CVidPalette::RANGE_METAL, 0xFF00});
    owners.AddPortraitIcon(3);
    const int32_t id = owners.GetId();
    const CPoint cell = SearchGrid::CellOf(owners.GetPos());
    const std::vector<int32_t> path = {SearchGrid::KeyOf(cell + CPoint{1, 0}), SearchGrid::KeyOf(cell + CPoint{6, 1})};

    OpenSessionAs(HOST);
    owners.m_lastUpdate.Initialize(true);
    std::vector<Bytes> packets = {PacketOf(CMessageSpriteUpdate(&owners, id, id))};
    owners.m_lastUpdate.Initialize(true);
    CMessageSpriteUpdate walking(&owners, id, id);
    walking.m_values.sequence = CGameSprite::SEQ_WALK;
    walking.m_values.path = path;
    packets.push_back(PacketOf(std::move(walking)));
    for (Bytes packet :
         {PacketOf(CMessageSpriteEquipment(&owners, id, id)), PacketOf(CMessageColorUpdate(&owners, id, id)),
          PacketOf(CMessageSetPath(path.front(), path, 1, owners.GetPos(), id, id)),
          PacketOf(CMessageSetDirection({150, 100}, id, id)), PacketOf(CMessageAnimationChange(FIGURE, id, id))}) {
        packets.push_back(std::move(packet));
    }

    OpenSessionAs(GUEST);
    const auto run = [&](ByteSpan packet) {
        // A damaged kind may turn into any other; those that take over the screen have none to take here.
        if (std::unique_ptr<CMessage> message = CMessage::FromPacket(packet);
            message && FindMessageKind(packet)->subtype != MSG_SUBTYPE_CMESSAGE_START_TEXT_SCREEN) {
            message->Run();
        }
        Messages().AsynchronousUpdate();
        area.AIUpdate();
        return true;
    };
    for (const Bytes& packet : packets) ExpectSurvivesDamage(packet, run, {.rounds = 100});
}

// The overlay that the owner's machine takes off, as when the effect that wore it ends there, goes from the copy by
// the owner's word; a word for another overlay, or for this one as the other kind, leaves the copy's on.
TEST_F(Twins, AnOverlayTakenOffOnTheOwnersMachineGoesFromTheCopy) {
    const auto holder = [](const CGameSprite& creature) {
        return dynamic_cast<CVisualEffect*>(FindObject(creature.m_highlight.m_nVisualEffectId));
    };
    struct Case {
        const char* name;
        uint8_t kind;
        uint8_t otherKind;
    };
    const Case cases[] = {{"RING", CVEFVidCell::KIND_VVC, CVEFVidCell::KIND_BAM},
                          {"GLOW", CVEFVidCell::KIND_BAM, CVEFVidCell::KIND_VVC}};
    for (const auto& [name, kind, otherKind] : cases) {
        SCOPED_TRACE(name);
        OpenSessionAs(HOST);
        owners.AddVVC(name);
        ASSERT_TRUE(Deliver(CMessageAddVVCInternal(name, owners.GetId(), owners.GetId())));
        CVisualEffect* worn = holder(copy);
        ASSERT_NE(worn, nullptr);
        ASSERT_EQ(worn->m_cellIds.size(), 1u);
        const int32_t copysCell = worn->m_cellIds.front();

        ASSERT_TRUE(Deliver(CMessageRemoveVVCInternal("OTHER", kind, NO_OBJECT, owners.GetId())));
        ASSERT_TRUE(Deliver(CMessageRemoveVVCInternal(name, otherKind, NO_OBJECT, owners.GetId())));
        EXPECT_EQ(worn->m_cellIds, std::vector{copysCell});

        // The owner's rebuild no longer wears it: the holder's next update takes it off there, and says so.
        CVisualEffect* owned = holder(owners);
        ASSERT_NE(owned, nullptr);
        const int32_t ownersCell = owned->m_cellIds.front();
        owned->SetAllDelete();
        owned->AIUpdate();
        EXPECT_TRUE(owned->m_cellIds.empty());
        ASSERT_TRUE(Deliver(CMessageRemoveVVCInternal(name, kind, ownersCell, owners.GetId())));
        EXPECT_TRUE(worn->m_cellIds.empty());
        EXPECT_EQ(FindObject(copysCell), nullptr);
        EXPECT_EQ(holder(copy), worn) << "kept for the next overlay";
    }
}

TEST_F(Twins, WithoutASessionNothingIsMarshalled) {
    owners.m_lastUpdate.Initialize(true);
    PostAndRun(CMessageSpriteUpdate(&owners, owners.GetId(), owners.GetId()));
    EXPECT_TRUE(owners.m_lastUpdate.fullUpdate) << "what was last sent is as it was";
}

}  // namespace
