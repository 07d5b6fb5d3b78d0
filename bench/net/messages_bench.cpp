#include <benchmark/benchmark.h>

#include "net/messages/message_handler.h"
#include "net/messages/movement_messages.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

// A frame's worth of small changes to one creature, run where they are made, as in a game without a session.
void QueueAndRun1000SmallMessages(benchmark::State& state) {
    TestGame game;
    game.Start();
    const int32_t id = Game().GetObjectArray().Add(std::make_unique<CGameSprite>())->GetId();
    Messages().AsynchronousUpdate();

    for (auto _ : state) {
        for (int16_t i = 0; i < 1000; ++i) PostMessage(CMessageChangeDirection(i & 15, id, id));
        Messages().AsynchronousUpdate();
    }
}

BENCHMARK(QueueAndRun1000SmallMessages)->Unit(benchmark::kMicrosecond);

}  // namespace
