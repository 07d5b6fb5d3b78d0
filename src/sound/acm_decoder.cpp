// ACM is a block transform codec. A block is a matrix with one sub-band in each column; every column is packed in
// one of 26 ways, and a cascade of filter passes turns the unpacked matrix into samples.
#include "foundation/log.h"
#include "sound/decoder_record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t SIGNATURE = 0x032897;
constexpr uint32_t VERSION = 1;
// Real blocks hold a few thousand samples, but the header has room to ask for half a gigabyte.
constexpr uint32_t MAX_BLOCK_LENGTH = 1 << 22;

// Hands out bits from the low end of each byte. When the client has no more bytes to give, it hands out zeros, so
// that a stream cut short decodes as silence.
class BitReader {
public:
    static constexpr int INPUT_SIZE = 512;

    BitReader(AudioDecoderReadFunc read, void* userData) : m_read(read), m_userData(userData) {}

    // Up to 24 bits.
    uint32_t Peek(uint32_t count) {
        for (; m_count < count; m_count += 8) {
            if (m_next == m_end) Refill();
            m_bits |= uint32_t{*m_next++} << m_count;
        }
        return m_bits & ((1u << count) - 1);
    }

    // Only bits that have been peeked at.
    void Skip(uint32_t count) {
        m_bits >>= count;
        m_count -= count;
    }

    uint32_t Take(uint32_t count) {
        const uint32_t value = Peek(count);
        Skip(count);
        return value;
    }

private:
    void Refill() {
        const int given = m_read(m_userData, m_input.data(), INPUT_SIZE);
        const size_t size = given > 0 ? std::min<size_t>(static_cast<size_t>(given), INPUT_SIZE) : INPUT_SIZE;
        if (given <= 0) m_input.fill(0);
        m_next = m_input.data();
        m_end = m_next + size;
    }

    AudioDecoderReadFunc m_read;
    void* m_userData;
    std::array<uint8_t, INPUT_SIZE> m_input{};
    const uint8_t* m_next = nullptr;
    const uint8_t* m_end = nullptr;
    uint32_t m_bits = 0;
    uint32_t m_count = 0;
};

// ---- The ways to pack a column ----

enum class Packing : uint8_t {
    Invalid,
    Silent,   // no data
    Linear,   // each value is a number of `bits` bits, biased to the middle
    Sparse,   // a zero takes one bit; other values take a flag and a selector
    Paired,   // as Sparse, behind one more flag whose clear state stands for two zeros
    Grouped,  // `bits` bits hold `group` digits of base 2 * peak + 1, lowest first
};

struct UnpackKind {
    Packing packing = Packing::Invalid;
    uint8_t bits = 0;
    uint8_t peak = 0;  // the largest magnitude
    uint8_t group = 0;
};

constexpr uint32_t KIND_BITS = 5;
constexpr size_t KIND_COUNT = 1 << KIND_BITS;

constexpr std::array<UnpackKind, KIND_COUNT> KINDS = [] {
    std::array<UnpackKind, KIND_COUNT> kinds{};
    kinds[0] = {.packing = Packing::Silent};
    for (uint8_t bits = 3; bits <= 16; ++bits) kinds[bits] = {.packing = Packing::Linear, .bits = bits};
    kinds[17] = {.packing = Packing::Paired, .peak = 1};
    kinds[18] = {.packing = Packing::Sparse, .peak = 1};
    kinds[19] = {.packing = Packing::Grouped, .bits = 5, .peak = 1, .group = 3};
    kinds[20] = {.packing = Packing::Paired, .peak = 2};
    kinds[21] = {.packing = Packing::Sparse, .peak = 2};
    kinds[22] = {.packing = Packing::Grouped, .bits = 7, .peak = 2, .group = 3};
    kinds[23] = {.packing = Packing::Paired, .peak = 3};
    kinds[24] = {.packing = Packing::Sparse, .peak = 3};
    kinds[26] = {.packing = Packing::Paired, .peak = 4};
    kinds[27] = {.packing = Packing::Sparse, .peak = 4};
    kinds[29] = {.packing = Packing::Grouped, .bits = 7, .peak = 5, .group = 2};
    return kinds;
}();

// What the bits at the front of the stream stand for: `rows` values, told in `bits` bits.
struct Code {
    uint8_t bits = 0;
    uint8_t rows = 1;
    std::array<int8_t, 3> values{};
};

constexpr uint32_t LONGEST_CODE = 7;

constexpr Code GroupedCode(const UnpackKind& kind, uint32_t front) {
    const uint32_t base = 2u * kind.peak + 1;
    uint32_t number = front & ((1u << kind.bits) - 1);
    uint32_t limit = 1;
    for (int digit = 0; digit < kind.group; ++digit) limit *= base;
    if (number >= limit) number = 0;

    Code code{.bits = kind.bits, .rows = kind.group};
    for (size_t digit = 0; digit < kind.group; ++digit, number /= base) {
        code.values[digit] = static_cast<int8_t>(static_cast<int>(number % base) - kind.peak);
    }
    return code;
}

constexpr Code SparseCode(const UnpackKind& kind, uint32_t front) {
    Code code;
    const auto take = [&](uint32_t count) {
        const uint32_t value = (front >> code.bits) & ((1u << count) - 1);
        code.bits += count;
        return static_cast<int>(value);
    };
    // One of the magnitudes from `least` to `most`, of either sign; the selector counts up from -most.
    const auto select = [&](int least, int most) {
        const int perSign = most - least + 1;
        const int selector = take(std::bit_width(static_cast<unsigned>(perSign)));
        return static_cast<int8_t>(selector < perSign ? selector - most : selector - perSign + least);
    };

    if (kind.packing == Packing::Paired && !take(1)) {
        code.rows = 2;
    } else if (!take(1)) {
        code.values[0] = 0;
    } else if (kind.peak == 3) {  // six values fit no selector, so another flag parts them into two and four
        code.values[0] = take(1) ? select(2, 3) : select(1, 1);
    } else {
        code.values[0] = select(1, kind.peak);
    }
    return code;
}

constexpr auto CODES = [] {
    std::array<std::array<Code, 1 << LONGEST_CODE>, KIND_COUNT> codes{};
    for (size_t k = 0; k < KIND_COUNT; ++k) {
        if (KINDS[k].peak == 0) continue;
        for (uint32_t front = 0; front < codes[k].size(); ++front) {
            codes[k][front] =
                KINDS[k].packing == Packing::Grouped ? GroupedCode(KINDS[k], front) : SparseCode(KINDS[k], front);
        }
    }
    return codes;
}();

// Scales unpacked values. A block of power p sets the step for the values from -2^p to 2^p - 1 only: a larger value
// keeps the step of the last block that reached it.
class Amplitudes {
public:
    void Set(uint32_t power, uint32_t step) { std::fill_n(m_stepByWidth.begin(), power + 1, step); }

    uint32_t operator()(int32_t value) const {
        const uint32_t step = m_stepByWidth[std::bit_width(static_cast<uint32_t>(value < 0 ? ~value : value))];
        return static_cast<uint32_t>(static_cast<int16_t>(static_cast<uint32_t>(value) * step));
    }

private:
    std::array<uint32_t, 16> m_stepByWidth{};
};

// One level of the inverse transform, over the values seen as rows of `width`. `carry` holds the last two rows of the
// level's input, from block to block. Sums are meant to wrap.
void FilterPass(std::span<uint32_t> values, size_t width, uint32_t* carry) {
    for (size_t column = 0; column < width; ++column, carry += 2) {
        uint32_t r0 = carry[0];
        uint32_t r1 = carry[1];
        for (size_t i = column; i < values.size(); i += 2 * width) {
            const uint32_t a = values[i];
            const uint32_t b = values[i + width];
            values[i] = r0 + 2 * r1 + a;
            values[i + width] = 2 * a - r1 - b;
            r0 = a;
            r1 = b;
        }
        carry[0] = r0;
        carry[1] = r1;
    }
}

class AcmDecoder final : public AudioDecoder {
public:
    AcmDecoder(AudioDecoderReadFunc read, void* userData) : m_bits(read, userData) {}

    bool ReadHeader() {
        if (m_bits.Take(24) != SIGNATURE || m_bits.Take(8) != VERSION) return false;
        m_samplesLeft = m_bits.Take(16);
        m_samplesLeft |= m_bits.Take(16) << 16;
        m_channels = static_cast<int>(m_bits.Take(16));
        m_sampleRate = static_cast<int>(m_bits.Take(16));
        m_levels = m_bits.Take(4);
        m_columns = size_t{1} << m_levels;
        const uint32_t rows = m_bits.Take(12);
        if (rows == 0 || rows * m_columns > MAX_BLOCK_LENGTH) return false;

        m_totalSamples = m_samplesLeft;
        m_block.resize(rows * m_columns);
        m_carry.resize(2 * (m_columns - 1));
        return true;
    }

    int GetChannels() const { return m_channels; }
    int GetSampleRate() const { return m_sampleRate; }
    uint32_t GetTotalSamples() const { return m_totalSamples; }

    size_t Read(std::span<uint8_t> destination) {
        const size_t wanted = destination.size() / sizeof(int16_t);
        size_t written = 0;
        while (written < wanted && (!m_unread.empty() || DecodeBlock())) {
            const size_t count = std::min(wanted - written, m_unread.size());
            for (const uint32_t value : m_unread.first(count)) {
                const auto sample = static_cast<int16_t>(static_cast<int32_t>(value) >> m_levels);
                std::memcpy(&destination[written++ * sizeof sample], &sample, sizeof sample);
            }
            m_unread = m_unread.subspan(count);
        }
        return written * sizeof(int16_t);
    }

private:
    bool DecodeBlock() {
        if (m_samplesLeft == 0) return false;
        const uint32_t power = m_bits.Take(4);
        m_amplitudes.Set(power, m_bits.Take(16));
        for (size_t column = 0; column < m_columns; ++column) {
            if (!UnpackColumn(column)) {
                Log("Damaged block in ACM sound data");
                return false;
            }
        }
        InverseTransform();
        m_unread = std::span(m_block).first(std::min<size_t>(m_samplesLeft, m_block.size()));
        m_samplesLeft -= static_cast<uint32_t>(m_unread.size());
        return true;
    }

    bool UnpackColumn(size_t column) {
        const uint32_t kindNumber = m_bits.Take(KIND_BITS);
        const UnpackKind& kind = KINDS[kindNumber];
        const size_t end = m_block.size();
        size_t i = column;

        switch (kind.packing) {
            case Packing::Invalid: return false;
            case Packing::Silent:
                for (; i < end; i += m_columns) m_block[i] = 0;
                break;
            case Packing::Linear:
                for (const int32_t bias = 1 << (kind.bits - 1); i < end; i += m_columns) {
                    m_block[i] = m_amplitudes(static_cast<int32_t>(m_bits.Take(kind.bits)) - bias);
                }
                break;
            case Packing::Sparse:
            case Packing::Paired:
            case Packing::Grouped:
                while (i < end) {
                    const Code& code = CODES[kindNumber][m_bits.Peek(LONGEST_CODE)];
                    m_bits.Skip(code.bits);
                    for (size_t row = 0; row < code.rows && i < end; ++row, i += m_columns) {
                        m_block[i] = m_amplitudes(code.values[row]);
                    }
                }
                break;
        }
        return true;
    }

    void InverseTransform() {
        uint32_t* carry = m_carry.data();
        for (size_t width = m_columns / 2; width >= 1; carry += 2 * width, width /= 2) {
            FilterPass(m_block, width, carry);
            if (width == m_columns / 2) {  // offsets the rounding down of the final shift
                for (size_t i = 0; i < m_block.size(); i += width) ++m_block[i];
            }
        }
    }

    BitReader m_bits;
    int m_channels = 0;
    int m_sampleRate = 0;
    uint32_t m_totalSamples = 0;
    Amplitudes m_amplitudes;
    uint32_t m_levels = 0;
    size_t m_columns = 1;
    uint32_t m_samplesLeft = 0;  // not yet decoded into a block
    std::vector<uint32_t, DecoderAllocator<uint32_t>> m_block;
    std::vector<uint32_t, DecoderAllocator<uint32_t>> m_carry;
    std::span<const uint32_t> m_unread;  // of the block
};

}  // namespace

AudioDecoder* Create_AudioDecoder(AudioDecoderReadFunc read, void* userData, int* channels, int* sampleRate,
                                  int* totalSamples) {
    AcmDecoder* decoder = NewDecoder<AcmDecoder>(read, userData);
    bool accepted = false;
    try {
        accepted = decoder && decoder->ReadHeader();
    } catch (const std::bad_alloc&) {
    }
    if (!accepted) {
        DeleteDecoder(decoder);
        decoder = nullptr;
    }
    *channels = decoder ? decoder->GetChannels() : 0;
    *sampleRate = decoder ? decoder->GetSampleRate() : 0;
    *totalSamples = decoder ? static_cast<int>(std::min<uint32_t>(decoder->GetTotalSamples(), INT32_MAX)) : 0;
    return decoder;
}

int AudioDecoder_Read(AudioDecoder* decoder, void* destination, int byteCount) {
    if (!decoder || !destination || byteCount <= 0) return 0;
    auto& acm = static_cast<AcmDecoder&>(*decoder);
    return static_cast<int>(acm.Read({static_cast<uint8_t*>(destination), static_cast<size_t>(byteCount)}));
}

void AudioDecoder_Close(AudioDecoder* decoder) { DeleteDecoder(static_cast<AcmDecoder*>(decoder)); }
