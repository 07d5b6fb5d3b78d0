// The people of a room of the campaign's maze, in its sample game: how many, of which kind, where they stand, and the
// loot they carry, a unique lens only while the party has none.
#include <gtest/gtest.h>

#include <set>

#include "campaign/vodiru_maze.h"
#include "foundation/random.h"
#include "net/messages/item_messages.h"
#include "net/messages/message.h"
#include "net/messages/message_handler.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr const char* ROOM = "AR1301";
constexpr CPoint PLACES[] = {{686, 498}, {886, 722}, {497, 726}};

bool Carries(const CGameSprite& creature, std::string_view item) {
    return creature.FindItemPersonal(CResRef(item)) != -1;
}

std::vector<CString> ItemsOf(const CGameSprite& creature) {
    std::vector<CString> items;
    for (const auto& item : creature.m_equipment.m_items) {
        if (item) items.emplace_back(item->GetResRef().View());
    }
    return items;
}

class MazePopulation : public testing::Test {
protected:
    MazePopulation() {
        m_game.StartIn(CString(SAMPLE_FOLDER) + "3");
        Game().NewGame(false, false);
        SeedRandom(3);
        Game().GetVodiruMaze().GenerateMaze(0);
        m_room = Game().LoadArea(ROOM);
    }

    // The room's people of one first visit, with chance in that state, and their loot handed over: in the order they
    // came.
    std::vector<CGameSprite*> Populate(uint64_t seed) {
        const auto creatures = [this] {
            std::set<int32_t> ids;
            m_room->SortLists();
            for (const auto& list : m_room->m_lVertical) {
                for (int32_t id : list) {
                    if (FindObject<CGameSprite>(id)) ids.insert(id);
                }
            }
            return ids;
        };
        const std::set<int32_t> before = creatures();
        SeedRandom(seed);
        Game().GetVodiruMaze().PopulateVodiruArea(ROOM, 0, m_room);
        Messages().AsynchronousUpdate();
        std::vector<CGameSprite*> added;
        for (int32_t id : creatures()) {
            if (!before.contains(id)) added.push_back(FindObject<CGameSprite>(id));
        }
        // Ids rise in the order of making.
        return added;
    }

    TestGame m_game;
    CGameArea* m_room = nullptr;
};

TEST_F(MazePopulation, OneToThreeOfTheDifficultysKindStandAtTheirPlaces) {
    ASSERT_NE(m_room, nullptr);
    const char* const kinds[] = {"CLOW", "CMOD", "CHIGH"};
    for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
        Game().GetVariables().SetKeyValue("MazeDifficulty", difficulty);
        std::set<size_t> counts;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            const std::vector<CGameSprite*> people = Populate(seed);
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", seed " << seed);
            ASSERT_GE(people.size(), 1u);
            ASSERT_LE(people.size(), 3u);
            counts.insert(people.size());
            for (size_t i = 0; i < people.size(); ++i) {
                EXPECT_EQ(people[i]->m_resRef, kinds[difficulty]);
                EXPECT_EQ(people[i]->GetPos(), PLACES[i]);
            }
        }
        EXPECT_EQ(counts.size(), 3u) << "one, two and three creatures all come, difficulty " << difficulty;
    }
}

TEST_F(MazePopulation, AUniqueLensGoesOnlyToAPartyThatHasNoneAndTheRestOfTheLootAlways) {
    ASSERT_NE(m_room, nullptr);
    Game().GetVariables().SetKeyValue("MazeDifficulty", 0);
    // A state of chance in which one of the room's people draws the lens, and what each of them carries then.
    uint64_t seed = 0;
    size_t finder = 0;
    std::vector<std::vector<CString>> carried;
    for (uint64_t candidate = 1; candidate <= 3000 && seed == 0; ++candidate) {
        const std::vector<CGameSprite*> people = Populate(candidate);
        for (size_t i = 0; i < people.size() && seed == 0; ++i) {
            if (!Carries(*people[i], "LENS10")) continue;
            seed = candidate;
            finder = i;
            for (const CGameSprite* creature : people) carried.push_back(ItemsOf(*creature));
        }
    }
    ASSERT_NE(seed, 0u) << "no state of chance gives the lens";

    CGameSprite* member = CGameSprite::Create(CResRef("CLOW"), SpritePlacement{});
    ASSERT_NE(member, nullptr);
    member->AddToArea(m_room, {300, 300}, 0, CGameObject::LIST_FRONT);
    ASSERT_TRUE(Game().AddCharacterToParty(member->GetId(), -1));
    PostMessage(CMessageAddItem(MessageItem(CItem(CResRef("LENS10"))), member->GetId(), member->GetId()));
    Messages().AsynchronousUpdate();
    ASSERT_TRUE(CGameAIBase::PartyHasItem(CResRef("LENS10")));

    const std::vector<CGameSprite*> again = Populate(seed);
    ASSERT_EQ(again.size(), carried.size());
    for (size_t i = 0; i < again.size(); ++i) {
        std::vector<CString> expected = carried[i];
        if (i == finder) std::erase(expected, CString("LENS10"));
        EXPECT_EQ(ItemsOf(*again[i]), expected) << "creature " << i << " of seed " << seed;
    }
}

}  // namespace
