// A WFX resource tunes how the wave of the same name is played.
#pragma once

#include "res/res_helper.h"

struct SoundExtension {
    enum Flag : uint32_t {
        DUCK_OTHERS = 0x01,
        USE_RANGE = 0x02,
        USE_PITCH_VARIANCE = 0x04,
        USE_VOLUME_VARIANCE = 0x08,
        NEVER_3D = 0x10,
    };

    int32_t range = 0;
    uint32_t flags = 0;
    int32_t pitchVariance = 0;
    int32_t volumeVariance = 0;

    // Between an 8-byte signature, which is not checked, and 240 reserved bytes.
    static void Fields(auto& io, auto& self) { io(self.range, self.flags, self.pitchVariance, self.volumeVariance); }
};

class CSoundExtensionFile {
public:
    explicit CSoundExtensionFile(const CResRef& name) : m_file(name) {}

    // No flag is set when the resource is missing or damaged.
    SoundExtension GetExtension() const;

private:
    CResHelper<CResBinary, RES_WFX> m_file;
};
