// Packs samples as ACM: splits them into sub-bands, rounds those, and packs each column of each block in whichever way
// is shortest. It shares nothing with the engine's decoder, so that each is a check on the other.
#include <algorithm>
#include <bit>
#include <cmath>

#include "writers/sound_writers.h"

namespace {

class BitWriter {
public:
    void operator()(uint32_t value, int count) {
        m_pending |= (value & ((uint64_t{1} << count) - 1)) << m_count;
        for (m_count += count; m_count >= 8; m_count -= 8, m_pending >>= 8) {
            m_bytes.push_back(static_cast<uint8_t>(m_pending));
        }
    }

    Bytes Take() {
        (*this)(0, 7);
        return std::move(m_bytes);
    }

private:
    Bytes m_bytes;
    uint64_t m_pending = 0;
    int m_count = 0;
};

struct BitCounter {
    int bits = 0;
    void operator()(uint32_t, int count) { bits += count; }
};

// ---- Sub-bands

// Divides by 1/z + 6 + z, z being a delay of one. That is stable only as one filter forwards and one backwards.
void Deconvolve(std::vector<double>& values) {
    const double pole = 3 - std::sqrt(8.0);
    for (size_t i = 1; i < values.size(); ++i) values[i] -= pole * values[i - 1];
    for (size_t i = values.size() - 1; i > 0; --i) values[i - 1] -= pole * values[i];
    for (double& value : values) value *= pole;
}

// From each column's low band A and high band B, the decoder makes the even rows E = (1 + z)A + 2zB and the odd rows
// O = 2A - (1 + z)B. This solves for A and B.
void UndoFilterPass(std::vector<double>& values, size_t width) {
    const size_t pairs = values.size() / (2 * width);
    std::vector<double> low(pairs + 1), high(pairs + 1);
    for (size_t column = 0; column < width; ++column) {
        double lastEven = 0, lastOdd = 0;
        for (size_t pair = 0, i = column; pair <= pairs; ++pair, i += 2 * width) {
            const double even = pair < pairs ? values[i] : 0;
            const double odd = pair < pairs ? values[i + width] : 0;
            low[pair] = even + lastEven + 2 * lastOdd;
            high[pair] = 2 * even - odd - lastOdd;
            lastEven = even;
            lastOdd = odd;
        }
        Deconvolve(low);
        Deconvolve(high);
        for (size_t pair = 0, i = column; pair < pairs; ++pair, i += 2 * width) {
            values[i] = low[pair + 1];
            values[i + width] = high[pair + 1];
        }
    }
}

// Whole blocks of them.
std::vector<double> SubBands(const Recording& recording, const AcmPacking& packing) {
    const size_t columns = size_t{1} << packing.levels;
    const size_t blockLength = columns * packing.rows;
    const size_t count = recording.samples.size();

    // Past its end the recording is mirrored: a sudden silence there would ring back into it.
    std::vector<double> values((count + blockLength - 1) / blockLength * blockLength + (count ? 8 * columns : 0));
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t from = i < count ? i : count - 1 - (i - count) % count;
        values[i] = recording.samples[from] * static_cast<double>(columns);
    }
    for (size_t width = 1; width < columns; width *= 2) UndoFilterPass(values, width);
    return values;
}

// ---- Columns

struct SmallKind {
    uint32_t number;
    int peak;
    bool zeroPairs = false;
    int group = 0;  // values in one code of `groupBits`
    int groupBits = 0;
};

constexpr SmallKind SMALL_KINDS[] = {
    {17, 1, true}, {18, 1}, {19, 1, false, 3, 5}, {20, 2, true}, {21, 2}, {22, 2, false, 3, 7}, {23, 3, true}, {24, 3},
    {26, 4, true}, {27, 4}, {29, 5, false, 2, 7},
};

void PutNonZero(auto& out, int value, int peak) {
    if (peak != 3) return out(value < 0 ? value + peak : value + peak - 1, std::bit_width(unsigned(peak)));
    const bool large = std::abs(value) > 1;
    out(large, 1);
    large ? out(value < 0 ? value + 3 : value, 2) : out(value > 0, 1);
}

void PutSmall(auto& out, std::span<const int> column, const SmallKind& kind) {
    const auto at = [&](size_t row) { return row < column.size() ? column[row] : 0; };
    for (size_t row = 0; row < column.size();) {
        if (kind.group > 0) {
            uint32_t number = 0;
            for (int i = kind.group - 1; i >= 0; --i) number = number * (2 * kind.peak + 1) + at(row + i) + kind.peak;
            out(number, kind.groupBits);
            row += kind.group;
        } else if (kind.zeroPairs && at(row) == 0 && at(row + 1) == 0) {
            out(0, 1);
            row += 2;
        } else {
            if (kind.zeroPairs) out(1, 1);
            out(at(row) != 0, 1);
            if (at(row) != 0) PutNonZero(out, at(row), kind.peak);
            ++row;
        }
    }
}

// The least p with -2^p <= value < 2^p for all of them.
int PowerOf(std::span<const int> values) {
    unsigned used = 0;
    for (const int value : values) used |= static_cast<unsigned>(value < 0 ? ~value : value);
    return static_cast<int>(std::bit_width(used));
}

void PutColumn(BitWriter& out, std::span<const int> column) {
    constexpr int KIND_BITS = 5;
    const auto [least, most] = std::minmax_element(column.begin(), column.end());
    const int peak = std::max(-*least, *most);
    if (peak == 0) return out(0, KIND_BITS);

    const int linearBits = std::max(PowerOf(column) + 1, 3);
    int shortest = linearBits * static_cast<int>(column.size());
    const SmallKind* best = nullptr;
    for (const SmallKind& kind : SMALL_KINDS) {
        if (kind.peak < peak) continue;
        BitCounter counter;
        PutSmall(counter, column, kind);
        if (counter.bits < shortest) std::tie(shortest, best) = std::pair(counter.bits, &kind);
    }

    out(best ? best->number : linearBits, KIND_BITS);
    if (best) return PutSmall(out, column, *best);
    for (const int value : column) out(value + (1 << (linearBits - 1)), linearBits);
}

}  // namespace

Bytes WriteAcm(const Recording& recording, const AcmPacking& packing) {
    constexpr uint32_t SIGNATURE_AND_VERSION = 0x01032897;
    BitWriter out;
    out(SIGNATURE_AND_VERSION, 32);
    out(static_cast<uint32_t>(recording.samples.size()), 32);
    out(recording.channels, 16);
    out(recording.samplesPerSecond, 16);
    out(packing.levels, 4);
    out(packing.rows, 12);

    const std::vector<double> bands = SubBands(recording, packing);
    const size_t columns = size_t{1} << packing.levels;
    const size_t rows = packing.rows;
    std::vector<int> block(columns * rows);  // column by column
    for (size_t start = 0; start < recording.samples.size(); start += block.size()) {
        for (size_t i = 0; i < block.size(); ++i) {
            const auto rounded = static_cast<int>(std::lround(bands[start + i] / packing.step));
            block[i % columns * rows + i / columns] =
                std::clamp(rounded, INT16_MIN / packing.step, INT16_MAX / packing.step);
        }
        out(PowerOf(block), 4);
        out(packing.step, 16);
        for (size_t column = 0; column < columns; ++column) {
            PutColumn(out, std::span(block).subspan(column * rows, rows));
        }
    }
    return out.Take();
}
