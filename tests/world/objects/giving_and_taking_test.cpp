// Every action that gives or takes items or gold, run on one small party and one taker: what the party, the taker,
// the ground and the purse hold afterwards changes only by what the action is for.
#include "res/dimm.h"
#include "world/objects/item_fixture.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

using A = CAIAction;
// The first weapon slot of the fixture's creatures, and the pack slot in which the first member keeps its bag.
constexpr int32_t WEAPON_SLOT = 11;
constexpr int32_t BAG_SLOT = 8;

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

enum class Aim { Nobody, FirstMember, Taker };

struct Row {
    const char* what;
    int16_t id;
    const char* first = "SWORD";
    int32_t param1 = 0;
    const char* second = "";
    Aim aim = Aim::Nobody;
    Totals change;
    int32_t param2 = 0;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.what; }

class GivingAndTaking : public ItemFixture, public testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        Define("SWORD", {.flags = ItemHeader::FLAG_MOVABLE, .type = ITEM_LONG_SWORD});
        dimmServiceFromMemory("QUEST", RES_2DA, "2DA V1.0\nGEM\n ITEM\nA SWORD\n");
        Game().GetVariables().SetKeyValue("REWARD", 20);
        Game().GetVariables().SetKeyValue("LOOT", 12);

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
    {"take one", A::TAKEPARTYITEM, "SWORD", 0, "", Aim::Nobody, {.partySwords = -1, .takerSwords = 1}},
    {"take every one", A::TAKEPARTYITEMALL, "SWORD", 0, "", Aim::Nobody, {.partySwords = -4, .takerSwords = 4}},
    {"take in range", A::TAKEPARTYITEMRANGE, "SWORD", 0, "", Aim::Nobody, {.partySwords = -1, .takerSwords = 1}},
    {"take five arrows", A::TAKEPARTYITEMNUM, "ARROW", 5, "", Aim::Nobody, {.partyArrows = -5, .takerArrows = 5}},
    {"take 32767 arrows", A::TAKEPARTYITEMNUM, "ARROW", 32767, "", Aim::Nobody, {.partyArrows = -8, .takerArrows = 8}},
    {"take a list", A::TAKEITEMLIST, "QUEST", 0, "", Aim::Nobody, {.partySwords = -4, .takerSwords = 4}},
    {"take one name", A::TAKEITEMLISTNUM, "QUEST", 1, "", Aim::Nobody, {.partySwords = -4, .takerSwords = 4}},
    {"destroy one", A::DESTROYITEMOFPARTY, "SWORD", 0, "", Aim::Nobody, {.partySwords = -1}},
    {"destroy all", A::DESTROYITEMOFPARTY, "SWORD", 1, "", Aim::Nobody, {.partySwords = -4}},
    {"destroy a target's", A::DESTROYITEMOFOBJECT, "SWORD", 1, "", Aim::FirstMember, {.partySwords = -2}},
    {"destroy own", A::DESTROYITEM, "SWORD", 0, "", Aim::Nobody, {}},
    {"give a new one", A::GIVEITEMCREATE, "SWORD", 0, "", Aim::FirstMember, {.partySwords = 1}},
    {"replace", A::GIVEITEMREPLACE, "WAND", 0, "SWORD", Aim::FirstMember, {.partySwords = -1}},
    {"create", A::CREATEITEM, "SWORD", 1, "", Aim::Nobody, {.takerSwords = 1}},
    {"create none", A::CREATEITEM, "SWORD", -32768, "", Aim::Nobody, {.takerSwords = 1}},
    {"transform", A::TRANSFORMITEM, "SWORD", 0, "WAND", Aim::Nobody, {}},
    {"take gold", A::TAKEPARTYGOLD, "", 30, "", Aim::Nobody, {.purse = -30, .takerGold = 30}},
    {"take too much gold", A::TAKEPARTYGOLD, "", 32767, "", Aim::Nobody, {.purse = -100, .takerGold = 100}},
    {"discard gold", A::DISCARDPARTYGOLD, "", 30, "", Aim::Nobody, {.purse = -30}},
    {"give gold", A::GIVEPARTYGOLD, "", 80, "", Aim::Nobody, {.purse = 50, .takerGold = -50}},
    {"give no gold", A::GIVEPARTYGOLD, "", 0, "", Aim::Nobody, {}},
    {"force gold", A::GIVEGOLDFORCE, "", 80, "", Aim::Nobody, {.purse = 80}},
    {"give a variable", A::GIVEPARTYGOLDGLOBAL, "reward", 0, "GLOBAL", Aim::Nobody, {.purse = 20, .takerGold = -20}},
    {"give to a member", A::GIVEOBJECTGOLDGLOBAL, "reward", 0, "GLOBAL", Aim::FirstMember, {.purse = 20}},
    {"take from a member", A::TAKEOBJECTGOLDGLOBAL, "hoard", 0, "GLOBAL", Aim::FirstMember, {.purse = -100}},
    {"create from a variable", A::CREATEITEMFROMVARIABLE, "GLOBALloot", 0, "ARROW", Aim::Nobody, {.takerArrows = 12}},
    {"give a variable to a stranger", A::GIVEOBJECTGOLDGLOBAL, "reward", 0, "GLOBAL", Aim::Taker, {.takerGold = 20}},
    {"take from a stranger", A::TAKEOBJECTGOLDGLOBAL, "hoard", 0, "GLOBAL", Aim::Taker, {.takerGold = -50}},
    {"equip a member's", A::XEQUIPITEM, "SWORD", WEAPON_SLOT, "", Aim::FirstMember, {}, 1},
    {"swap with a member's bag", A::XEQUIPITEM, "SWORD", BAG_SLOT, "", Aim::FirstMember, {}, 1},
    // The bag is not one to be moved, and stays.
    {"take a member's pack",
     A::TAKECREATUREITEMS,
     "",
     CGameContainer::TAKE_PACK,
     "",
     Aim::FirstMember,
     {.partySwords = -2, .takerSwords = 2}},
    {"pick up", A::PICKUPITEM, "SWORD", 0, "", Aim::Nobody, {.takerSwords = 1, .groundSwords = -1}},
    {"pick up nothing", A::PICKUPITEM, "ARROW", 0, "", Aim::Nobody, {}},
};

TEST_P(GivingAndTaking, MovesOnlyWhatTheActionSays) {
    const Row& row = GetParam();
    const Totals before = Count();
    ASSERT_EQ(before.groundSwords, 1);
    CAIAction action = MakeAction(row.id, row.param1, row.param2);
    action.m_sString1 = row.first;
    action.m_sString2 = row.second;
    const int32_t aimedAt = row.aim == Aim::FirstMember ? m_first->GetId()
                            : row.aim == Aim::Taker     ? m_taker->GetId()
                                                        : NO_OBJECT;
    action.m_target = CAIObjectType::WithInstance(aimedAt);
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
