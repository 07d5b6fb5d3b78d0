// A sound resource: plain samples in a RIFF file, ACM data behind a "WAVC" header, or Ogg Vorbis.
#pragma once

#include <memory>

#include "foundation/bytes.h"
#include "res/res.h"
#include "sound/pcm_format.h"

class CResWave : public CRes {
public:
    static constexpr int TYPE = RES_WAV;

    void Dump() override;

    // Null, and 0, until the resource has been demanded. The size is that of the decoded samples, in bytes.
    const PcmFormat* GetWaveFormatPtr() const { return m_wave.size > 0 ? &m_wave.format : nullptr; }
    uint32_t GetWaveSize() const { return static_cast<uint32_t>(m_wave.size); }
    // Decodes the whole sound into GetWaveSize bytes. False when there is none, or it proves damaged.
    bool CopyWaveData(std::span<uint8_t> destination) const;

protected:
    bool Parse(std::span<uint8_t> data) override;

private:
    struct Wave {
        PcmFormat format;
        int64_t size = 0;
        ByteSpan data;
        enum class Coding { Plain, Acm, Ogg } coding = Coding::Plain;
    };

    static Wave ReadRiff(ByteSpan file);
    static Wave ReadWavc(ByteSpan file);
    static Wave ReadOgg(ByteSpan file);

    Wave m_wave;
};
