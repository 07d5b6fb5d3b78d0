#include <cstring>

#include "net/transport/dp_provider.h"

DP_Packet::DP_Packet(const uint8_t* bytes, uint32_t size, uint32_t flags) : m_flags(flags), m_data(size) {
    if (!bytes) return;
    if (size > 0) std::memcpy(m_data.data(), bytes, size);
    m_filled = size;
}

bool DP_Packet::Append(const uint8_t* bytes, uint32_t count) {
    if (!bytes || count > BytesRemaining()) return false;
    if (count > 0) std::memcpy(m_data.data() + m_filled, bytes, count);
    m_filled += count;
    return true;
}
