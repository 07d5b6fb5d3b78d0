// The host's copies of the stores and bags that somebody in the session has open. While a copy is held here it is the
// true one: every change that a player makes reaches it, and the last player to let go writes it back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "world/rules/store.h"

struct ServerStores {
    struct Held {
        CStore store;
        int32_t demands = 0;
    };
    std::array<std::optional<Held>, 12> slots;
};
