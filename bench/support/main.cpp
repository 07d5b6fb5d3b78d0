#include <cstdlib>
#include <new>

#include "support/allocations.h"
#include "support/environment.h"

namespace {

thread_local uint64_t g_allocations = 0;

}  // namespace

uint64_t AllocationCount() { return g_allocations; }

[[gnu::noinline]] void* operator new(size_t size) {
    ++g_allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }

[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }

int main(int argc, char** argv) {
    // A frame's figure is what a player's machine draws, with the rasteriser's own threads.
    UseHeadlessDevices(RasteriserThreads::OneACore);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
