// Effect files: one full record behind a header, read into a live effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "foundation/bytes.h"
#include "res/dimm.h"
#include "support/damage.h"
#include "support/installation.h"
#include "world/effects/effect.h"
#include "world/effects/effect_file.h"
#include "world/effects/effect_list.h"
#include "world/effects/effect_services.h"

namespace {

Bytes EffectFile(const CGameEffectBase& record, std::string_view header = "EFF V2.0") {
    return EncodeFields(FixedString<8>(header), record);
}

CGameEffectBase Delayed() {
    CGameEffectBase record;
    record.m_opcode = OPCODE_POISON;
    record.m_timing = CGameEffect::EFFECTTYPE_DELAYTIME;
    record.m_duration = 10;
    record.m_firstCall = 0;
    record.m_resource = "spwi101";
    return record;
}

}  // namespace

TEST(EffectFile, IsReadWhateverItsRecordSaysOfItselfAndStartsAfresh) {
    ScopedResources resources;
    CGameEffectBase record = Delayed();
    record.m_signature = "XXXXXXXX";
    dimmServiceFromMemory("DELAYED", RES_EFF, EffectFile(record), false);

    const auto effect = LoadEffectFile("DELAYED");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->m_opcode, OPCODE_POISON);
    EXPECT_EQ(effect->m_timing, CGameEffect::EFFECTTYPE_DELAYTIME);
    EXPECT_EQ(effect->m_duration, 10);
    EXPECT_EQ(effect->m_firstCall, 1);
    EXPECT_EQ(effect->m_resource.View(), "SPWI101");

    // Each read is an effect of its own.
    const auto again = CGameEffectFile("DELAYED").GetEffect();
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), effect.get());
    EXPECT_EQ(again->GetRecord().m_duration, 10);
}

TEST(EffectFile, NamesItsResourcesInCapitalsWhateverCaseTheFileUses) {
    ScopedResources resources;
    CGameEffectBase record = Delayed();
    record.m_resource2 = "VISUAL";
    record.m_resource3 = "SOUND";
    Bytes bytes = EffectFile(record);
    // As a hand-written file may have them.
    for (std::string_view name : {"SPWI101", "VISUAL", "SOUND"}) {
        const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
        ASSERT_NE(at, bytes.end()) << name;
        std::transform(at, at + static_cast<ptrdiff_t>(name.size()), at, [](uint8_t c) { return std::tolower(c); });
    }
    dimmServiceFromMemory("LOWER", RES_EFF, bytes, false);

    const auto effect = LoadEffectFile("LOWER");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->m_resource.View(), "SPWI101");
    EXPECT_EQ(effect->m_resource2.View(), "VISUAL");
    EXPECT_EQ(effect->m_resource3.View(), "SOUND");
}

TEST(EffectFile, IsRefusedWithAnotherHeaderOrCutShort) {
    ScopedResources resources;
    const Bytes good = EffectFile(Delayed());
    Bytes cut = good;
    cut.resize(CResEffect::FILE_SIZE - 1);
    dimmServiceFromMemory("OLD", RES_EFF, EffectFile(Delayed(), "EFF V1.0"), false);
    dimmServiceFromMemory("ODD", RES_EFF, EffectFile(Delayed(), "EFX V2.0"), false);
    dimmServiceFromMemory("CUT", RES_EFF, cut, false);

    for (const char* name : {"OLD", "ODD", "CUT", "MISSING", ""}) EXPECT_FALSE(LoadEffectFile(name)) << name;
}

TEST(Damage, EffectFiles) {
    ScopedResources resources;
    CGameEffectBase record = Delayed();
    ExpectResourceSurvivesDamage<CResEffect>(EffectFile(record), [](CResEffect&) {
        const auto effect = LoadEffectFile("DAMAGED");
        ASSERT_TRUE(effect);
        effect->Copy();
    });
}

TEST(Damage, StoredEffectLists) {
    CGameEffectList list;
    for (uint16_t opcode : {OPCODE_POISON, OPCODE_AC, OPCODE_UNIMPLEMENTED}) {
        list.AddTail(CGameEffect::DecodeEffect({.opcode = opcode, .timing = CGameEffect::EFFECTTYPE_TIME}));
    }
    for (auto form : {CGameEffectList::Form::Full, CGameEffectList::Form::Short}) {
        ExpectSurvivesDamage(list.Marshal(form, CGameEffectList::Selection::All), [form](ByteSpan bytes) {
            CGameEffectList loaded;
            loaded.Unmarshal(bytes, nullptr, form);
            return !loaded.IsEmpty() && !loaded.Marshal(form, CGameEffectList::Selection::All).empty();
        });
    }
}
