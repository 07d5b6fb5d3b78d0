#include "foundation/lua.h"
#include "message_fixture.h"
#include "net/messages/text_messages.h"
#include "res/tlk_table.h"
#include "support/game/still_animation.h"
#include "support/game/test_area.h"
#include "world/objects/floating_text.h"
#include "world/objects/script_holders.h"
#include "world/rules/game_options.h"

namespace {

using enum CMessageDisplayTextRef::FloatMode;

class FloatingText : public MessageTest {
protected:
    // A creature that stands in the area, as far as its texts can tell.
    CGameSprite& Speaker() {
        CGameSprite& creature = Spawn();
        creature.m_pArea = &area;
        creature.m_pos = {300, 200};
        speakers.push_back(&creature);
        return creature;
    }
    ~FloatingText() override {
        for (CGameSprite* creature : speakers) creature->m_pArea = nullptr;
    }

    static CMessageDisplayText Floating(const char* text, int32_t target) {
        CMessageDisplayText message("", text, {}, target, target);
        message.m_floats = true;
        return message;
    }
    static CMessageDisplayTextRef Ref(uint32_t textRef, uint8_t mode, int32_t target) {
        CMessageDisplayTextRef message(CTlkTable::STRREF_NONE, textRef, {}, target, target);
        message.m_floatMode = static_cast<CMessageDisplayTextRef::FloatMode>(mode);
        return message;
    }
    static const CGameText* ShownOver(const CGameAIBase& object) { return CGameText::Find(object.m_nFloatTextId); }

    CGameArea& area = MakeTestArea("FIELD");
    std::vector<CGameSprite*> speakers;
    const uint32_t hello = TalkTable().m_override.AddUserEntry("Hello");
};

TEST_F(FloatingText, StandsOverItsTargetWhichKeepsOneText) {
    CGameSprite& creature = Speaker();
    PostAndRun(Floating("Ouch", creature.GetId()));
    const CGameText* shown = ShownOver(creature);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetText(), "Ouch");
    EXPECT_EQ(shown->GetArea(), &area);
    EXPECT_EQ(shown->GetPos(), creature.GetPos());

    const int32_t first = creature.m_nFloatTextId;
    PostAndRun(Ref(hello, FLOAT_ONLY, creature.GetId()));
    EXPECT_EQ(creature.m_nFloatTextId, first);
    EXPECT_EQ(ShownOver(creature)->GetText(), "Hello");

    // A text that has ended is replaced by a new one.
    Game().GetObjectArray().Delete(first);
    PostAndRun(Floating("Again", creature.GetId()));
    ASSERT_TRUE(ShownOver(creature));
    EXPECT_NE(creature.m_nFloatTextId, first);
    EXPECT_EQ(ShownOver(creature)->GetText(), "Again");
}

// A figure 80 pixels tall, standing on its foot point.
struct TallFigure : StillAnimation {
    void CalculateFxRect(CRect& rect, CPoint& reference, int) override {
        rect = {0, 0, 40, 80};
        reference = {20, 80};
    }
};

TEST_F(FloatingText, StandsAsHighAsTheTopOfItsFigure) {
    CGameSprite& creature = Speaker();
    creature.m_animation.Set(std::make_unique<TallFigure>());
    const std::pair<int32_t, int32_t> cases[] = {{0, 80}, {-20, 100}};  // by its height, negative in the air
    for (const auto& [height, lift] : cases) {
        creature.m_nHeight = height;
        PostAndRun(Ref(hello, FLOAT_ONLY, creature.GetId()));
        ASSERT_TRUE(ShownOver(creature));
        EXPECT_EQ(ShownOver(creature)->m_nHeight, lift) << height;
    }
    creature.m_nHeight = 0;
}

TEST_F(FloatingText, FloatsByItsModeAndLogsWhenAskedUnlessTheConversationTakesTheLog) {
    constexpr uint8_t UNKNOWN_MODE = 3;
    constexpr uint32_t NORMAL = CGameSave::MODE_NORMAL;
    constexpr uint32_t LEADING = CGameSave::MODE_DIALOG_ANSWERING;
    const struct {
        uint8_t mode;
        bool duplicate;
        uint32_t inputMode;
        bool floats;
        bool logs;
    } cases[] = {
        {LOG_ONLY, true, NORMAL, false, true},       {LOG_ONLY, false, LEADING, false, false},
        {LOG_AND_FLOAT, false, NORMAL, true, false}, {LOG_AND_FLOAT, true, NORMAL, true, true},
        {LOG_AND_FLOAT, true, LEADING, true, false}, {FLOAT_ONLY, true, NORMAL, true, false},
        {FLOAT_ONLY, false, LEADING, true, false},   {UNKNOWN_MODE, false, NORMAL, true, false},
        {UNKNOWN_MODE, true, NORMAL, true, true},    {UNKNOWN_MODE, false, LEADING, true, false},
        {UNKNOWN_MODE, true, LEADING, true, false},
    };
    Game().m_lifecycle.initialized = true;
    Options().m_bDisableDisplayText = 0;
    for (const auto& [mode, duplicate, inputMode, floats, logs] : cases) {
        SCOPED_TRACE(testing::Message() << int{mode} << duplicate << inputMode);
        Options().m_bDuplicateFloatingText = duplicate;
        Game().m_gameSave.m_mode = inputMode;
        LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
        const CGameSprite& creature = Speaker();
        PostAndRun(Ref(hello, mode, creature.GetId()));
        EXPECT_EQ(ShownOver(creature) != nullptr, floats);
        EXPECT_EQ(LuaGetGlobal<CString>("worldMessageBoxText").View().find("Hello") != std::string_view::npos, logs);
    }
}

TEST_F(FloatingText, AtAPointBelongsToNoAreaScriptHolder) {
    auto& holder = Spawn<CGameAIArea>();
    holder.m_pArea = &area;
    PostAndRun(CMessageDisplayTextRefPoint(hello, {40, 60}, holder.GetId(), holder.GetId()));
    const CGameText* shown = ShownOver(holder);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetPos(), CPoint(40, 60));
    EXPECT_EQ(shown->GetText(), "Hello");

    // Its holder can go, and the text stays for as long as it was meant to.
    const int32_t text = holder.m_nFloatTextId;
    holder.m_pArea = nullptr;
    Game().GetObjectArray().Delete(holder.GetId());
    game.Step(2);
    EXPECT_TRUE(CGameText::Find(text));
}

TEST_F(FloatingText, OnlyTheOwnersMachineFloatsWhatIsSentToIt) {
    const CGameSprite& creature = Speaker();
    CMessageDisplayTextRefSend message(CTlkTable::STRREF_NONE, hello, {}, creature.GetId(), creature.GetId());
    message.m_floats = true;
    PostAndRun(std::move(message));
    ASSERT_TRUE(ShownOver(creature));
    EXPECT_EQ(ShownOver(creature)->GetText(), "Hello");
}

}  // namespace
