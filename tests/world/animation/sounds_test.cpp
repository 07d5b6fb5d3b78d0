// The sounds of steps and of sequences.
#include <set>

#include "studio.h"
#include "world/creature/sprite.h"

namespace {

using AnimationSounds = Studio;
using Sounds = std::vector<CSequenceSound>;

void ServeText(const CResRef& name, int type, std::string_view text) {
    dimmServiceFromMemory(name, type, Bytes(text.begin(), text.end()));
}

std::string EveryOutcome(const auto& pick) {
    std::set<std::string> names;
    for (int i = 0; i < 100; ++i) names.emplace(pick().View());
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

TEST_F(AnimationSounds, StepsComeFromTheDescriptionTheIdOrTheGround) {
    for (const char* name : {"TAP", "TAPA", "TAPB", "TAPD", "LONGNA"}) ServeText(name, RES_WAV, "-");
    const std::tuple<uint16_t, const char*, int16_t, const char*> cases[] = {
        {0x5000, nullptr, 15, "WAL_04 WAL_04A WAL_04B WAL_04C"},
        {0x5000, nullptr, 8, ""},
        {0x5000, nullptr, 16, ""},
        {0x7100, nullptr, 1, "WAL_16"},
        {0x7F02, nullptr, 1, ""},
        {0x7F22, nullptr, 2, "WAL_MT WAL_MTA WAL_MTB WAL_MTC"},
        {0xC300, nullptr, 1, ""},
        {0xC900, nullptr, 6, "WAL_01 WAL_01A WAL_01B WAL_01C"},
        {0xF000, nullptr, 11, ""},
        {0x5001, "tap ", 1, "TAP TAPA TAPB"},
        {0x5002, "longname", 1, "LONGNA"},
        {0x5003, "-", 1, ""},
        {0x5004, "missing", 7, "WAL_03 WAL_03A WAL_03B WAL_03C"},
        {0x7000, "missing", 7, "MISSINA"},
        {0x1000, "*", 7, "WAL_03A"},
        {0xB000, "tap", 1, ""},
    };
    for (const auto& [id, walkSound, terrain, expected] : cases) {
        if (walkSound) Describe(id, CString("[general]\nwalk_sound=") + walkSound);
        const AnimationPtr figure = Make(id);
        EXPECT_EQ(EveryOutcome([&, terrain = terrain] { return figure->GetSndWalk(terrain); }), expected) << id;
    }
    EXPECT_EQ(EveryOutcome([&] { return Make(0xA000)->GetSndReady(); }), "WAL_77 WAL_77A");

    const AnimationPtr knight = Make(0x5100);
    EXPECT_FALSE(knight->GetSndArmor().IsValid());
    knight->EquipArmor('3', {});
    EXPECT_EQ(EveryOutcome([&] { return knight->GetSndArmor(); }),
              "ARM_03 ARM_03A ARM_03B ARM_03C ARM_03D ARM_03E ARM_03F");
}

TEST_F(AnimationSounds, OfSequencesAreReadFromTheDescriptionOrElseFromATable) {
    ServeText("MTRO", RES_2DA, "2DA V1.0\n*\nSOUND\nA SWING * GRUNT ROAR\nA 4 6\nB YAWN\n");
    EXPECT_EQ(Make(0x7F00)->m_sequenceSounds[SEQ_ATTACK].m_sounds, (Sounds{{"SWING", 4}, {"GRUNT", 6}, {"ROAR", 4}}));
    EXPECT_EQ(Make(0x7F00)->m_sequenceSounds[SEQ_AWAKE].m_sounds, (Sounds{{"YAWN", 0}}));
    Describe(0x7F00, "[sounds]\n");
    EXPECT_TRUE(Make(0x7F00)->m_sequenceSounds[SEQ_ATTACK].IsEmpty()) << "an empty section still counts";

    Describe(0x7F00,
             "[sounds]\nwalk_frame=3,9\nwalk=ONE,,TWO\nAttack_Slash=CUT\nattack_slashes=X\ndie=UGH\ndie_frame=5");
    const AnimationPtr troll = Make(0x7F00);
    EXPECT_EQ(troll->m_sequenceSounds[SEQ_WALK].m_sounds, (Sounds{{"ONE", 3}, {"TWO", 9}}));
    EXPECT_EQ(troll->m_sequenceSounds[SEQ_ATTACK_SLASH].m_sounds, (Sounds{{"CUT", 0}}));
    EXPECT_EQ(troll->m_sequenceSounds[SEQ_DIE].m_sounds, (Sounds{{"UGH", 0}}));
    EXPECT_TRUE(troll->m_sequenceSounds[SEQ_ATTACK].IsEmpty());
}

TEST_F(AnimationSounds, PlayOnceAtTheirFrameOrWhenTheCreatureWaitsForThem) {
    Describe(0x7F00, "[sounds]\nwalk=STEP\nwalk_frame=1\nselection=HELLO");
    const AnimationPtr troll = Make(0x7F00);
    CGameSprite creature;
    creature.m_pose.m_nSequence = SEQ_WALK;
    CSequenceSoundList& steps = troll->m_sequenceSounds[SEQ_WALK];
    const auto hasPlayed = [&] { return troll->PlaySound(creature), steps.PlaySound(99, creature); };

    troll->PickSound(SEQ_WALK);
    EXPECT_FALSE(hasPlayed());
    troll->IncrementFrame();
    EXPECT_TRUE(hasPlayed());
    troll->IncrementFrame();
    troll->PickSound(SEQ_WALK);
    EXPECT_FALSE(hasPlayed());

    creature.m_pose.m_bBattleCryPending = creature.m_pose.m_bSelectionSoundPending = true;
    for (int16_t list = -1; list <= CGameAnimationType::SOUND_LIST_COUNT; ++list) troll->PickSound(list);
    EXPECT_TRUE(troll->PlaySound(creature));
    EXPECT_TRUE(creature.m_pose.m_bBattleCryPending);
    EXPECT_FALSE(creature.m_pose.m_bSelectionSoundPending);
}

}  // namespace
