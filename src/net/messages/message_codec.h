// Writes the body of an object message, or reads one, from a single list of its fields:
//
//     io(m_text, ShortName{m_area}, ObjectPair{m_partnerId}, m_point);
//
// Beyond what foundation/bytes.h takes, a field may be a CString (after a 16-bit length), a selector, an action, a
// trigger, or one of the wrappers below. A bare CResRef is its eight bytes.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/bytes.h"
#include "foundation/geometry.h"
#include "foundation/string.h"
#include "res/res_ref.h"

class CAIAction;
class CAIObjectType;
class CAITrigger;

// A resource name after its length in one byte.
struct ShortName {
    CResRef& name;
};

// An object id, as the pair that names the object on every machine; (0, -1) for none. Any other pair that the receiver
// does not know fails the message, unless the field may be unknown.
struct ObjectPair {
    static constexpr bool MAY_BE_UNKNOWN = true;

    int32_t& id;
    bool mayBeUnknown = false;
};

// An item: its name as a ShortName, its charges, wear and flags. Not the order of the creature file's record.
struct CCreatureFileItem;
struct ItemBlock {
    CCreatureFileItem& item;
};

class MessageCodec {
public:
    // One that writes, and one that reads.
    MessageCodec() = default;
    explicit MessageCodec(ByteSpan bytes) : m_reading(true), m_reader(bytes) {}

    void operator()(auto&&... fields) { (Transfer(fields), ...); }

    // The size of a list or text as a `Wire`. Reading makes the list that long, for its elements to follow. A size that
    // does not fit, is negative, or is more than the bytes that are left, fails the message.
    template <class Wire>
    void Count(auto& list) {
        auto count = static_cast<Wire>(list.size());
        if (!std::in_range<Wire>(list.size())) Fail();
        Transfer(count);
        if (!m_reading) return;
        if (std::cmp_less(count, 0) || std::cmp_greater(count, m_reader.Remaining())) Fail();
        list.resize(Ok() ? static_cast<size_t>(count) : 0);
    }
    void Each(auto& list) {
        for (auto& element : list) Transfer(element);
    }
    template <class Wire>
    void List(auto& list) {
        Count<Wire>(list);
        Each(list);
    }
    template <class Wire>
    void Text(CString& text) {
        std::string characters = text.str();
        List<Wire>(characters);
        if (m_reading) text = std::move(characters);
    }
    // A list with its own Marshal and Unmarshal, after its length in bytes.
    void Records(auto& list) {
        Bytes bytes = list.Marshal();
        List<int32_t>(bytes);
        if (m_reading) list.Unmarshal(bytes);
    }
    // The halves of a ShortName, for the body that has something between them.
    uint8_t NameLength(const CResRef& name);
    void NameCharacters(CResRef& name, uint8_t length);
    // A selector's seven bytes.
    void Identifiers(CAIObjectType& selector);

    bool Reading() const { return m_reading; }
    void Fail() { m_reader.Fail(); }
    bool Ok() const { return m_reader.Ok(); }
    // Empty if writing failed.
    Bytes TakeBody() { return Ok() ? m_writer.Take() : Bytes(); }

private:
    void Transfer(auto& field) {
        if (m_reading) {
            m_reader(field);
        } else {
            m_writer(field);
        }
    }
    void Transfer(CString& text);
    void Transfer(ShortName& field);
    void Transfer(ObjectPair& field);
    void Transfer(ItemBlock& field);
    void Transfer(CAIObjectType& selector);
    void Transfer(CAIAction& action);
    void Transfer(CAITrigger& trigger);

    bool m_reading = false;
    ByteReader m_reader;  // keeps the failure of either direction
    ByteWriter m_writer;
};
