// Every opcode, made from a record, lands on a creature, is copied, saved with it, read back and removed, under the
// ordinary rules and under the campaign's. Only the opcodes whose behaviour is still to come may say that they are not
// built; the lists below name them, and shrink as they are built.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "foundation/bytes.h"
#include "support/engine_mode.h"
#include "support/environment.h"
#include "support/game/test_creature.h"
#include "world/effects/effect_list.h"
#include "world/game/game.h"
#include "world/rules/spell_file.h"
#include "writers/item_writers.h"

namespace {

// ---- What is still to come

// Opcodes whose behaviour is still to come; every opcode has its own now.
constexpr std::array<uint16_t, 0> STILL_TO_COME = {};

// Built, but they reach something that is still to come, and may log it, as may any opcode in that engine mode (-1 for
// every mode).
struct AwaitedCall {
    uint16_t opcode;
    int32_t mode;
    const char* callee;
};
constexpr AwaitedCall AWAITED_CALLS[] = {
    // the campaign's acid strike, whose snake is one of the campaign's own projectiles
    {OPCODE_SPECIAL, -1, "BuiltInProjectiles::Adder"},
};

// ---- The run

using Effect = CGameEffect;
using List = CGameEffectList;

constexpr std::string_view NOT_BUILT = "Not built yet: ";
constexpr int32_t NORMAL_MODE = 0;

bool Contains(std::span<const uint16_t> opcodes, uint16_t opcode) {
    return std::ranges::find(opcodes, opcode) != opcodes.end();
}

// Its behaviour is still to come.
bool Awaited(uint16_t opcode) { return Contains(STILL_TO_COME, opcode); }

// "virtual bool CGameEffectSleep::ApplyEffect(CGameSprite*)" is CGameEffectSleep's.
std::string EffectClassName(const CGameEffect& effect) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(effect).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? name.get() : typeid(effect).name();
}

std::string EffectClassName(uint16_t opcode) {
    return EffectClassName(*CGameEffect::DecodeEffect(Item_effect_st{.opcode = opcode}));
}

bool IsOf(std::string_view line, std::string_view className) {
    return line.find(" " + std::string(className) + "::") != std::string_view::npos;
}

// Six seconds of an effect at the first power, aimed at its creature, with dice of 1d2 or levels 1 to 2.
constexpr Item_effect_st LASTING{.targetType = 2,
                                 .power = 1,
                                 .param1 = 1,
                                 .timing = CGameEffect::EFFECTTYPE_TIME,
                                 .duration = 6,
                                 .resource = "FIXTURE",
                                 .diceCount = 1,
                                 .diceSize = 2};

bool OthersRanBefore() {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int suite = 0; suite < unit.total_test_suite_count(); ++suite) {
        const testing::TestSuite& tests = *unit.GetTestSuite(suite);
        for (int test = 0; test < tests.total_test_count(); ++test) {
            const testing::TestInfo* info = tests.GetTestInfo(test);
            if (info != unit.current_test_info() && info->result()->start_timestamp() != 0) return true;
        }
    }
    return false;
}

class EveryOpcode : public CreatureTest {
protected:
    // The records name "FIXTURE", which is every kind of file that an opcode may name: a creature to summon, a spell
    // to cast, an effect file to apply and an item to create, each giving a point of armour class for six seconds.
    void SetUp() override {
        const Item_effect_st armour{.opcode = OPCODE_AC, .param1 = 1, .timing = Effect::EFFECTTYPE_TIME, .duration = 6};
        m_game.AddResource("FIXTURE.cre", WriteCreature(MakeCreaturePlan(CAIObjectType::EA_NEUTRAL)));
        m_game.AddResource(
            "FIXTURE.spl",
            WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 1},
                       {{.record = {.targetType = 1, .minCasterLevel = 1, .projectile = 1}, .effects = {armour}}}));
        m_game.AddResource("FIXTURE.itm", WriteItem({}, {}, {armour}));
        m_game.AddResource("FIXTURE.eff",
                           EncodeFields(FixedString<8>("EFF V2.0"), Effect::Create(armour)->GetRecord()));
        CreatureTest::SetUp();
        // What the frames themselves still lack is logged here, once, and not blamed on the first opcode.
        {
            const LogCapture quiet;
            AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {200, 200});
            m_game.Step(3);
            ClearArea();
        }
    }

    // A rebuild each tick, as if each were the one a second.
    void Settle(std::initializer_list<CGameSprite*> creatures, int ticks = 3) {
        for (int tick = 0; tick < ticks; ++tick) {
            m_game.Step();
            for (CGameSprite* creature : creatures) {
                if (!FindObject<CGameSprite>(creature->GetId())) continue;
                creature->m_rebuild.m_bEffectsChanged = true;
                creature->ProcessEffectList(true);
            }
        }
    }

    // What the opcode logged as not built, in that mode.
    std::vector<CString> Run(uint16_t opcode, int32_t mode, const Item_effect_st& form = LASTING) {
        const ScopedEngineMode flavour(mode);
        LogCapture log;
        const SCOPED_TRACE(testing::Message() << "opcode " << opcode << " in mode " << mode << " timing " << form.timing
                                              << ", " << form.param1 << ", " << form.param2);

        CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {200, 200});
        CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {120, 200});
        m_game.Step();

        Item_effect_st record = form;
        record.opcode = opcode;
        auto effect = Effect::DecodeEffect(record, caster.GetPos(), caster.GetId(), target.GetPos(), target.GetId());
        auto copy = effect->Copy();
        EXPECT_EQ(typeid(*copy), typeid(*effect)) << "a copy is of its original's class";
        EXPECT_EQ(EncodeFields(copy->GetItemEffect()), EncodeFields(effect->GetItemEffect()))
            << "a copy keeps what the short record holds";

        target.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Settle({&target, &caster});

        // Saved with its creature and read back, the copy joins it there.
        CGameSprite* reloaded = nullptr;
        if (FindObject<CGameSprite>(target.GetId())) {
            uint16_t facing = 0;
            const Bytes file = target.Marshal(facing, true);
            reloaded = MakeCreature(file, {.m_startPoint = {280, 200}}, facing);
            EXPECT_TRUE(reloaded) << "its creature, saved, is read back";
        }
        if (reloaded) {
            reloaded->AddToArea(m_area, {280, 200}, 0, reloaded->GetStartingList());
            m_area->SortLists();
            reloaded->AddEffect(std::move(copy), CGameAIBase::EFFECT_LIST_TIMED, true, true);
            Settle({reloaded, &target, &caster});
        }

        for (CGameSprite* creature : {&target, reloaded}) {
            if (!creature || !FindObject<CGameSprite>(creature->GetId())) continue;
            creature->m_timedEffectList.RemoveAllOfType(creature, opcode);
            creature->m_equipedEffectList.RemoveAllOfType(creature, opcode);
        }
        Settle({&target, &caster});
        if (reloaded) Settle({reloaded});

        // Out of the game, with whatever the opcode brought into it.
        ClearArea();
        std::vector<CString> notBuilt;
        for (const CString& line : log.Lines())
            if (line.View().starts_with(NOT_BUILT)) notBuilt.push_back(line);
        return notBuilt;
    }

    // A built opcode may reach an awaited one (damage wakes a sleeper, a state makes its creature glow), or a call
    // that is listed for it.
    static bool Excused(std::string_view line, uint16_t opcode, int32_t mode) {
        static const std::set<std::string> awaitedClasses = [] {
            std::set<std::string> names;
            for (uint16_t awaited = 0; awaited < OPCODE_COUNT; ++awaited)
                if (Awaited(awaited)) names.insert(EffectClassName(awaited));
            return names;
        }();
        for (const std::string& className : awaitedClasses)
            if (IsOf(line, className)) return true;
        for (const AwaitedCall& call : AWAITED_CALLS)
            if (call.opcode == opcode && (call.mode == -1 || call.mode == mode) &&
                line.find(call.callee) != std::string_view::npos)
                return true;
        return false;
    }

    void ClearArea() {
        std::vector<int32_t> ids;
        m_area->SortLists();
        for (const auto& list : m_area->m_lVertical)
            for (int32_t id : list) ids.push_back(id);
        for (int32_t id : ids)
            if (FindObject<CGameSprite>(id)) Game().GetObjectArray().Delete(id);
        m_game.Step();
    }
};

}  // namespace

TEST_F(EveryOpcode, LandsIsCopiedSavedReadBackAndRemovedAndOnlyTheAwaitedOnesAreNotBuilt) {
    const int32_t modes[] = {NORMAL_MODE, ENGINE_MODE_CAMPAIGN};
    // What is built runs first: a call it makes into what is not would otherwise be logged, once, by an awaited
    // opcode before it, and go unseen.
    std::vector<CString> heard;
    for (int32_t mode : modes)
        for (uint16_t opcode = 0; opcode < OPCODE_COUNT; ++opcode) {
            if (Awaited(opcode)) continue;
            for (const CString& line : Run(opcode, mode)) {
                heard.push_back(line);
                if (!Excused(line.View(), opcode, mode))
                    ADD_FAILURE() << "opcode " << opcode << " in mode " << mode << ": " << line.View();
            }
        }

    // An awaited opcode says so, the first time its class is reached.
    std::vector<uint16_t> built;
    for (uint16_t opcode = 0; opcode < OPCODE_COUNT; ++opcode) {
        if (!Awaited(opcode)) continue;
        for (int32_t mode : modes) std::ranges::move(Run(opcode, mode), std::back_inserter(heard));
        const std::string className = EffectClassName(opcode);
        if (std::ranges::none_of(heard, [&](const CString& line) { return IsOf(line.View(), className); }))
            built.push_back(opcode);
    }
    // Each missing call logs once a process, so after other tests a silent one may only have spoken already.
    if (OthersRanBefore()) {
        std::cout << "Not checked, as other tests ran first: which awaited opcodes are silent\n";
    } else {
        EXPECT_TRUE(built.empty()) << "listed as awaited, but built: " << testing::PrintToString(built);
    }
}

// The other forms an effect comes in, with values at the edges of what records hold: no opcode may crash, leak or
// reach what is not built.
Item_effect_st OtherForm(int row) {
    Item_effect_st form = LASTING;
    switch (row) {
        case 0:
            form.timing = Effect::EFFECTTYPE_PERMANENT;
            form.param2 = 1;
            form.diceCount = 2;
            form.diceSize = 4;
            break;
        case 1:
            form.timing = Effect::EFFECTTYPE_DELAYTIME;
            form.duration = 1;
            form.param1 = -1;
            form.param2 = 2;
            form.special = 1;
            break;
        case 2:
            form.param1 = 1000;
            form.param2 = -1;
            form.power = 10;
            form.diceCount = -1;
            form.resource = "";
            form.special = -1;
            break;
        default:
            form.timing = Effect::EFFECTTYPE_PERMANENT;
            form.param1 = -1000;
            form.param2 = 255;
            form.special = 0x7FFF;
            break;
    }
    return form;
}

class EveryOpcodeInEveryForm : public EveryOpcode, public testing::WithParamInterface<int> {};

TEST_P(EveryOpcodeInEveryForm, NeitherCrashesNorLeaksNorReachesWhatIsNotBuilt) {
    const Item_effect_st form = OtherForm(GetParam());
    for (int32_t mode : {NORMAL_MODE, ENGINE_MODE_CAMPAIGN})
        for (uint16_t opcode = 0; opcode < OPCODE_COUNT; ++opcode)
            for (const CString& line : Run(opcode, mode, form))
                if (!Awaited(opcode) && !Excused(line.View(), opcode, mode))
                    ADD_FAILURE() << "opcode " << opcode << " in mode " << mode << ": " << line.View();
}

INSTANTIATE_TEST_SUITE_P(Forms, EveryOpcodeInEveryForm, testing::Range(0, 4));
