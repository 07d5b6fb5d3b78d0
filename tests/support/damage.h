// The damage test, in which every reader of outside bytes has a row:
//
//     TEST(Damage, Item) { ExpectResourceSurvivesDamage<CResItem>(GoodItem(), [](CResItem& item) { ...use it all... });
//     }
//
// The reader gets a good file, then the same cut short, with each of its first fields set to an extreme, and with
// seeded bytes changed. It may load what it gets, or refuse it with a line in the log. It may not crash, hang, or
// allocate without bound.
#pragma once

#include <functional>

#include "res/res_helper.h"

// Reads the bytes, uses whatever it made of them, and says whether they loaded.
using DamageReader = std::function<bool(ByteSpan bytes)>;

struct DamageLimits {
    // How many copies of each kind of damage. Fewer for a reader that is slow.
    int rounds = 200;
    size_t largestAllocation = 256 << 20;
};

void ExpectSurvivesDamage(ByteSpan good, const DamageReader& read, const DamageLimits& limits = {});

// The inputs that the fuzz target of that name found once to do harm, kept in fuzz/findings/TARGET/, each read as a
// damaged copy is.
void ExpectFindingsSurvive(std::string_view target, const DamageReader& read, const DamageLimits& limits = {});

// The same for a resource class. The bytes are served as the resource "DAMAGED", and `use` is called when they parse.
template <class T, int TYPE = T::TYPE>
void ExpectResourceSurvivesDamage(ByteSpan good, const std::function<void(T&)>& use = {},
                                  const DamageLimits& limits = {}) {
    const auto read = [&](ByteSpan bytes) {
        dimmServiceFromMemory("DAMAGED", TYPE, bytes);
        const CResHelper<T, TYPE> holder("DAMAGED");
        T* res = holder.DemandRes();
        if (res && use) use(*res);
        return res != nullptr;
    };
    ExpectSurvivesDamage(good, read, limits);
    dimmDump(dimmServiceFromMemory("DAMAGED", TYPE, "", false));
}
