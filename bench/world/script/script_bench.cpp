#include <benchmark/benchmark.h>
#include <malloc.h>

#include "res/dimm.h"
#include "world/script/script_file.h"

namespace {

// Blocks of three triggers and two actions.
CString SourceOf(int64_t blocks) {
    dimmServiceFromMemory("TRIGGER", RES_IDS,
                          std::string_view("\n16399 Global(S:Name*,S:Area*,I:Value*)\n16412 See(O:Object*)\n"));
    dimmServiceFromMemory("ACTION", RES_IDS,
                          std::string_view("\n30 SetGlobal(S:Name*,S:Area*,I:Value*)\n3 Attack(O:Target*)\n"));
    dimmServiceFromMemory("OBJECT", RES_IDS, std::string_view("\n1 Myself\n12 NearestEnemyOf\n"));
    dimmServiceFromMemory("EA", RES_IDS, std::string_view("\n2 PC\n"));
    CString source;
    for (int block = 0; block < blocks; ++block) {
        source += FormatString(
            "IF\n\tGlobal(\"plot%d\",\"GLOBAL\",0)\n\tSee(NearestEnemyOf(Myself))\n\t!See([PC])\nTHEN\n"
            "\tRESPONSE #100\n\t\tSetGlobal(\"plot%d\",\"GLOBAL\",1)\n\t\tAttack(NearestEnemyOf(Myself))\nEND\n",
            block, block);
    }
    return source;
}

void ReadCompiledScript(benchmark::State& state) {
    // Left alone, the allocator gives the larger script's memory back after every round and keeps the smaller one's,
    // and the two sizes then differ by page faults rather than by reading.
    constexpr int KEPT_BYTES = 16 << 20;
    mallopt(M_TRIM_THRESHOLD, 4 * KEPT_BYTES);
    mallopt(M_MMAP_THRESHOLD, KEPT_BYTES);

    const CString source = SourceOf(state.range());
    CAIScriptFile compiler;
    compiler.ParseFileString(source);
    const Bytes text = compiler.m_pScript->Marshal();
    for (auto _ : state) {
        CAIScript script;
        script.Unmarshal(text);
        benchmark::DoNotOptimize(script);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(ReadCompiledScript)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void CompileScript(benchmark::State& state) {
    const CString source = SourceOf(state.range());
    CAIScriptFile compiler;
    for (auto _ : state) compiler.ParseFileString(source);
    if (!compiler.m_sErrors.IsEmpty()) state.SkipWithError("the source does not compile");
}
BENCHMARK(CompileScript)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
