#include "fuzz/harness.h"

#include <fnmatch.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "foundation/files.h"
#include "foundation/log.h"
#include "res/archives/bif_archive.h"
#include "res/archives/key_file.h"
#include "support/environment.h"

namespace {

const FuzzTarget* g_target = nullptr;

std::string_view FlagValue(std::string_view argument, std::string_view flag) {
    return argument.starts_with(flag) ? argument.substr(flag.size()) : std::string_view();
}

[[noreturn]] void Quit(int status, const CString& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(status);
}

int WriteSeeds(const FuzzTarget& target, const CString& folder, const CString& sample) {
    const std::vector<Bytes> seeds = target.seeds(sample);
    std::filesystem::create_directories(folder.c_str());
    for (size_t i = 0; i < seeds.size(); ++i) {
        if (!WriteFile(FormatString("%s/seed%04zu", folder.c_str(), i), seeds[i])) {
            Quit(1, folder + ": cannot write the seeds");
        }
    }
    if (seeds.empty()) Quit(1, CString(target.name) + ": the sample holds no seeds");
    return 0;
}

}  // namespace

std::vector<Bytes> SampleFiles(const CString& sample, std::string_view pattern) {
    std::vector<Bytes> files;
    const std::filesystem::path root = sample.c_str();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = entry.path().lexically_relative(root).generic_string();
        if (!entry.is_regular_file() || fnmatch(CString(pattern).c_str(), path.c_str(), FNM_PATHNAME) != 0) continue;
        if (std::optional<Bytes> bytes = ReadFile(entry.path().c_str())) files.push_back(std::move(*bytes));
    }
    return files;
}

std::vector<Bytes> SampleResources(const CString& sample, int type) {
    std::vector<Bytes> resources;
    const std::optional<Bytes> keyBytes = ReadFile(sample + "/enhutd.ffo");
    const std::optional<KeyFile> key = keyBytes ? ReadKeyFile(*keyBytes) : std::nullopt;
    if (!key) return resources;
    std::vector<std::optional<BifArchive>> archives;
    for (const CString& path : key->archives) {
        const std::optional<FileRegion> file = FileRegion::OfFile(sample + "/" + path);
        archives.push_back(file ? BifArchive::Open(*file) : std::nullopt);
    }
    for (const KeyResource& resource : key->resources) {
        const uint32_t archive = ArchiveIndexOf(resource.locator);
        if (resource.type != type || archive >= archives.size() || !archives[archive]) continue;
        if (auto contents = archives[archive]->Read(resource.locator)) resources.push_back(ToBytes(contents->bytes));
    }
    return resources;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::string_view name;
    CString seeds;
    CString sample;
    for (int i = 1; i < *argc; ++i) {
        const std::string_view argument = (*argv)[i];
        if (argument == "--list") {
            for (const FuzzTarget& target : FuzzTargets()) std::printf("%s\n", target.name);
            std::exit(0);
        }
        if (const std::string_view value = FlagValue(argument, "--target="); !value.empty()) name = value;
        if (const std::string_view value = FlagValue(argument, "--seeds="); !value.empty()) seeds = value;
        if (const std::string_view value = FlagValue(argument, "--sample="); !value.empty()) sample = value;
    }
    for (const FuzzTarget& target : FuzzTargets()) {
        if (name == target.name) g_target = &target;
    }
    if (!g_target) Quit(2, "no such target: '" + CString(name) + "'; --list names them");
    if (sample.IsEmpty()) Quit(2, "the sample game's folder is not given: --sample=FOLDER");

    UseHeadlessDevices();
    // The log goes nowhere: the fuzzer's own lines are those that matter.
    SetLogSink([](std::string_view) {});
    PrepareFuzzing(sample);
    if (!seeds.IsEmpty()) std::exit(WriteSeeds(*g_target, seeds, sample));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_target->read(ByteSpan(data, size));
    return 0;
}
