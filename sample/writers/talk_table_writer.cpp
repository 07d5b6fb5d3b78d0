#include "writers/talk_table_writer.h"

Bytes WriteTalkTable(const std::vector<TalkEntry>& entries) {
    constexpr uint32_t HEADER_SIZE = 18;
    constexpr uint16_t FLAG_TOKENS = 1 << 2;

    ByteWriter records, texts;
    for (const TalkEntry& entry : entries) {
        const uint16_t flags = entry.replaceTokens && entry.text.Find('<') >= 0 ? FLAG_TOKENS : 0;
        records(flags, entry.sound, Padding{8}, texts.Position(), static_cast<uint32_t>(entry.text.GetLength()));
        texts.WriteText(entry.text);
    }

    ByteWriter out;
    out(FixedString<8>("TLK V1  "), Padding{2}, static_cast<uint32_t>(entries.size()),
        HEADER_SIZE + records.Position());
    out.WriteBytes(records.Data());
    out.WriteBytes(texts.Data());
    return out.Take();
}
