// The sample's party and neighbours, as the engine reads and draws them.
#include <gtest/gtest.h>

#include "generator/art/places.h"
#include "res/resource_manager.h"
#include "screens/view/zorbelin.h"
#include "support/damage.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/creature/stat_ids.h"
#include "world/game/character_file.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/script/action_ids.h"
#include "world/script/id_list.h"

namespace {

constexpr uint32_t HOUR = CTimerWorld::TIMESCALE_MSEC_PER_HOUR;

// What the figure adds to the picture: how many pixels, and how bright they are on average.
struct Figure {
    int pixels = 0;
    int brightness = 0;
};

class SampleCreatures : public testing::Test {
protected:
    SampleCreatures() {
        game.StartIn(SAMPLE_FOLDER);
        Game().m_worldTime.m_gameTime = 12 * HOUR;
    }

    CGameArea& Load(const CResRef& name) {
        m_area = Game().LoadArea(name);
        m_area->SortLists();
        return *m_area;
    }

    CGameSprite& Bring(const char* file, CPoint where) {
        const CCreatureFile bytes(file);
        CGameSprite* creature = CGameSprite::Create(bytes.GetBytes(), {.m_startPoint = where}, 0, true);
        EXPECT_NE(creature, nullptr) << file;
        creature->AddToArea(m_area, where, 0, creature->GetStartingList());
        m_area->SortLists();
        creature->m_nVisibleTimer = 100;
        return *creature;
    }

    Image Picture(CPoint corner) const {
        m_area->GetView().SetViewPosition(corner.x, corner.y);
        DrawClear();
        m_area->RenderZoomed();
        return game.App().GetVideoMode()->ReadScreen();
    }

    Figure Drawn(CGameSprite& creature) const {
        const CPoint corner = creature.GetPos() - CPoint{200, 150};
        creature.m_presence.m_bActiveAI = false;
        const Image without = Picture(corner);
        creature.m_presence.m_bActiveAI = true;
        const Image with = Picture(corner);
        Figure figure;
        int64_t sum = 0;
        for (size_t i = 0; i < with.pixels.size(); ++i) {
            if (with.pixels[i] == without.pixels[i]) continue;
            ++figure.pixels;
            sum += RedOf(with.pixels[i]) + GreenOf(with.pixels[i]) + BlueOf(with.pixels[i]);
        }
        figure.brightness = figure.pixels ? static_cast<int>(sum / figure.pixels) : 0;
        return figure;
    }

    TestGame game;
    CGameArea* m_area = nullptr;
};

// The party comes with the saved game, and the village's file holds only the neighbours: each of them is there once.
TEST_F(SampleCreatures, TheNeighboursStandInTheVillageAndTheyAndThePartyAreDrawn) {
    const std::optional<AreaContents> village = AreaContents::Read(CAreaFile("HAMLET").GetData());
    ASSERT_TRUE(village);
    std::vector<CString> files;
    for (const SAreaFileCreatureWrapper& actor : village->actors) files.push_back(actor.record.creature.GetResRefStr());
    EXPECT_EQ(files, (std::vector<CString>{"ELDER", "SMITH", "INNKEEP", "ACOLYTE", "GARDENER", "FISHER", "TELLER",
                                           "HOB", "STRAWMAN", "DICER", "REEVE", "FOWLER", "DOVE"}));
    for (const char* member : {"FIGHTER", "MAGE", "THIEF"}) files.emplace_back(member);

    Load("CELLAR").GetVisibility().SetAreaExplored();
    for (const CString& file : files) {
        CGameSprite& creature = Bring(file.c_str(), CELLAR_BY_THE_CHEST);
        EXPECT_FALSE(creature.GetName().IsEmpty()) << file.c_str();
        EXPECT_GT(Drawn(creature).pixels, 200) << file.c_str();
        creature.m_presence.m_bActiveAI = false;
    }
}

TEST_F(SampleCreatures, OneStandingInTheFogIsDimmedAndOneInTheUnknownIsNotThere) {
    CGameArea& cellar = Load("CELLAR");
    cellar.GetView().SetFogEnabled(false);
    CVisibilityMap& fog = cellar.GetVisibility();
    fog.SetAreaExplored();
    CGameSprite& mage = Bring("mage", CELLAR_BY_THE_CHEST);
    const CPoint cell = CVisibilityMap::CellOf(CELLAR_BY_THE_CHEST);

    const Figure unseen = Drawn(mage);
    fog.SetTileVisible(cell, 1);
    const Figure seen = Drawn(mage);
    EXPECT_GT(seen.pixels, 200);
    EXPECT_GT(unseen.pixels, seen.pixels / 2);
    EXPECT_LT(unseen.brightness, seen.brightness * 3 / 4);

    fog.SetAreaUnexplored();
    EXPECT_EQ(Drawn(mage).pixels, 0);
}

TEST_F(SampleCreatures, OnlyTheOwnSideIsSeenShimmeringWhenInvisible) {
    Load("CELLAR").GetVisibility().SetAreaExplored();
    CGameSprite& thief = Bring("thief", CELLAR_BY_THE_CHEST);
    const Figure plain = Drawn(thief);
    thief.m_visuals.invisibility = true;
    thief.m_derivedStats.m_generalState |= STATE_INVISIBLE;
    const Figure shimmering = Drawn(thief);
    EXPECT_GT(shimmering.pixels, plain.pixels / 2);
    EXPECT_NE(shimmering.brightness, plain.brightness);

    thief.m_aiType.m_nEA = CAIObjectType::EA_ENEMY;
    EXPECT_EQ(Drawn(thief).pixels, 0);
}

TEST_F(SampleCreatures, ABlurredWalkerLeavesCopiesBehind) {
    Load("CELLAR").GetVisibility().SetAreaExplored();
    CGameSprite& fighter = Bring("fighter", CELLAR_BY_THE_CHEST);
    fighter.m_visuals.blur = true;
    fighter.m_pose.m_posLastStep = fighter.GetPos();
    const Figure still = Drawn(fighter);
    fighter.m_pose.m_posLastStep = fighter.GetPos() - CPoint{16, 0};
    const Figure walking = Drawn(fighter);
    EXPECT_GT(walking.pixels, still.pixels * 5 / 4);
}

TEST_F(SampleCreatures, APartyMembersPlannedWalkIsDrawnLegByLeg) {
    constexpr uint32_t PLAN_COLOR = 0xFF00FF;
    Load("CELLAR").GetVisibility().SetAreaExplored();
    m_area->GetView().SetFogEnabled(false);
    Game().SetVisibleArea(m_area->m_id);
    CGameSprite& thief = Bring("thief", CELLAR_BY_THE_CHEST);
    thief.m_aiType.m_nEA = CAIObjectType::EA_PC;
    thief.m_marking.m_marker.m_rgbColor = PLAN_COLOR;
    const CPoint first = CELLAR_BY_THE_CHEST + CPoint{-120, 0};
    const CPoint second = first + CPoint{0, 90};
    thief.m_queuedActions = {CAIAction(CAIAction::MOVETOPOINT, first, 0, 0),
                             CAIAction(CAIAction::MOVETOPOINT, second, 0, 0)};

    const CPoint corner = thief.GetPos() - CPoint{200, 150};
    // Its dashes, in the box around one leg.
    const auto planned = [&](CPoint from, CPoint to) {
        const Image picture = Picture(corner);
        from = m_area->GetView().WorldToRendered(from);
        to = m_area->GetView().WorldToRendered(to);
        const CRect leg = {std::min(from.x, to.x) - 2, std::min(from.y, to.y) - 2, std::max(from.x, to.x) + 3,
                           std::max(from.y, to.y) + 3};
        int count = 0;
        for (int y = leg.top; y < leg.bottom; ++y) {
            for (int x = leg.left; x < leg.right; ++x) {
                const uint32_t pixel = picture.At(x, y);
                count += RedOf(pixel) > GreenOf(pixel) + 40 && BlueOf(pixel) > GreenOf(pixel) + 40;
            }
        }
        return count;
    };
    EXPECT_EQ(planned(first, second), 0);
    Options().m_bRenderActions = 2;
    EXPECT_GT(planned(thief.GetPos(), first), 8);
    EXPECT_GT(planned(first, second), 8);
    thief.m_aiType.m_nEA = CAIObjectType::EA_NEUTRAL;
    EXPECT_EQ(planned(first, second), 0);
}

// The picture that a projectile number flies with: through the list of projectile files, to the file's animation.
CResRef AnimationOfProjectile(uint16_t projectile) {
    const CAIIdList files("PROJECTL");
    const CAIId* entry = files.Find(projectile - 1);
    if (!entry) return {};
    const ResBytes file = ResourceManager::Get().Peek(CResRef(entry->m_name.c_str()), RES_PRO);
    constexpr size_t ANIMATION = 260;
    if (file.size() < ANIMATION + CResRef::SIZE) return {};
    const CResRef animation(file.data() + ANIMATION);
    return ResourceManager::Get().Exists(animation, RES_BAM) ? animation : CResRef();
}

// Those of the cellar are enemies with their own scripts; the archers of both sides shoot arrows that fly with a
// picture, and the kobold is ready to shoot from the start.
TEST_F(SampleCreatures, TheCellarsFoesAreEnemiesWithScriptsAndTheArrowsFlyWithAPicture) {
    Load("CELLAR").GetVisibility().SetAreaExplored();
    for (const char* foe : {"GIANTRAT", "KOBOLD"}) {
        CGameSprite& creature = Bring(foe, CELLAR_BY_THE_CHEST);
        EXPECT_EQ(creature.m_aiType.m_nEA, CAIObjectType::EA_ENEMY) << foe;
        EXPECT_FALSE(creature.GetName().IsEmpty()) << foe;
        EXPECT_NE(creature.m_pScripts[CGameAIBase::SCRIPT_LEVEL_DEFAULT], nullptr) << foe;
        EXPECT_GT(Drawn(creature).pixels, 200) << foe;
        creature.m_presence.m_bActiveAI = false;
    }

    CGameSprite& kobold = Bring("KOBOLD", CELLAR_BY_THE_CHEST + CPoint{60, 0});
    const CGameSpriteEquipment& equipment = kobold.m_equipment;
    const CItem* arrows = equipment.GetItem(equipment.m_selectedWeapon);
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->GetResRef(), CResRef("ARROW"));
    EXPECT_GE(kobold.GetLauncherSlot(equipment.m_selectedWeapon, 0), 0);
    ASSERT_NE(arrows->GetAbility(0), nullptr);
    EXPECT_EQ(AnimationOfProjectile(arrows->GetAbility(0)->projectile), CResRef("ARROWPRO"));

    const CItem wand("WAND", 0, 0, 0, 0, 0);
    ASSERT_NE(wand.GetAbility(0), nullptr);
    EXPECT_TRUE(AnimationOfProjectile(wand.GetAbility(0)->projectile).IsValid());
}

// What the fuzzer found among the sample's own items: a character whose bow cannot shoot the arrows it carries.
TEST_F(SampleCreatures, DamagedCreaturesAndCharactersAreReadOrRefusedAmongTheSamplesItems) {
    const auto read = [](ByteSpan bytes) {
        CGameSprite* creature = CGameSprite::Create(bytes, {}, 0, true);
        if (!creature) return false;
        Game().GetObjectArray().Delete(creature->GetId());
        Game().GetObjectArray().FreeDeleted();
        return true;
    };
    ExpectFindingsSurvive("cre", read);
    ExpectFindingsSurvive("chr", [&](ByteSpan bytes) {
        const std::optional<CharacterFile> character = ReadCharacterFile(bytes);
        return character && read(character->creature);
    });
}

}  // namespace
