#include "support/damage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <random>

#include "foundation/files.h"
#include "support/environment.h"

// The sanitizers' own interface; null in a build without them.
extern "C" {
__attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                                    void (*)(const volatile void*));
__attribute__((weak)) void __sanitizer_set_death_callback(void (*)());
}

namespace {

// For one damaged copy. Running out of it ends the program.
constexpr unsigned PATIENCE_SECONDS = 120;

std::atomic<size_t> g_largestAllocation = 0;
char g_currentDamage[100] = "";

void WatchSanitizers() {
    static bool watching = false;
    if (std::exchange(watching, true) || !__sanitizer_install_malloc_and_free_hooks) return;
    __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t size) {
            if (size > g_largestAllocation) g_largestAllocation = size;
        },
        [](const volatile void*) {});
    __sanitizer_set_death_callback([] {
        if (g_currentDamage[0] != '\0') std::fprintf(stderr, "The damage was: %s\n", g_currentDamage);
    });
}

bool Survives(const Bytes& bytes, const CString& damage, const DamageReader& read, const DamageLimits& limits) {
    SCOPED_TRACE(damage.c_str());
    const LogCapture log;
    CopyText(g_currentDamage, sizeof g_currentDamage, damage);
    g_largestAllocation = 0;
    alarm(PATIENCE_SECONDS);
    const bool loaded = read(bytes);
    alarm(0);
    g_currentDamage[0] = '\0';

    EXPECT_LE(g_largestAllocation, limits.largestAllocation);
    // No bytes at all are a missing file, which is nothing to complain of.
    EXPECT_TRUE(loaded || bytes.empty() || !log.Lines().empty()) << "refused without a word";
    return !testing::Test::HasFailure();
}

}  // namespace

void ExpectSurvivesDamage(ByteSpan good, const DamageReader& read, const DamageLimits& limits) {
    ASSERT_FALSE(good.empty());
    ASSERT_TRUE(read(good)) << "the good file is refused";
    WatchSanitizers();

    const auto rounds = static_cast<size_t>(limits.rounds);
    for (size_t round = 0, cuts = std::min(rounds, good.size()); round < cuts; ++round) {
        const auto size = static_cast<size_t>(uint64_t{good.size()} * round / cuts);
        if (!Survives(ToBytes(good.first(size)), FormatString("cut to %zu bytes", size), read, limits)) return;
    }

    // Counts and offsets stand at the front of most files, and it is their extremes that overflow.
    constexpr uint32_t EXTREMES[] = {0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0};
    for (size_t at = 0; at < rounds && at + sizeof(uint32_t) <= good.size(); at += sizeof(uint16_t)) {
        for (const uint32_t extreme : EXTREMES) {
            Bytes bytes = ToBytes(good);
            std::memcpy(&bytes[at], &extreme, sizeof extreme);
            if (!Survives(bytes, FormatString("%#x at offset %zu", extreme, at), read, limits)) return;
        }
    }

    constexpr uint32_t MOST_CHANGES = 6;
    for (uint32_t seed = 0; seed < rounds; ++seed) {
        std::mt19937 random(seed);
        Bytes bytes = ToBytes(good);
        for (uint32_t change = 0; change <= seed % MOST_CHANGES; ++change) {
            const size_t at = random() % bytes.size();
            bytes[at] = static_cast<uint8_t>(random());
        }
        if (!Survives(bytes, FormatString("bytes changed by seed %u", seed), read, limits)) return;
    }
}

void ExpectFindingsSurvive(std::string_view target, const DamageReader& read, const DamageLimits& limits) {
    WatchSanitizers();
    const CString folder = FormatString("%s/%.*s", FINDINGS_FOLDER, int(target.size()), target.data());
    const CFileFind found(folder + "/*");
    ASSERT_FALSE(found.empty()) << folder.c_str();
    for (const FileInfo& file : found) {
        const std::optional<Bytes> bytes = ReadFile(folder + "/" + file.name);
        ASSERT_TRUE(bytes) << file.name.c_str();
        if (!Survives(*bytes, "found by the fuzzer: " + file.name, read, limits)) return;
    }
}
