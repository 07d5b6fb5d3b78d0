#include "message_fixture.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/game_messages.h"
#include "net/messages/scene_messages.h"
#include "net/messages/sound_messages.h"
#include "screens/view/zorbelin.h"
#include "support/game/test_area.h"
#include "video/vid_mode.h"
#include "world/creature/stat_ids.h"
#include "world/effects/opcodes.h"
#include "world/visuals/visual_effect.h"
#include "writers/image_writers.h"

namespace {

using Kind = CMessageVisualEffect::Kind;

class VisualMessages : public MessageTest {
protected:
    VisualMessages() {
        AnimationArt art;
        art.frames.push_back({Image(4, 4, 0xFF00F000u), {2, 2}});
        dimmServiceFromMemory("GLOW", RES_BAM, WriteBam(art));
    }

    static void Show(CGameSprite& creature, Kind kind, uint8_t value) {
        PostAndRun(CMessageVisualEffect(kind, value, creature.GetId(), creature.GetId()));
    }
    static std::vector<int32_t> EffectsIn(const CGameArea& area) {
        std::vector<int32_t> ids;
        for (const int32_t id : Game().GetObjectArray().GetIds()) {
            const auto* effect = dynamic_cast<const CVisualEffect*>(FindObject(id));
            if (effect && effect->GetArea() == &area) ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(VisualMessages, ShowWhatEffectsDoToACreatureFromTheNextUpdate) {
    CGameSprite& creature = Spawn();
    uint32_t& state = creature.GetActiveStats().m_generalState;
    state = STATE_INVISIBLE | 0x1;
    PostMessage(CMessageVisualEffect(Kind::INVISIBILITY, 0, creature.GetId(), creature.GetId()));
    EXPECT_EQ(state, STATE_INVISIBLE | 0x1) << "not before the next update";
    Messages().AsynchronousUpdate();
    EXPECT_EQ(state, 0x1u);
    Show(creature, Kind::IMPROVED_INVISIBILITY, 1);
    EXPECT_EQ(state, 0x400001u);
    EXPECT_TRUE(creature.m_visuals.invisibility);

    const std::pair<Kind, uint8_t> counts[] = {
        {Kind::MIRROR_IMAGES, 3}, {Kind::PAIN_MIRROR, 2}, {Kind::ARMOR, 4}, {Kind::CLOAK_OF_WARDING, 5}};
    for (const auto& [kind, value] : counts) Show(creature, kind, value);
    const SpriteVisuals& shown = creature.m_visuals;
    EXPECT_EQ((std::array<int, 4>{creature.m_mirrorImageCount, shown.m_painMirrorCount, shown.m_armorPoints,
                                  shown.m_cloakOfWarding}),
              (std::array<int, 4>{3, 2, 4, 5}));
    Show(creature, Kind::GUARDIAN_MANTLE, 1);
    EXPECT_TRUE(shown.m_guardianMantle);
    Show(creature, static_cast<Kind>(40), 1);  // no such kind
}

TEST_F(VisualMessages, AnOverlayThatComesOnStartsFromItsFirstFrame) {
    CGameSprite& creature = Spawn();
    const std::pair<Kind, SpriteVisuals::Cover*> covers[] = {
        {Kind::ENTANGLE, &creature.m_visuals.entangle},      {Kind::SANCTUARY, &creature.m_visuals.sanctuary},
        {Kind::MINOR_GLOBE, &creature.m_visuals.minorGlobe}, {Kind::SHIELD_GLOBE, &creature.m_visuals.shieldGlobe},
        {Kind::WEB_HOLD, &creature.m_visuals.webHold},       {Kind::GREASE_POOL, &creature.m_visuals.greasePool}};
    for (const auto& [kind, cover] : covers) {
        cover->cell.SequenceSet(2);
        cover->cell.FrameSet(5);
        Show(creature, kind, 1);
        EXPECT_TRUE(cover->on);
        EXPECT_EQ(cover->cell.m_nCurrentSequence, 0) << int(kind);
        EXPECT_EQ(cover->cell.m_nCurrentFrame, 0);
        cover->cell.FrameSet(5);
        Show(creature, kind, 1);
        EXPECT_EQ(cover->cell.m_nCurrentFrame, 5) << "already on";
        Show(creature, kind, 0);
        EXPECT_FALSE(cover->on);
    }
}

TEST_F(VisualMessages, AMessageForATargetThatIsGoneDoesNothingAndLeaksNothing) {
    CGameArea& field = MakeTestArea("FIELD");
    CGameSprite& creature = Spawn();
    creature.AddToArea(&field, {100, 100}, 0, CGameObject::LIST_FRONT);
    const int32_t id = creature.GetId();
    CGameEffectBase record;
    record.m_opcode = OPCODE_BLUR;
    const Bytes effect = PacketOf(CMessageAddEffect(CGameEffect::DecodeRecord(record), id, id));
    creature.Destroy();
    Game().GetObjectArray().FreeDeleted();
    const size_t objects = Game().GetObjectArray().GetCount();

    EXPECT_FALSE(CMessage::FromPacket(effect)) << "refused, and its effect freed";
    PostMessage(CMessageAddEffect(CGameEffect::DecodeRecord(record), id, id));
    PostMessage(CMessageVisualEffect(Kind::BLUR, 1, id, id));
    PostMessage(CMessagePlaySound(1, true, false, true, id, id));
    PostMessage(CMessageFireSpell("SPELL", id, id, id));
    Messages().AsynchronousUpdate();
    CMessageAddVVCInternal("GLOW", id, id).Run();
    CMessageRemoveVVCInternal("GLOW", 2, id, id).Run();
    Game().GetObjectArray().FreeDeleted();
    EXPECT_EQ(Game().GetObjectArray().GetCount(), objects);
    EXPECT_TRUE(EffectsIn(field).empty());
}

TEST_F(VisualMessages, AReceivedEffectStartsInItsAreaIfThatIsLoadedHere) {
    CGameArea& field = MakeTestArea("FIELD");
    CGameSprite& creature = Spawn();
    const int32_t id = creature.GetId();
    CMessageStartVEF there("GLOW", "FIELD", {40, 50}, {-1, -1}, 0, id, id);
    CMessageStartVEF elsewhere("GLOW", "CAVE", {40, 50}, {-1, -1}, 0, id, id);
    const Bytes packet = PacketOf(std::move(there));
    const Bytes away = PacketOf(std::move(elsewhere));
    creature.Destroy();

    std::unique_ptr<CMessageStartVEF> received = Receive<CMessageStartVEF>(packet);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->m_targetId, NO_OBJECT) << "bound to nothing";
    received->Run();
    Receive<CMessageStartVEF>(away)->Run();
    const std::vector<int32_t> started = EffectsIn(field);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(FindObject(started.front())->GetPos(), (CPoint{40, 50}));
}

TEST_F(VisualMessages, AShakeWaitsForTheOneThatRunsUnlessForced) {
    CGameArea& field = MakeTestArea("FIELD");
    Game().SetVisibleArea(static_cast<uint8_t>(field.m_id));
    CZorbelin& view = field.GetView();
    CMessageScreenShake(10, 3, -2, false, NO_OBJECT, NO_OBJECT).Run();
    ASSERT_TRUE(view.m_bShake);
    // A shake of no length ends the one that runs, when it is let through.
    CMessageScreenShake(0, 1, 1, false, NO_OBJECT, NO_OBJECT).Run();
    EXPECT_TRUE(view.m_bShake);
    CMessageScreenShake(0, 1, 1, true, NO_OBJECT, NO_OBJECT).Run();
    EXPECT_FALSE(view.m_bShake);
    CMessageScreenShake(10, 3, -2, false, NO_OBJECT, NO_OBJECT).Run();
    EXPECT_TRUE(view.m_bShake);
    view.SetScreenShake(false, 0, {});
}

TEST_F(VisualMessages, AShortFadeIsDoneAtOnceAndALongOneStepByStep) {
    CVidMode* mode = CVidMode::Current();
    ASSERT_NE(mode, nullptr);
    CMessageFadeColor(true, 30, 0, 0, NO_OBJECT, NO_OBJECT).Run();
    EXPECT_EQ(mode->GetFadeLevel(), 30);
    mode->StopFade();
    CMessageFadeColor(true, 5, 0, 0, NO_OBJECT, NO_OBJECT).Run();
    EXPECT_TRUE(mode->IsHeldBlack());
    mode->StopFade();
    CVidMode::NUM_FADE_FRAMES = 30;
    mode->StopFade();
}

}  // namespace
