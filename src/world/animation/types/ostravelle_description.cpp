// CGameAnimationTypeOstravelleCharacter: loading a figure.
#include <algorithm>
#include <utility>

#include "world/animation/description.h"
#include "world/animation/types/ostravelle_character.h"

namespace {

struct StateKeys {
    const char* name;  // of its file, in the figure's own section
    // In the section of sounds: the sounds, and the frame at which one of them is heard.
    const char* sound;
    const char* frame;
};
// clang-format off
constexpr StateKeys STATE_KEYS[OstravelleStates::MISC1] = {
    {"attack1", "at1sound", "at1frame"}, {"attack2", "at2sound", "at2frame"}, {"attack3", "at3sound", "at3frame"},
    {"gethit", "hitsound", "hitframe"}, {"run", "runsound", "runframe"}, {"walk", "wlksound", "wlkframe"},
    {"spell1", "sp1sound", "sp1frame"}, {"spell2", "sp2sound", "sp2frame"}, {"spell3", "sp3sound", "sp3frame"},
    {"getup", "gupsound", "gupframe"},
    {"dieforward", "dffsound", "dffframe"}, {"diebackward", "dfbsound", "dfbframe"},
    {"diecollapse", "dclsound", "dclframe"},
    {"talk1", "tk1sound", "tk1frame"}, {"talk2", "tk2sound", "tk2frame"}, {"talk3", "tk3sound", "tk3frame"},
    {"standfidget1", "sf1sound", "sf1frame"}, {"standfidget2", "sf2sound", "sf2frame"},
    {"stancefidget1", "cf1sound", "cf1frame"}, {"stancefidget2", "cf2sound", "cf2frame"},
    {"stand", "stdsound", "stdframe"}, {"stance", "stcsound", "stcframe"},
    {"stance2stand", "c2ssound", "c2sframe"}, {"stand2stance", "s2csound", "s2cframe"},
};
// clang-format on
// The rest are numbered: "misc1" has "ms1sound" and "ms1frame", up to "misc20", "ms20sound" and "ms20frame".
constexpr const char* MISC_KEY = "misc%d";
constexpr const char* MISC_SOUND_KEY = "ms%dsound";
constexpr const char* MISC_FRAME_KEY = "ms%dframe";

// The frames of walking and of running on which a foot comes down.
constexpr std::pair<const char*, const char*> FOOT_KEYS[] = {
    {"foot1walk", "foot1run"}, {"foot2walk", "foot2run"}, {"foot3walk", "foot3run"}, {"foot4walk", "foot4run"}};

constexpr const char* SECTION = "monster_ostravelle";
constexpr const char* FALLBACK_RESOURCE = "RESDATA";
constexpr const char* NO_NAME = "XXXXXXXX";
constexpr size_t MAX_ACTION_SOUNDS = 4;

constexpr uint8_t USUAL_WALK_SCALE = 6;
constexpr uint8_t USUAL_RUN_SCALE = 8;

// In the value of a key "color1" to "color7", beside the slot's number and its behaviour.
constexpr int32_t COLOR_IN_USE = 0x80;

// Empty when the key is missing or says that there is nothing.
std::string_view NameAt(const CMemINISection& section, std::string_view key) {
    const CMemINIValue* entry = section.Get(key);
    return entry && entry->value != NO_NAME ? entry->value.View() : std::string_view();
}

std::vector<CResRef> ParseSoundList(std::string_view text) {
    std::vector<CResRef> sounds;
    while (sounds.size() < MAX_ACTION_SOUNDS) {
        const std::string_view name = TakeWord(text, ",; \t\r\n");
        if (name.empty() || name.starts_with("//")) break;
        sounds.emplace_back(name);
    }
    return sounds;
}

// Each binds the file and has it at hand.
std::unique_ptr<CVidCell> CreateVidCell(const CResRef& name) {
    auto cell = std::make_unique<CVidCell>(name);
    cell->Demand();
    return cell;
}

std::unique_ptr<CVidCell> CreateTranslucentVidCell(const CResRef& name) {
    auto cell = std::make_unique<CVidCellFade>(name);
    cell->Demand();
    return cell;
}

std::unique_ptr<CVidCell> CreateClownCell(const CResRef& name) {
    auto cell = std::make_unique<COVRangedVidCell>(name);
    cell->Demand();
    return cell;
}

// By the file's own colours, before it has the slots'.
std::unique_ptr<CVidCell> CreateTranslucentClownCell(const CResRef& name) {
    auto cell = std::make_unique<COVRangedTranslucentVidCell>(name);
    cell->ComputeTransparencyTable();
    cell->Demand();
    return cell;
}

}  // namespace

CGameAnimationTypeOstravelleCharacter::CGameAnimationTypeOstravelleCharacter(uint16_t id, int16_t direction,
                                                                             const AnimColorData* colorData,
                                                                             bool translucent)
    : CGameAnimationType(id, SECTION),
      m_direction(direction),
      m_clown(colorData ? *colorData : AnimColorData()),
      m_fades(translucent) {
    m_pathSmooth = true;
    SetNewAnimation(id);
}

void CGameAnimationTypeOstravelleCharacter::SetNewAnimation(uint16_t id) {
    MIRROR_BAM = true;  // the campaign has no files for the east, for any type
    m_animationID = id;
    m_underConstruction = true;
    ReleaseAnimStateData();
    m_falseColor = m_useStance = false;
    m_weaponClownRange = NONE;
    m_runScale = USUAL_RUN_SCALE;
    m_walkFootFrames.fill(NONE);
    m_runFootFrames.fill(NONE);

    if (!Unmarshal(GetDescriptionName())) ReadFallbackData();
    m_moveScale = m_walkScale = m_moveScaleDefault;
    m_inStance = !HasState(STAND);
    m_state = m_inStance ? STANCE : STAND;
    if (m_falseColor) InitAnimStateData();
    CalculateEllipseRect();
    ChangeDirection(m_direction);
    m_underConstruction = false;
}

void CGameAnimationTypeOstravelleCharacter::InitAnimStateData() {
    for (StateData& state : m_states) {
        if (state.cell) state.cell->SetPalette(m_clown.GetPalette());
    }
    m_clown.Build();
    m_clown.UpdateStaticRegion(GetCurrentVidCell());
}

void CGameAnimationTypeOstravelleCharacter::Describe(DescriptionKeys& keys) {
    constexpr unsigned UNWRITTEN = DescriptionKeys::UNWRITTEN;
    keys("runscale", m_runScale, UNWRITTEN);
    keys("bestiary", m_bestiaryEntry, UNWRITTEN);
    keys("clown", m_falseColor, UNWRITTEN);
    if (keys.Is("color")) DescribeColorSlot(keys);
    if (!keys.Is("weapon")) return;

    const int32_t color = ParseInt(keys.Value());
    m_weaponClownRange = color >= 0 && color < CVidPalette::NUM_RANGES ? color : NONE;
    if (m_weaponClownRange == NONE) return;
    m_falseColor = true;
    m_clown.DefineSlot(0, color, 0);
}

void CGameAnimationTypeOstravelleCharacter::DescribeColorSlot(const DescriptionKeys& keys) {
    const int color = keys.Key().Right(1)[0] - '1';
    const int32_t value = ParseInt(keys.Value());
    if (color < 0 || color >= CVidPalette::NUM_RANGES || color == m_weaponClownRange || !(value & COLOR_IN_USE)) return;
    m_clown.DefineSlot((value >> AnimColorData::SLOT_COLOR_SHIFT) & (AnimColorData::NUM_SLOTS - 1), color,
                       uint8_t(value & (AnimColorData::SLOT_CYCLES | AnimColorData::SLOT_PULSES)));
}

bool CGameAnimationTypeOstravelleCharacter::ReadOwnSection(const CMemINI& description) {
    const CMemINISection* files = description.GetSection(SECTION);
    const CMemINISection* sounds = description.GetSection("sounds");
    if (!sounds || !CGameAnimationType::ReadOwnSection(description)) return false;

    ReleaseAnimStateData();
    for (int state = 0; state < STATE_COUNT; ++state) {
        const int base = state % MIMED;
        const int misc = base - MISC1 + 1;
        const CString key = misc > 0 ? FormatString(MISC_KEY, misc) : STATE_KEYS[base].name;
        const CString soundKey = misc > 0 ? FormatString(MISC_SOUND_KEY, misc) : STATE_KEYS[base].sound;
        const CString frameKey = misc > 0 ? FormatString(MISC_FRAME_KEY, misc) : STATE_KEYS[base].frame;

        StateData& data = m_states[size_t(state)];
        const std::string_view file = NameAt(*files, key);
        data.cell = file.empty() ? nullptr : MakeStateCell(CString(file) + "b");
        const CMemINIValue* soundList = sounds->Get(soundKey);
        data.hasSounds = soundList && soundList->value != NO_NAME;
        data.sounds = ParseSoundList(NameAt(*sounds, soundKey));
        data.soundFrame = ParseInt(NameAt(*sounds, frameKey));
    }
    return true;
}

std::unique_ptr<CVidCell> CGameAnimationTypeOstravelleCharacter::MakeStateCell(const CResRef& name) const {
    if (!dimmResourceExists(name, RES_BAM)) return nullptr;
    if (m_falseColor) return m_fades ? CreateTranslucentClownCell(name) : CreateClownCell(name);
    return m_fades ? CreateTranslucentVidCell(name) : CreateVidCell(name);
}

// A figure without a description has nothing to show, but it moves.
void CGameAnimationTypeOstravelleCharacter::ReadFallbackData() {
    CMemINI data;
    data.Load(FALLBACK_RESOURCE);
    const CString section = FormatString("%d", m_animationID);
    const auto number = [&](std::string_view key, int32_t fallback) {
        const CMemINIValue* entry = data.GetFast(section, key);
        return entry ? ParseInt(entry->value) : fallback;
    };
    m_moveScaleDefault = uint8_t(number("walkscale", USUAL_WALK_SCALE));
    m_runScale = uint8_t(number("runscale", USUAL_RUN_SCALE));
    m_bestiaryEntry = number("bestiary", NONE);
    static_assert(std::size(FOOT_KEYS) == std::tuple_size_v<FootFrames>);
    for (size_t foot = 0; foot < m_walkFootFrames.size(); ++foot) {
        m_walkFootFrames[foot] = number(FOOT_KEYS[foot].first, NONE);
        m_runFootFrames[foot] = number(FOOT_KEYS[foot].second, NONE);
    }
}
