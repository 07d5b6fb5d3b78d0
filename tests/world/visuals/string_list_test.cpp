#include <gtest/gtest.h>

#include "foundation/bytes.h"
#include "foundation/random.h"
#include "support/game/test_objects.h"
#include "world/visuals/string_list.h"

namespace {

struct Entry {
    int32_t strRef;
    int32_t weight;
};

Bytes WriteSrc(int32_t count, const std::vector<Entry>& entries) {
    ByteWriter writer;
    writer(count);
    for (const Entry& entry : entries) writer(entry.strRef, entry.weight);
    return writer.Take();
}

TEST(StringList, AddsUpWeightsOfAtLeastOne) {
    CStrRefContainer list;
    ASSERT_EQ(list.Load(WriteSrc(4, {{100, 1}, {200, 3}, {300, 0}, {400, -5}})), 4);
    std::vector<int32_t> cumulative;
    for (const CStrRefElement& element : list.GetElements()) cumulative.push_back(element.cumulativeWeight);
    EXPECT_EQ(cumulative, (std::vector<int32_t>{1, 4, 5, 6}));
    EXPECT_EQ(list.GetTotalWeight(), 6);
}

TEST(StringList, ReadsOnlyTheEntriesThatAreThere) {
    const std::pair<Bytes, int32_t> cases[] = {
        {WriteSrc(10, {{1, 1}, {2, 1}, {3, 1}}), 3},  // 28 bytes
        {WriteSrc(2, {{1, 1}, {2, 1}, {3, 1}}), 2},
        {WriteSrc(0, {{1, 1}}), 0},
        {WriteSrc(-3, {{1, 1}}), 0},
        {Bytes{1, 0}, 0},
        {Bytes{}, 0},
    };
    for (const auto& [file, count] : cases) {
        CStrRefContainer list;
        EXPECT_EQ(list.Load(file), count) << file.size();
        EXPECT_EQ(list.GetCount(), count);
    }
}

TEST(StringList, DrawsByWeight) {
    CStrRefContainer list;
    EXPECT_EQ(list.Find(), -1);
    list.Load(WriteSrc(2, {{100, 1}, {200, 3}}));
    // The threshold is (r * (4 + 1)) >> 15: 0 and 1 give the first entry, 2 to 4 the second.
    for (uint64_t seed = 0; seed < 40; ++seed) {
        SeedRandom(seed);
        const int threshold = (Rand() * 5) >> 15;
        SeedRandom(seed);
        EXPECT_EQ(list.Find(), threshold <= 1 ? 100 : 200) << threshold;
    }
    list.Zark();
    EXPECT_EQ(list.Find(), -1);
}

class StringListResource : public ObjectsTest {
protected:
    void SetUp() override {
        m_game.AddResource("BABBLE.src", WriteSrc(1, {{77, 5}}));
        ObjectsTest::SetUp();
    }
};

TEST_F(StringListResource, LoadsByName) {
    CStrRefContainer list;
    EXPECT_EQ(list.Load("BABBLE"), 1);
    EXPECT_EQ(list.Find(), 77);
    EXPECT_EQ(list.Load("NOSUCH"), 0);
    EXPECT_EQ(list.Find(), -1);
}

TEST_F(StringListResource, TheLoaderReadsAValueAtATimeToTheEnd) {
    CSRCLoader loader(CResRef("BABBLE"));
    ASSERT_EQ(loader.GetDataSize(), 12u);
    std::vector<uint32_t> values;
    for (uint32_t value = 0; loader.GetValue(value);) values.push_back(value);
    EXPECT_EQ(values, (std::vector<uint32_t>{1, 77, 5}));
    EXPECT_TRUE(loader.AtEnd());

    CSRCLoader missing(CResRef("NOSUCH"));
    uint32_t value = 9;
    EXPECT_EQ(missing.GetDataSize(), 0u);
    EXPECT_FALSE(missing.GetValue(value));
    EXPECT_EQ(value, 9u);
}

}  // namespace
