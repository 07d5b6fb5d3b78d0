// What the rule tables answer about chapters, sound environments and fog.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/geometry.h"
#include "res/res_ref.h"

// Whom a chapter's text is chosen for.
struct ChapterReader {
    uint8_t race = 0;
    uint8_t classId = 0;
    int16_t reputation = 0;

    bool IsInfamous() const { return reputation <= 9; }
};

struct ChapterText {
    std::vector<uint32_t> pages = {};  // string references
    CResRef picture = {};
};

struct SoundEnvironmentPreset {
    int32_t environment = 0;
    float damping = 0;
    float decay = 0;
    float volume = 0;
    float reverbLevel = 0;
};

struct FogAreaSettings {
    int32_t contrast = 0;
    uint32_t innerColor = 0;
    uint32_t outerColor = 0;
    float alpha = 0;
    int32_t preDisperseSeconds = 0;
};

struct FogPointSettings {
    int32_t amount = 0;
    int32_t duration = 0;
    CPoint point;
    float u = 0;
    float v = 0;
};

struct ScriptDescription {
    CString title;
    CString description;
};
