#include <benchmark/benchmark.h>

#include "net/messages/action_messages.h"
#include "net/messages/creature_messages.h"
#include "net/messages/message_handler.h"
#include "support/allocations.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

// A frame's worth of small changes to a few creatures, queued as the world makes them and run at the next update.
void QueueAndRunSmallMessages(benchmark::State& state) {
    TestGame game;
    game.Start();
    Messages().AsynchronousUpdate();
    std::vector<int32_t> ids;
    for (int i = 0; i < 8; ++i) ids.push_back(Game().GetObjectArray().Add(std::make_unique<CGameSprite>())->GetId());

    const auto count = static_cast<int>(state.range(0));
    const CountAllocations allocations(state);
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const int32_t id = ids[static_cast<size_t>(i) % ids.size()];
            switch (i % 4) {
                case 0: PostMessage(CMessageUpdateReaction(i, id, id)); break;
                case 1: PostMessage(CMessageSetHappiness(static_cast<int16_t>(i), id, id)); break;
                case 2: PostMessage(CMessageSetCurrentActionId(static_cast<int16_t>(i), id, id)); break;
                case 3: PostMessage(CMessageSetForceActionPick(i % 8 == 3, id, id)); break;
            }
        }
        Messages().AsynchronousUpdate();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(QueueAndRunSmallMessages)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
