#include "sound/sound_extension.h"

#include "foundation/bytes.h"
#include "foundation/log.h"

SoundExtension CSoundExtensionFile::GetExtension() const {
    if (!m_file.GetRes()) return {};
    SoundExtension extension;
    if (ByteReader(m_file.DemandBytes())(Padding{8}, extension)) return extension;
    Log("Sound settings %s are damaged", m_file.GetRes()->GetFileName().c_str());
    return {};
}
