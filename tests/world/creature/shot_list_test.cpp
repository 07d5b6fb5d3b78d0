// Which draw list a shot is fired onto: the standing objects' list, whatever its sparkles.
#include <gtest/gtest.h>

#include "net/messages/message_handler.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "video/color.h"
#include "world/animation/animation_type.h"
#include "world/creature/stat_ids.h"
#include "world/projectiles/projectile.h"
#include "world/rules/item.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

constexpr int16_t WEAPON = 3;
constexpr uint16_t DART_TYPE = 24;

// An instant projectile that remembers the draw list it was fired onto.
int16_t g_firedOnList = -1;
struct ListedShot : CProjectileInstant {
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override {
        g_firedOnList = list;
        return CProjectileInstant::Fire(area, casterId, targetId, target, height, list);
    }
};

// A round of one attack: its marker on frame 10 and the strike on frame 20, at every speed.
Bytes OneAttackRound() {
    const int width = CGameAnimationType::ROUND_LENGTH + 1;
    const int height = 11;
    Bytes pixels(static_cast<size_t>(width * height), 1);
    for (int row = 0; row < height; ++row) {
        pixels[row * width + 10] = 10;
        pixels[row * width + 20] = 9;
    }
    return WriteIndexedBmp({width, height}, pixels, std::vector<tagRGBQUAD>(256), 8);
}

class ShotList : public CreatureTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, R"(TYPE OFFSET COUNT BUTTON SAVE
                                                  SHIELD 8  0  1 1  1
                                                  FIST   9  1  1 -1 -1
                                                  HELMET 6  2  1 2  2
                                                  WEAPON 14 3  2 4  4)");
        CreatureTest::SetUp();
        dimmServiceFromMemory("RNDBASE1", RES_BMP, OneAttackRound());
        const ItemAbilityPlan thrown{{.attackType = Item_ability_st::ATTACK_RANGED,
                                      .usage = Item_ability_st::USAGE_WEAPON,
                                      .range = 20,
                                      .diceCount = 1,
                                      .diceSides = 3,
                                      .projectile = 1}};
        dimmServiceFromMemory("DART", RES_ITM, WriteItem({.type = DART_TYPE}, {thrown}));
    }
};

TEST_F(ShotList, AThrownWeaponFiresOntoTheFrontList) {
    CGameSprite& thrower = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {200, 100});
    thrower.m_equipment.m_items.at(WEAPON) = std::make_unique<CItem>(CResRef("DART"), 10);
    thrower.m_equipment.m_selectedWeapon = WEAPON;
    thrower.m_equipment.m_selectedAbility = 0;
    thrower.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_NUMBEROFATTACKS, 1);

    thrower.SetCurrAction(MakeAimedAction(CAIAction::ATTACK, target));
    g_firedOnList = -1;
    for (int tick = 0; tick < CGameAnimationType::ROUND_LENGTH && g_firedOnList == -1; ++tick) {
        // Whatever the swing has loaded for its next shot, this one goes in its place.
        if (thrower.m_loadedProjectile && !dynamic_cast<ListedShot*>(thrower.m_loadedProjectile.get())) {
            // With sparkles of colour 6, which is no draw list.
            auto* shot = new ListedShot();
            shot->m_sparkles = true;
            shot->m_sparkleColor = 6;
            thrower.m_loadedProjectile.reset(shot);
        }
        thrower.DoAction();
        Messages().AsynchronousUpdate();
    }
    EXPECT_EQ(g_firedOnList, int16_t{CGameObject::LIST_FRONT});
}

}  // namespace
