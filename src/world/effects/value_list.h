// The base of the small lists in a creature's statistics. Every rebuild empties them and the effects fill them again,
// so they keep their storage when cleared.
#pragma once

#include <vector>

#include "foundation/bytes.h"

template <class Entry>
struct CValueList : std::vector<Entry> {
    void ClearAll() { this->clear(); }
};

// One that travels between players, as its entries back to back.
template <class Entry>
struct CRecordList : CValueList<Entry> {
    Bytes Marshal() const { return EncodeFields(*this); }

    // Appends. A partial entry at the end is ignored.
    void Unmarshal(ByteSpan bytes) {
        for (ByteReader reader(bytes); reader.Remaining() >= WireSize<Entry>();) this->push_back(reader.Read<Entry>());
    }
};
