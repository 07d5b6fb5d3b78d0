// The sounds of footsteps and of wings.
#include "foundation/util.h"
#include "world/animation/animation_type.h"
#include "world/animation/id_pattern.h"

namespace {

constexpr int STEM_LENGTH = 6;
constexpr int MAX_VARIANTS = 10;

// In place of a sound's name, here and in descriptions.
constexpr const char* SILENCE = "-";
constexpr const char* TERRAIN = "*";

// A step's name leaves its seventh character for the letter of the variant.
constexpr int TERRAIN_VARIANTS = 4;
constexpr std::array<const char*, 16> TERRAIN_STEPS = {nullptr,   "WAL_04 ", "WAL_MT ", "WAL_02 ", "WAL_05 ", "WAL_06 ",
                                                       "WAL_01 ", "WAL_03 ", nullptr,   "WAL_02 ", nullptr,   "WAL_01 ",
                                                       nullptr,   nullptr,   nullptr,   "WAL_04 "};

struct SoundRow {
    IdPattern ids;
    const char* name;
    int count = 0;
};

// For animations whose description names no walk sound. Ids without a row are silent.
// clang-format off
constexpr SoundRow BUILT_IN_STEPS[] = {
    {"10xx", "WAL_17 ", 2}, {"11xx", "WAL_09 ", 4}, {"13xx", "WAL_30 ", 4},
    {"12x0", "WAL_09 ", 4}, {"12x1", "WAL_09 ", 4}, {"12x2", "WAL_09 ", 4}, {"12x3", "WAL_09 ", 4}, {"12x4", "WAL_09 ", 4},
    {"12x5", "WAL_09 ", 4}, {"12x6", "WAL_09 ", 4}, {"12x7", "WAL_09 ", 4}, {"12x8", "WAL_09 ", 4},

    {"20xx", "WAL_24 ", 4}, {"21xx", TERRAIN}, {"22xx", "WAL_30 ", 4}, {"23xx", "WAL_30 ", 4},
    {"5xxx", TERRAIN}, {"6403", "WAL_19 ", 5}, {"6xxx", TERRAIN},

    {"70xx", "WAL_30 ", 4}, {"71xx", "WAL_16 ", 1}, {"72xx", "WAL_12 ", 1},
    {"7300", "WAL_30 ", 4}, {"7301", "WAL_24 ", 4}, {"7302", "WAL_30 ", 4},
    {"7310", "WAL_30 ", 4}, {"7311", "WAL_24 ", 4}, {"7312", "WAL_30 ", 4}, {"7313", "WAL_24 ", 4}, {"7314", "WAL_24 ", 4},
    {"7320", "WAL_30 ", 4}, {"7321", "WAL_24 ", 4},
    {"74xx", "WAL_31 ", 1}, {"75x0", "WAL_24 ", 4}, {"75x1", "WAL_24 ", 4}, {"75xx", TERRAIN}, {"76xx", "WAL_24 ", 4},
    {"77x0", "WAL_18 ", 5}, {"77x1", "WAL_18 ", 5}, {"77x2", "WAL_18 ", 5}, {"77x3", "WAL_24 ", 4}, {"77xx", TERRAIN},
    {"78xx", "WAL_25 ", 2}, {"79xx", "WAL_15 ", 5}, {"7Axx", "WAL_14 ", 5}, {"7Bxx", "WAL_31 ", 1}, {"7Cxx", "WAL_26 ", 2},
    {"7Dxx", "WAL_10 ", 4}, {"7Exx", "WAL_24 ", 4},
    {"7F00", "WAL_30 ", 4}, {"7F08", "WAL_30 ", 4}, {"7F0F", "WAL_30 ", 4},
    {"7F03", "WAL_OV ", 1}, {"7F2D", "WAL_OV ", 1}, {"7F04", "WAL_MT ", 4}, {"7F07", "WAL_MT ", 4},
    {"7F09", "WAL_24 ", 4}, {"7F0C", "WAL_24 ", 4}, {"7F0D", "WAL_24 ", 4}, {"7F11", "WAL_24 ", 4}, {"7F14", "WAL_24 ", 4},
    {"7F23", "WAL_24 ", 4}, {"7F28", "WAL_24 ", 4}, {"7F2E", "WAL_24 ", 4}, {"7F2F", "WAL_24 ", 4}, {"7F32", "WAL_24 ", 4},
    {"7F35", "WAL_24 ", 4}, {"7F0A", "WAL_31 ", 1}, {"7F0B", "WAL_31 ", 1},
    {"7F01", TERRAIN}, {"7F06", TERRAIN}, {"7F10", TERRAIN}, {"7F12", TERRAIN}, {"7F41", TERRAIN},
    {"7F20", SILENCE}, {"7F21", SILENCE}, {"7F25", SILENCE}, {"7F26", SILENCE}, {"7F2x", TERRAIN},
    {"7F38", SILENCE}, {"7F39", SILENCE}, {"7F3x", TERRAIN},

    {"80xx", "WAL_28 ", 4}, {"81xx", "WAL_29 ", 4}, {"82xx", "WAL_26 ", 2},
    {"90xx", "WAL_09 ", 4}, {"A0xx", "WAL_17 ", 2}, {"A1xx", "WAL_13 ", 4},
    {"C6xx", "WAL_24 ", 4}, {"C7xx", "WAL_24 ", 4}, {"CBxx", "WAL_24 ", 4},
    {"C8xx", TERRAIN}, {"C9xx", TERRAIN}, {"CAxx", TERRAIN},

    {"E03x", SILENCE}, {"E0F0", "WAL_09 ", 4}, {"E0F1", "WAL_09 ", 4}, {"E0F2", "WAL_09 ", 4}, {"E0Fx", TERRAIN},
    {"E1xx", SILENCE}, {"E4xx", "WAL_26 ", 2}, {"EFxx", "WAL_01 ", 4}, {"Exxx", "WAL_09 ", 4},
};
// clang-format on

// Those who hover are heard even while they stay where they are.
constexpr SoundRow READY_SOUNDS[] = {
    {"10xx", "WAL_77", 2}, {"A0xx", "WAL_77", 2}, {"7F03", "WAL_OV"}, {"7F2D", "WAL_OV"}};

const char* TerrainStep(int16_t terrain) {
    return terrain >= 0 && size_t(terrain) < TERRAIN_STEPS.size() ? TERRAIN_STEPS[size_t(terrain)] : nullptr;
}

}  // namespace

void CGameAnimationType::SetWalkSound(std::string_view name) {
    m_walkSound = ToUpper(name).TrimRight();
    if (m_walkSound != SILENCE && m_walkSound != TERRAIN) CountRefs();
}

// The sound itself, and those with A, B, C... behind it, up to the first that is missing.
void CGameAnimationType::CountRefs() {
    const CString stem = m_walkSound.Left(STEM_LENGTH);
    m_walkSoundCount = 0;
    for (CString name = stem; m_walkSoundCount < MAX_VARIANTS && dimmResourceExists(name, RES_WAV);) {
        name = stem + char('A' + m_walkSoundCount++);
    }
}

CResRef CGameAnimationType::PickVariant(std::string_view name, int count) {
    const CString stem(name.substr(0, STEM_LENGTH));
    const int variant = CUtil::UtilRandInt(count);
    return variant == count - 1 ? stem : stem + char('A' + variant);
}

CResRef CGameAnimationType::PickTerrainStep(int16_t terrain) {
    const char* name = TerrainStep(terrain);
    return name ? PickVariant(name, TERRAIN_VARIANTS) : CResRef();
}

CResRef CGameAnimationType::GetSndWalk(int16_t terrain) const {
    if (m_steps == Steps::Silent) return {};
    std::string_view name = m_walkSound;
    int count = m_walkSoundCount;
    if (name.empty()) {
        const SoundRow* row = FindRowOf(m_animationID, BUILT_IN_STEPS);
        name = row ? row->name : SILENCE;
        count = row ? row->count : 0;
    }

    if (name == SILENCE) return {};
    if (name == TERRAIN && m_steps == Steps::NamedOrFirstVariant) {
        const char* step = TerrainStep(terrain);
        return step ? CResRef(CString(std::string_view(step).substr(0, STEM_LENGTH)) + 'A') : CResRef();
    }
    if (name == TERRAIN || (count == 0 && m_steps == Steps::TerrainIfMissing)) return PickTerrainStep(terrain);
    return PickVariant(name, count);
}

CResRef CGameAnimationType::GetSndReady() const {
    const SoundRow* row = FindRowOf(m_animationID, READY_SOUNDS);
    if (!row) return {};
    return row->count ? PickVariant(row->name, row->count) : CResRef(row->name);
}
