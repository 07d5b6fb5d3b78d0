// What the typed messages' payloads are made of, beyond plain numbers: texts after their length, and the one way a
// payload is read from a packet and sent.
#pragma once

#include <algorithm>
#include <limits>
#include <type_traits>

#include "foundation/bytes.h"
#include "foundation/string.h"
#include "net/transport/network.h"
#include "res/res_ref.h"

// A text after its length, without a terminator. A text longer than its length field can count is cut to fit; a
// resource name takes at most its eight characters.
template <class Length, class Text>
struct CountedText {
    Text& text;

    static void Fields(auto& io, auto& self) {
        if constexpr (std::remove_reference_t<decltype(io)>::READING) {
            const auto length = io.template Read<Length>();
            if constexpr (std::is_signed_v<Length>) {
                if (length < 0) return io.Fail();
            }
            self.text = Text(io.ReadText(static_cast<uint64_t>(length)));
        } else {
            const std::string_view view = self.text.View();
            const size_t kept = std::min<size_t>(view.size(), std::numeric_limits<Length>::max());
            io(static_cast<Length>(kept));
            io.WriteText(view.substr(0, kept));
        }
    }
};

template <class Length, class Text>
CountedText<Length, Text> Counted(Text& text) {
    return {text};
}

// A payload, after the packet's three header bytes. False when the packet is too short for it.
template <class Payload>
bool ReadPayload(ByteSpan packet, Payload& payload) {
    ByteReader reader(packet);
    reader.Skip(CNetwork::SPEC_MSG_HEADER_LENGTH);
    Payload::Fields(reader, payload);
    return reader.Ok();
}

template <class Payload>
Bytes WritePayload(const Payload& payload) {
    ByteWriter writer;
    Payload::Fields(writer, payload);
    return writer.Take();
}

// Set while a change that came from the network is applied, and cleared on every way out.
class ApplyingScope {
public:
    explicit ApplyingScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~ApplyingScope() { m_flag = false; }
    ApplyingScope(const ApplyingScope&) = delete;
    ApplyingScope& operator=(const ApplyingScope&) = delete;

private:
    bool& m_flag;
};
