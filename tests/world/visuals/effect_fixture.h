// A running game with one area, and effect files to start there: a ten-frame animation in three sequences, cells made
// from it, and timelines of them.
#pragma once

#include <vector>

#include "support/game/test_creature.h"
#include "world/visuals/visual_effect.h"
#include "writers/effect_writers.h"
#include "writers/image_writers.h"

class EffectTest : public CreatureTest {
protected:
    static constexpr int FRAMES = 10;  // a sequence

    void SetUp() override {
        AnimationArt art;
        for (int sequence = 0; sequence < 3; ++sequence) {
            std::vector<ArtFrame> frames;
            for (int i = 0; i < FRAMES; ++i) frames.push_back({Image(4, 4, 0xFF00F000u + uint32_t(i)), {2, 2}});
            art.AddSequence(frames);
        }
        m_game.AddResource("glow.bam", WriteBam(art));
        CVEFVidCellBase ring = GlowCell();
        ring.m_sequenceFlags |= CVEFVidCellBase::SEQUENCE_LOOPING;
        ring.m_offsetX = 5;
        AddCell("ring", ring);  // plays for ever, a little to the right
        AddCell("once", GlowCell());
        AddTimeline("halo", {{.m_kind = CVEFEvent::KIND_CELL, .m_name = "RING"}});
        for (const auto& [name, bytes] : m_files) m_game.AddResource(name.str(), bytes);
        CreatureTest::SetUp();
    }

    // Before SetUp.
    void AddCell(const char* name, const CVEFVidCellBase& cell) {
        m_files.push_back({CString(name) + ".vvc", WriteVvc(cell)});
    }
    void AddTimeline(const char* name, const std::vector<CVEFEvent>& components) {
        m_files.push_back({CString(name) + ".vef", WriteVef(components)});
    }
    static CVEFVidCellBase GlowCell() {
        CVEFVidCellBase cell;
        cell.m_animation = "GLOW";
        cell.m_frameRate = 30;
        return cell;
    }

    static CVisualEffect* Effect(int32_t id) { return dynamic_cast<CVisualEffect*>(FindObject(id)); }
    static CVEFVidCell* Cell(int32_t id) { return dynamic_cast<CVEFVidCell*>(FindObject(id)); }
    static CVEFVidCell* OnlyCell(const CVisualEffect& effect) {
        return effect.m_cellIds.size() == 1 ? Cell(effect.m_cellIds.front()) : nullptr;
    }
    static size_t Registered() {
        Game().GetObjectArray().FreeDeleted();
        return Game().GetObjectArray().GetCount();
    }
    // One tick of the effect, as the area gives it.
    static void Tick(int32_t id, int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            if (CVisualEffect* effect = Effect(id)) effect->AIUpdate();
        }
    }

    struct File {
        CString name;
        Bytes bytes;
    };
    std::vector<File> m_files;
};
