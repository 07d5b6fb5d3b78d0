// Reading and writing an animation's description.
#include "world/animation/description.h"

#include "foundation/switch_string.h"
#include "world/animation/animation_type.h"

namespace {

using enum DescriptionKeys::Use;

constexpr const char* GENERAL_SECTION = "general";
constexpr int MAX_GENERAL_LENGTH = 1023;
constexpr int MAX_DESCRIPTION_LENGTH = 2047;

// For one attack a round up to five.
constexpr std::array<const char*, CGameAnimationType::MAX_ATTACKS_PER_ROUND> COMBAT_ROUND_KEYS = {
    "combat_round_0", "combat_round_1", "combat_round_2", "combat_round_3", "combat_round_4"};

}  // namespace

bool DescriptionKeys::Is(std::string_view key, unsigned use) const {
    if (!m_entry || use & UNREAD) return false;
    return use & WHOLE ? EqualsNoCase(Key(), key) : SWITCHSTRING(Key()) == SWITCHSTRING(key);
}

void DescriptionKeys::Write(std::string_view key, std::string_view value) {
    if (!m_entry) m_text += CString(key) + "=" + value + "\n";
}

void DescriptionKeys::operator()(const char* key, CString& member, unsigned use) {
    if (Is(key, use)) member = Value();
    if (Writes(use)) Write(key, member);
}

void DescriptionKeys::operator()(const char* key, char& member, unsigned use) {
    if (Is(key, use)) member = Value()[0];
    if (Writes(use)) Write(key, std::string_view(&member, member ? 1 : 0));
}

void DescriptionKeys::operator()(const char* key, CResRef& member, unsigned use) {
    if (Is(key, use)) member = Value();
    if (Writes(use)) Write(key, member.View());
}

void CGameAnimationType::DescribeGeneral(DescriptionKeys& keys) {
    CString type = FormatString("%04x", m_animationID & 0xF000);
    keys("animation_type", type, UNREAD);
    keys("move_scale", m_moveScaleDefault);
    keys("ellipse", m_ellipse);
    keys("color_blood", m_colorBlood, WHOLE);
    keys("color_chunks", m_colorChunks, WHOLE);
    keys("sound_freq", m_soundFreq, WHOLE);
    keys("sound_death", m_soundDeath, UNREAD);
    keys("personal_space", m_personalSpace);
    keys("cast_frame", m_castFrame);
    keys("brightest", m_brightest);
    keys("multiply_blend", m_multiplyBlend);
    keys("light_source", m_lightSource);
    keys("sound_ref", m_soundRef, WHOLE);

    keys("height_offset", m_heightOffset, UNWRITTEN);
    keys("outline", m_bSpriteOutline, UNWRITTEN);
    if (keys.Is("walk_sound")) SetWalkSound(keys.Value());
    DescribeNewPalette(keys);
    for (size_t i = 0; i < m_combatRounds.size(); ++i) {
        if (keys.Is(COMBAT_ROUND_KEYS[i], WHOLE)) m_combatRounds[i].SetResRef(keys.Value());
    }
}

void CGameAnimationType::DescribeNewPalette(DescriptionKeys& keys) {
    if (keys.Is("new_palette")) SetNewPalette(keys.Value());
}

CResRef CGameAnimationType::GetDescriptionName() const { return FormatString("%04x", m_animationID); }

bool CGameAnimationType::Unmarshal(const CResRef& name) {
    CMemINI description;
    return description.Load(name) && Unmarshal(description.GetSection(GENERAL_SECTION)) && ReadOwnSection(description);
}

bool CGameAnimationType::Unmarshal(const CMemINISection* general) {
    if (!general) return false;
    for (const CMemINIValue& entry : *general) {
        DescriptionKeys keys(entry);
        DescribeGeneral(keys);
    }
    return true;
}

bool CGameAnimationType::ReadOwnSection(const CMemINI& description) {
    const CMemINISection* section = description.GetSection(m_section);
    if (!section) return false;
    for (const CMemINIValue& entry : *section) {
        DescriptionKeys keys(entry);
        Describe(keys);
    }
    return true;
}

CString CGameAnimationType::Marshal() {
    DescriptionKeys general;
    DescribeGeneral(general);
    CString text = FormatString("[%s]\n%s\n", GENERAL_SECTION, general.GetText().c_str()).Left(MAX_GENERAL_LENGTH);

    DescriptionKeys own;
    Describe(own);
    if (!own.GetText().IsEmpty()) text += FormatString("\n[%s]\n%s", m_section, own.GetText().c_str());
    return text.Left(MAX_DESCRIPTION_LENGTH);
}
