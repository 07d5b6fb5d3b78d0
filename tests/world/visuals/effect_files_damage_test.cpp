#include "effect_fixture.h"
#include "support/damage.h"

namespace {

using EffectFiles = EffectTest;

TEST_F(EffectFiles, DamagedCellsAndTimelinesDoNoHarm) {
    CVEFVidCellBase record = GlowCell();
    record.m_directions = 16;
    record.m_displayFlags = CVEFVidCellBase::DISPLAY_MIRROR | CVEFVidCellBase::DISPLAY_MIRROR_UPDOWN;
    record.m_firstSequence = 1;
    record.m_secondSequence = 2;
    record.m_thirdSequence = 3;
    record.m_offsetFlags = CVEFVidCellBase::OFFSET_ROTATES;
    const auto readCell = [](ByteSpan bytes) {
        dimmServiceFromMemory("DAMAGED", RES_VVC, bytes);
        std::unique_ptr<CVEFVidCell> cell = CVEFVidCellFile("DAMAGED").GetVEFVidCell();
        if (!cell) return false;
        for (int tick = 0; tick < 40; ++tick) {
            cell->SetDirection({10, 10}, {0, 0}, {50, 90}, static_cast<int16_t>(tick % 16));
            cell->CalculatePos({100, 100});
            cell->SetDirectionSequence(tick % 16);
            cell->FrameAdvance(tick);
        }
        return true;
    };
    ExpectSurvivesDamage(WriteVvc(record), readCell);
    ExpectFindingsSurvive("vvc", readCell);

    const std::vector<CVEFEvent> timeline = {{.m_kind = CVEFEvent::KIND_CELL, .m_name = "RING"},
                                             {.m_startTick = 3, .m_repeat = 2, .m_kind = 7, .m_name = "NOSOUND"},
                                             {.m_startTick = 5, .m_kind = CVEFEvent::KIND_EFFECT, .m_name = "ONCE"}};
    const auto readTimeline = [this](ByteSpan bytes) {
        dimmServiceFromMemory("DAMAGED", RES_VEF, bytes);
        const int32_t id = CVisualEffect::Load("DAMAGED", m_area, {200, 200}, NO_OBJECT, {-1, -1}, 0, false, 3);
        Tick(id, 10);
        if (CVisualEffect* effect = Effect(id)) effect->Destroy();
        Game().GetObjectArray().FreeDeleted();
        return id != NO_OBJECT;
    };
    ExpectSurvivesDamage(WriteVef(timeline), readTimeline, {.rounds = 50});
    ExpectFindingsSurvive("vef", readTimeline);
}

}  // namespace
