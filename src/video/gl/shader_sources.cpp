#include "video/gl/shader_sources.h"

#include <utility>

// These must also run on software renderers, where every fetch and both sides of every branch are paid for.
namespace {

constexpr std::string_view VERTEX = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    vTexCoord = aTexCoord;
    vColor = aColor;
    gl_Position = vec4(aPosition, 0.0, 1.0);
})";

constexpr std::string_view PLAIN = R"(
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
#if TEXTURED
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColor;
#else
    gl_FragColor = vColor;
#endif
})";

constexpr std::string_view TONE = R"(
uniform sampler2D uTexture;
uniform vec4 uToneColor;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    vec4 color = texture2D(uTexture, vTexCoord) * vColor;
    gl_FragColor = vec4(dot(color.rgb, vec3(77.0, 154.0, 25.0) / 256.0) * uToneColor.rgb, color.a);
})";

constexpr std::string_view FONT = R"(
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    gl_FragColor = vec4(vColor.rgb, vColor.a * texture2D(uTexture, vTexCoord).r);
})";

// Shadows are half transparent, and stay below the threshold so that they get no edge.
constexpr std::string_view OUTLINE = R"(
uniform sampler2D uTexture;
uniform vec2 uTexelSize;
uniform vec4 uToneColor;
varying vec2 vTexCoord;
varying vec4 vColor;
float Alpha(float x, float y) { return texture2D(uTexture, vTexCoord + vec2(x, y) * uTexelSize).a; }
void main() {
    vec4 color = texture2D(uTexture, vTexCoord) * vColor;
    // A tint left to the drawing is rounded as a painted one is, before an edge is mixed in.
    color.rgb = floor(color.rgb * 255.0 + 0.5) / 255.0;
    float near = max(max(Alpha(-1.0, 0.0), Alpha(1.0, 0.0)), max(Alpha(0.0, -1.0), Alpha(0.0, 1.0)));
#if WIDE_EDGE
    near = max(near, max(max(Alpha(-2.0, 0.0), Alpha(2.0, 0.0)), max(Alpha(0.0, -2.0), Alpha(0.0, 2.0))));
#endif
    float edge = clamp(near * 2.5 - 1.5, 0.0, 1.0) * uToneColor.a * (1.0 - color.a);
    float alpha = color.a + edge;
    gl_FragColor = vec4((color.rgb * color.a + uToneColor.rgb * edge) / max(alpha, 0.001), alpha);
})";

// Catmull-Rom in five fetches: the two middle weights share a linear fetch, and the corners weigh next to nothing.
constexpr std::string_view CATMULL_ROM = R"(
uniform sampler2D uTexture;
uniform vec2 uTexelSize;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    vec2 at = vTexCoord / uTexelSize;
    vec2 center = floor(at - 0.5) + 0.5;
    vec2 f = at - center;
    vec2 before = f * (-0.5 + f * (1.0 - 0.5 * f));
    vec2 after = f * f * (-0.5 + 0.5 * f);
    vec2 middle = 1.0 - before - after;
    vec2 low = (center - 1.0) * uTexelSize;
    vec2 high = (center + 2.0) * uTexelSize;
    vec2 mid = (center + f * (0.5 + f * (2.0 - 1.5 * f)) / middle) * uTexelSize;
    vec4 weights = vec4(before.x * middle.y, after.x * middle.y, middle.x * before.y, middle.x * after.y);
    vec4 sum = texture2D(uTexture, mid) * (middle.x * middle.y)
             + texture2D(uTexture, vec2(low.x, mid.y)) * weights.x
             + texture2D(uTexture, vec2(high.x, mid.y)) * weights.y
             + texture2D(uTexture, vec2(mid.x, low.y)) * weights.z
             + texture2D(uTexture, vec2(mid.x, high.y)) * weights.w;
    gl_FragColor = sum / (middle.x * middle.y + dot(weights, vec4(1.0))) * vColor;
})";

constexpr std::string_view YUV = R"(
uniform sampler2D uTexture;
uniform sampler2D uPlaneU;
uniform sampler2D uPlaneV;
uniform sampler2D uPlaneAlpha;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    float y = 1.1644 * (texture2D(uTexture, vTexCoord).r - 16.0 / 255.0);
    float u = texture2D(uPlaneU, vTexCoord).r - 128.0 / 255.0;
    float v = texture2D(uPlaneV, vTexCoord).r - 128.0 / 255.0;
    vec3 rgb = vec3(y + 1.596 * v, y - 0.3918 * u - 0.813 * v, y + 2.0172 * u);
    gl_FragColor = vec4(clamp(rgb, 0.0, 1.0), texture2D(uPlaneAlpha, vTexCoord).r) * vColor;
})";

constexpr std::string_view YUV_GREY = R"(
uniform sampler2D uTexture;
uniform sampler2D uPlaneAlpha;
uniform vec4 uToneColor;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    float y = clamp(1.1644 * (texture2D(uTexture, vTexCoord).r - 16.0 / 255.0), 0.0, 1.0);
    gl_FragColor = vec4(y * uToneColor.rgb, texture2D(uPlaneAlpha, vTexCoord).r) * vColor;
})";

constexpr std::pair<std::string_view, std::string_view> SHADERS[] = {
    {"vpDraw", VERTEX},    {"vpYUV", VERTEX},     {"vpBlit", VERTEX}, {"fpDraw", PLAIN},
    {"fpSEAM", PLAIN},     {"fpTone", TONE},      {"fpFONT", FONT},   {"fpCatRom", CATMULL_ROM},
    {"fpSprite", OUTLINE}, {"fpSELECT", OUTLINE}, {"fpYUV", YUV},     {"fpYUVGRY", YUV_GREY},
};

}  // namespace

std::string_view BuiltInShader(std::string_view name) {
    for (const auto& [known, text] : SHADERS) {
        if (known == name) return text;
    }
    return {};
}
