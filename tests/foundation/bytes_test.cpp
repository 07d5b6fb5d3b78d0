#include "foundation/bytes.h"

#include <gtest/gtest.h>

#include <array>

#include "foundation/string.h"
#include "foundation/util.h"

namespace {

struct Record {
    uint16_t count = 0;
    bool enabled = false;
    int32_t small = 0;
    FixedString<4> name;
    std::array<uint8_t, 2> pair = {};

    static void Fields(auto& io, auto& self) {
        io(self.count, Padding{1}, As<uint32_t>(self.enabled), As<int8_t>(self.small), self.name, self.pair);
    }
};

const Bytes STORED = {0x34, 0x12, 0, 1, 0, 0, 0, 0xFE, 'f', 'u', 'l', 'l', 7, 8};

TEST(Bytes, OneFieldListServesBothDirections) {
    EXPECT_EQ(EncodeFields(Record{0x1234, true, -2, "fuller", {7, 8}}), STORED);
    EXPECT_EQ(WireSize<Record>(), 14u);

    Record record;
    ASSERT_TRUE(ByteReader(STORED)(record));
    EXPECT_EQ(record.count, 0x1234);
    EXPECT_TRUE(record.enabled);
    EXPECT_EQ(record.small, -2);
    EXPECT_EQ(record.name.View(), "full");
}

TEST(Bytes, AFailedReaderStaysFailedAndGivesZeros) {
    ByteReader reader(ByteSpan(STORED).first(3));
    EXPECT_EQ(reader.Read<uint32_t>(), 0u);
    EXPECT_FALSE(reader.Seek(0));
    EXPECT_EQ(reader.Read<uint8_t>(), 0);
    EXPECT_EQ(reader.At(0).Read<uint8_t>(), 0x34);
}

TEST(Bytes, TablesMustFitTheFile) {
    const std::tuple<uint64_t, uint64_t, bool> cases[] = {
        {0, 1, true}, {1, 1, false}, {0, UINT32_MAX, false}, {UINT64_MAX, 1, false}, {9999, 0, true}};
    for (auto [offset, count, fits] : cases) {
        ByteReader reader(STORED);
        EXPECT_EQ(reader.ReadRecordsAt<Record>(offset, count).size(), fits ? count : 0);
        EXPECT_EQ(reader.Ok(), fits) << offset << ' ' << count;
    }
}

TEST(Zlib, UnpacksOnlyToTheStatedSize) {
    const Bytes plain(5000, 'x');
    const Bytes packed = CUtil::Compress(plain);
    EXPECT_EQ(CUtil::Uncompress(packed, 5000), plain);
    for (const uint32_t size : {4999u, 5001u, UINT32_MAX}) EXPECT_FALSE(CUtil::Uncompress(packed, size)) << size;
    EXPECT_EQ(CUtil::Uncompress(CUtil::Compress({}), 0), Bytes());
}

}  // namespace
