// The bytes of a resource or a file, allocated or mapped. Copies share them, and the last copy frees them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "foundation/bytes.h"

class ResBytes {
public:
    ResBytes() = default;
    explicit ResBytes(Bytes bytes);
    ResBytes(std::shared_ptr<uint8_t> data, size_t size) : m_data(std::move(data)), m_size(size) {}

    // Writable: a change stays in memory and never reaches the file.
    uint8_t* data() const { return m_data.get(); }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    uint8_t* begin() const { return data(); }
    uint8_t* end() const { return data() + m_size; }

    std::span<uint8_t> Span() const { return {data(), m_size}; }
    std::string_view Text() const { return AsText(Span()); }

private:
    std::shared_ptr<uint8_t> m_data;
    size_t m_size = 0;
};
