// The shader programs. A GLSL resource of a shader's name is used in place of the engine's own text; docs/formats.md
// describes what it is given.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/geometry.h"

enum class Program : uint8_t { Solid, Plain, Tile, Photo, Tone, Font, Outline, Highlight, Yuv, YuvGrey, Count };

enum VertexAttribute { ATTRIBUTE_POSITION, ATTRIBUTE_TEXCOORD, ATTRIBUTE_COLOR };

class ShaderSet {
public:
    ShaderSet() = default;
    ~ShaderSet() { Forget(); }
    ShaderSet(const ShaderSet&) = delete;
    ShaderSet& operator=(const ShaderSet&) = delete;

    // Builds the program when it is first wanted. False when not even the engine's own text compiles.
    bool Use(Program program, CSize textureSize, uint32_t toneColor);
    void Forget();

private:
    struct Linked {
        bool tried = false;
        uint32_t name = 0;
        int texelSizeAt = -1;
        int toneColorAt = -1;
        CSize textureSize;
        uint32_t toneColor = 0;
    };

    static Linked Build(Program program);

    std::array<Linked, size_t(Program::Count)> m_programs;
    Program m_current = Program::Count;
};
