// Every action that gives or takes items or gold, run on one small party and one taker: what the party, the taker,
// the ground and the purse hold afterwards changes only by what the action is for.
#include "res/dimm.h"
#include "world/objects/item_fixture.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

using A = CAIAction;

struct Totals {
    int partySwords = 0;  // in the members' slots and bags
    int partyArrows = 0;
    int takerSwords = 0;
    int takerArrows = 0;
    int groundSwords = 0;  // at the taker's feet and in the chest beside it
    int purse = 0;
    int takerGold = 0;

    bool operator==(const Totals&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Totals& t) {
    return out << "party " << t.partySwords << " swords " << t.partyArrows << " arrows, taker " << t.takerSwords
               << " swords " << t.takerArrows << " arrows, ground " << t.groundSwords << ", purse " << t.purse
               << ", taker's gold " << t.takerGold;
}

struct Row {
    const char* what;
    int16_t id;
    const char* first = "SWORD";
    int32_t param1 = 0;
    const char* second = "";
    bool onMember = false;  // aimed at the first member, or else at nobody
    Totals change;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.what; }

class GivingAndTaking : public ItemFixture, public testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        dimmServiceFromMemory("QUEST", RES_2DA, "2DA V1.0\nGEM\n ITEM\nA SWORD\n");
        Game().GetVariables().SetKeyValue("REWARD", 20);

        m_first = &Member();
        Give(*m_first, PACK, "SWORD");
        Give(*m_first, PACK + 1, "SWORD");
        GiveBag(*m_first, PACK + 2, "BAGA", "SWORD", 1);
        m_second = &Member();
        Give(*m_second, PACK, "SWORD");
        Give(*m_second, PACK + 1, "ARROW", 8);
        m_taker = &Stranger();
        m_taker->m_baseStats.m_gold = 50;
        m_taker->GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_GOLD, 50);
        // Within the taker's reach.
        const CPoint at = m_taker->GetPos();
        CGameContainer& chest = *CGameContainer::CreatePile(*m_area, {at.x - 4, at.y - 4, at.x + 4, at.y + 4});
        chest.PlaceItemInBlankSlot(std::make_unique<CItem>(CResRef("SWORD")), true, CGameContainer::NEW_SLOT, true);
        m_game.Step();
        m_area->SortLists();
        Game().m_party.gold = 100;
    }

    Totals Count() const {
        Totals totals;
        for (const CGameSprite* member : {m_first, m_second}) {
            totals.partySwords += Carried(*member, "SWORD") + InBags(*member, "SWORD");
            totals.partyArrows += Carried(*member, "ARROW");
        }
        totals.takerSwords = Carried(*m_taker, "SWORD");
        totals.takerArrows = Carried(*m_taker, "ARROW");
        totals.groundSwords = OnGround(*m_taker, "SWORD");
        totals.purse = static_cast<int>(Game().m_party.gold);
        totals.takerGold = static_cast<int>(m_taker->m_baseStats.m_gold);
        return totals;
    }

    CGameSprite* m_first = nullptr;
    CGameSprite* m_second = nullptr;
    CGameSprite* m_taker = nullptr;
};

const Row ROWS[] = {
    {"take one", A::TAKEPARTYITEM, "SWORD", 0, "", false, {.partySwords = -1, .takerSwords = 1}},
    {"take every one", A::TAKEPARTYITEMALL, "SWORD", 0, "", false, {.partySwords = -4, .takerSwords = 4}},
    {"take in range", A::TAKEPARTYITEMRANGE, "SWORD", 0, "", false, {.partySwords = -1, .takerSwords = 1}},
    {"take five arrows", A::TAKEPARTYITEMNUM, "ARROW", 5, "", false, {.partyArrows = -5, .takerArrows = 5}},
    {"take 32767 arrows", A::TAKEPARTYITEMNUM, "ARROW", 32767, "", false, {.partyArrows = -8, .takerArrows = 8}},
    {"take a list", A::TAKEITEMLIST, "QUEST", 0, "", false, {.partySwords = -4, .takerSwords = 4}},
    {"take one name", A::TAKEITEMLISTNUM, "QUEST", 1, "", false, {.partySwords = -4, .takerSwords = 4}},
    {"destroy one", A::DESTROYITEMOFPARTY, "SWORD", 0, "", false, {.partySwords = -1}},
    {"destroy all", A::DESTROYITEMOFPARTY, "SWORD", 1, "", false, {.partySwords = -4}},
    {"destroy a target's", A::DESTROYITEMOFOBJECT, "SWORD", 1, "", true, {.partySwords = -2}},
    {"destroy own", A::DESTROYITEM, "SWORD", 0, "", false, {}},
    {"give a new one", A::GIVEITEMCREATE, "SWORD", 0, "", true, {.partySwords = 1}},
    {"replace", A::GIVEITEMREPLACE, "WAND", 0, "SWORD", true, {.partySwords = -1}},
    {"create", A::CREATEITEM, "SWORD", 1, "", false, {.takerSwords = 1}},
    {"create none", A::CREATEITEM, "SWORD", -32768, "", false, {.takerSwords = 1}},
    {"transform", A::TRANSFORMITEM, "SWORD", 0, "WAND", false, {}},
    {"take gold", A::TAKEPARTYGOLD, "", 30, "", false, {.purse = -30, .takerGold = 30}},
    {"take too much gold", A::TAKEPARTYGOLD, "", 32767, "", false, {.purse = -100, .takerGold = 100}},
    {"discard gold", A::DISCARDPARTYGOLD, "", 30, "", false, {.purse = -30}},
    {"give gold", A::GIVEPARTYGOLD, "", 80, "", false, {.purse = 50, .takerGold = -50}},
    {"give no gold", A::GIVEPARTYGOLD, "", 0, "", false, {}},
    {"force gold", A::GIVEGOLDFORCE, "", 80, "", false, {.purse = 80}},
    {"give a variable", A::GIVEPARTYGOLDGLOBAL, "reward", 0, "GLOBAL", false, {.purse = 20, .takerGold = -20}},
    {"give to a member", A::GIVEOBJECTGOLDGLOBAL, "reward", 0, "GLOBAL", true, {.purse = 20}},
    {"take from a member", A::TAKEOBJECTGOLDGLOBAL, "hoard", 0, "GLOBAL", true, {.purse = -100}},
    {"pick up", A::PICKUPITEM, "SWORD", 0, "", false, {.takerSwords = 1, .groundSwords = -1}},
    {"pick up nothing", A::PICKUPITEM, "ARROW", 0, "", false, {}},
};

TEST_P(GivingAndTaking, MovesOnlyWhatTheActionSays) {
    const Row& row = GetParam();
    const Totals before = Count();
    ASSERT_EQ(before.groundSwords, 1);
    CAIAction action = MakeAction(row.id, row.param1);
    action.m_sString1 = row.first;
    action.m_sString2 = row.second;
    action.m_target = CAIObjectType::WithInstance(row.onMember ? m_first->GetId() : NO_OBJECT);
    m_taker->SetCurrAction(action);
    m_taker->ExecuteAction();
    m_game.Step(2);

    const Totals after = Count();
    const Totals change{after.partySwords - before.partySwords,   after.partyArrows - before.partyArrows,
                        after.takerSwords - before.takerSwords,   after.takerArrows - before.takerArrows,
                        after.groundSwords - before.groundSwords, after.purse - before.purse,
                        after.takerGold - before.takerGold};
    EXPECT_EQ(change, row.change);
}

INSTANTIATE_TEST_SUITE_P(EveryGivingAndTakingAction, GivingAndTaking, testing::ValuesIn(ROWS));

}  // namespace
