#include "foundation/bytes.h"

#include <algorithm>

#include "foundation/log.h"

void ByteWriter::WriteBytes(ByteSpan bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }

void ByteWriter::Overwrite(size_t offset, ByteSpan bytes) {
    ENGINE_ASSERT(offset <= m_bytes.size() && bytes.size() <= m_bytes.size() - offset);
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin() + static_cast<ptrdiff_t>(offset));
}

ByteSpan ByteReader::ReadBytes(uint64_t size) {
    if (size > Remaining()) Fail();
    if (!m_ok) return {};
    const ByteSpan bytes = m_bytes.subspan(m_position, static_cast<size_t>(size));
    m_position += bytes.size();
    return bytes;
}

bool ByteReader::Seek(uint64_t offset) {
    if (offset > m_bytes.size()) Fail();
    if (m_ok) m_position = static_cast<size_t>(offset);
    return m_ok;
}

ByteReader ByteReader::At(uint64_t offset) const {
    ByteReader reader(m_bytes);
    reader.Seek(offset);
    return reader;
}
