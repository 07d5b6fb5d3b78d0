// The one reader and the one writer of files and packets: little-endian, field by field, bounds-checked.
//
// A field is a number, an enum, a bool (one byte), an array of fields, Padding, As<Wire>(member), or a record that
// lists its own fields once for both directions:
//
//     static void Fields(auto& io, auto& self) { io(self.count, Padding{2}, As<uint32_t>(self.enabled), self.name); }
//
// Where the directions must differ, a record asks `io.READING`.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

static_assert(std::endian::native == std::endian::little);

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

inline ByteSpan AsBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
inline std::string_view AsText(ByteSpan bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
inline Bytes ToBytes(ByteSpan bytes) { return {bytes.begin(), bytes.end()}; }
inline Bytes ToBytes(std::string_view text) { return ToBytes(AsBytes(text)); }

// Bytes without meaning: skipped when read, zero when written.
struct Padding {
    size_t size = 0;
};

// A member that is stored with another width than it has in memory.
template <class Wire, class Member>
struct StoredAs {
    Member& member;
};
template <class Wire, class Member>
StoredAs<Wire, Member> As(Member& member) {
    return {member};
}

template <class T>
concept ScalarField = std::is_arithmetic_v<T> || std::is_enum_v<T>;

class ByteWriter {
public:
    static constexpr bool READING = false;

    void operator()(const auto&... fields) { (Put(fields), ...); }

    void WriteBytes(ByteSpan bytes);
    // The characters alone: no length and no terminator.
    void WriteText(std::string_view text) { WriteBytes(AsBytes(text)); }
    void WriteRecords(const auto& records) {
        for (const auto& record : records) Put(record);
    }
    // Writes over what is there already, as for a header whose offsets are known only at the end.
    void Patch(size_t offset, const auto& field) {
        ByteWriter patch;
        patch(field);
        Overwrite(offset, patch.Data());
    }

    uint32_t Position() const { return static_cast<uint32_t>(m_bytes.size()); }
    const Bytes& Data() const { return m_bytes; }
    Bytes Take() { return std::move(m_bytes); }

private:
    template <class T>
    void Put(const T& field) {
        if constexpr (ScalarField<T>) {
            WriteBytes({reinterpret_cast<const uint8_t*>(&field), sizeof field});
        } else if constexpr (requires { T::Fields(*this, field); }) {
            T::Fields(*this, field);
        } else {
            WriteRecords(field);
        }
    }
    template <class Wire, class Member>
    void Put(const StoredAs<Wire, Member>& field) {
        Put(static_cast<Wire>(field.member));
    }
    void Put(Padding padding) { m_bytes.resize(m_bytes.size() + padding.size); }
    void Overwrite(size_t offset, ByteSpan bytes);

    Bytes m_bytes;
};

Bytes EncodeFields(const auto&... fields) {
    ByteWriter writer;
    writer(fields...);
    return writer.Take();
}

// The stored size of a fixed-size record.
template <class Record>
uint32_t WireSize() {
    static const auto size = static_cast<uint32_t>(EncodeFields(Record{}).size());
    return size;
}

// Reading past the end gives zeros and fails the reader for good, so a parser may read on and ask Ok() once.
class ByteReader {
public:
    static constexpr bool READING = true;

    ByteReader() = default;
    explicit ByteReader(ByteSpan bytes) : m_bytes(bytes) {}

    // Reads the fields in order and answers Ok().
    bool operator()(auto&&... fields) {
        (Get(fields), ...);
        return m_ok;
    }

    template <class T>
    T Read() {
        T field{};
        Get(field);
        return field;
    }
    // Views into the reader's own bytes; empty on failure.
    ByteSpan ReadBytes(uint64_t size);
    std::string_view ReadText(uint64_t size) { return AsText(ReadBytes(size)); }

    // `count` fixed-size records from here on. A count that the bytes cannot hold fails before anything is allocated.
    template <class Record>
    std::vector<Record> ReadRecords(uint64_t count) {
        if (count > Remaining() / WireSize<Record>()) Fail();
        std::vector<Record> records(m_ok ? static_cast<size_t>(count) : 0);
        for (Record& record : records) Get(record);
        return records;
    }
    // The same for a table elsewhere in the file. The offset of an empty table is not looked at.
    template <class Record>
    std::vector<Record> ReadRecordsAt(uint64_t offset, uint64_t count) {
        if (count > 0) Seek(offset);
        return ReadRecords<Record>(count);
    }

    bool Seek(uint64_t offset);
    bool Skip(uint64_t size) { return ReadBytes(size), m_ok; }
    // A reader of the same bytes that stands at `offset` and fails on its own.
    ByteReader At(uint64_t offset) const;
    // Whether `size` bytes at `offset` lie inside.
    bool Holds(uint64_t offset, uint64_t size) const {
        return offset <= m_bytes.size() && size <= m_bytes.size() - offset;
    }

    void Fail() { m_ok = false; }
    bool Ok() const { return m_ok; }
    size_t Position() const { return m_position; }
    size_t Size() const { return m_bytes.size(); }
    size_t Remaining() const { return m_ok ? m_bytes.size() - m_position : 0; }
    bool AtEnd() const { return Remaining() == 0; }
    ByteSpan Data() const { return m_bytes; }

private:
    template <class T>
    void Get(T& field) {
        static_assert(!std::is_const_v<T>, "a constant cannot be read into");
        if constexpr (std::is_same_v<T, bool>) {
            field = Read<uint8_t>() != 0;
        } else if constexpr (ScalarField<T>) {
            if (Remaining() >= sizeof field) {
                std::memcpy(&field, m_bytes.data() + m_position, sizeof field);
                m_position += sizeof field;
            } else {
                field = T{};
                Fail();
            }
        } else if constexpr (requires { T::Fields(*this, field); }) {
            T::Fields(*this, field);
        } else {
            for (auto& element : field) Get(element);
        }
    }
    template <class Wire, class Member>
    void Get(StoredAs<Wire, Member>& field) {
        field.member = static_cast<Member>(Read<Wire>());
    }
    void Get(Padding& padding) { Skip(padding.size); }

    ByteSpan m_bytes;
    size_t m_position = 0;
    bool m_ok = true;
};
