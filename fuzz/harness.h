// The fuzz targets: one for each reader of outside bytes. A program holds a table of them, and is told which to run:
//
//     fuzz_lower --list                                                the targets' names
//     fuzz_lower --target=bam --sample=FOLDER --seeds=SEEDS            writes the seeds, drawn from the built sample
//     fuzz_lower --target=bam --sample=FOLDER [FLAGS] CORPUS SEEDS     the fuzzer, with the sanitizers
//
// The fuzzer's own flags begin with one dash. scripts/fuzz runs them all. An input that once did harm is kept, after
// the mending, in fuzz/findings/TARGET/: the fuzzer starts from it again, and the damage test reads it.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "foundation/bytes.h"
#include "foundation/string.h"
#include "res/dimm.h"
#include "res/res_helper.h"

struct FuzzTarget {
    const char* name = "";
    // What the fuzzer starts from, taken from the sample game in the folder given.
    std::vector<Bytes> (*seeds)(const CString& sample) = nullptr;
    // Reads the bytes and uses whatever it made of them. It may refuse them, never crash, hang or run out of memory.
    void (*read)(ByteSpan bytes) = nullptr;
};

// The program's table.
std::span<const FuzzTarget> FuzzTargets();
// What the program's readers need around them, made once before the first input; it may need the sample game.
void PrepareFuzzing(const CString& sample);

// ---- Seeds

// The sample's files whose paths from its root match the pattern: "data/*.bif", "lang/*/dialog.tlk".
std::vector<Bytes> SampleFiles(const CString& sample, std::string_view pattern);
// Every resource of that type in the sample's archives, as the resource manager serves it.
std::vector<Bytes> SampleResources(const CString& sample, int type);

// The two as seed makers for a table's row: `Resources<RES_ITM>`, `Files<PATTERN>`.
template <int TYPE>
std::vector<Bytes> Resources(const CString& sample) {
    return SampleResources(sample, TYPE);
}

template <const char* PATTERN>
std::vector<Bytes> Files(const CString& sample) {
    return SampleFiles(sample, PATTERN);
}

// ---- Reading

// Serves the bytes as the resource "FUZZED" and, when they parse, gives what they made to `use`.
template <class T, int TYPE = T::TYPE>
void ReadResource(ByteSpan bytes, const std::function<void(T&)>& use = {}) {
    dimmServiceFromMemory("FUZZED", TYPE, bytes);
    const CResHelper<T, TYPE> holder("FUZZED");
    if (T* res = holder.DemandRes(); res && use) use(*res);
}
