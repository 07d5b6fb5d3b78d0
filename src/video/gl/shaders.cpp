#include "video/gl/shaders.h"

#include <string>

#include "foundation/log.h"
#include "res/res_text.h"
#include "video/color.h"
#include "video/gl/opengl.h"
#include "video/gl/shader_sources.h"

namespace {

struct Recipe {
    const char* vertex;
    const char* fragment;
    bool textured = true;
    bool wideEdge = false;
};

// In the order of Program.
constexpr Recipe RECIPES[] = {
    {"vpDraw", "fpDraw", false}, {"vpDraw", "fpDraw"},  {"vpDraw", "fpSEAM"},   {"vpBlit", "fpCatRom"},
    {"vpDraw", "fpTone"},        {"vpDraw", "fpFONT"},  {"vpDraw", "fpSprite"}, {"vpDraw", "fpSELECT", true, true},
    {"vpYUV", "fpYUV"},          {"vpYUV", "fpYUVGRY"},
};
static_assert(std::size(RECIPES) == size_t(Program::Count));

// In the order of the texture units.
constexpr const char* SAMPLERS[] = {"uTexture", "uPlaneU", "uPlaneV", "uPlaneAlpha"};

// A version line must stay the first.
std::string WithPrelude(std::string_view text, const Recipe& recipe) {
    std::string source = "#version 120";
    if (text.starts_with("#version")) {
        source = text.substr(0, text.find('\n'));
        text.remove_prefix(source.size());
    }
    source += recipe.textured ? "\n#define TEXTURED 1" : "\n#define TEXTURED 0";
    source += recipe.wideEdge ? "\n#define WIDE_EDGE 1\n" : "\n#define WIDE_EDGE 0\n";
    return source += text;
}

void Attach(GLuint program, GLenum stage, const char* name, const Recipe& recipe, bool allowSupplied) {
    const CString supplied = allowSupplied ? dimmLoadText(name, RES_GLSL) : CString();
    const std::string source = WithPrelude(supplied.IsEmpty() ? BuiltInShader(name) : supplied.View(), recipe);
    const char* text = source.c_str();

    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char reason[1024] = "";
        glGetShaderInfoLog(shader, sizeof reason, nullptr, reason);
        Log("Shader %s does not compile: %s", name, reason);
    }
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

GLuint Link(const Recipe& recipe, bool allowSupplied) {
    const GLuint program = glCreateProgram();
    Attach(program, GL_VERTEX_SHADER, recipe.vertex, recipe, allowSupplied);
    Attach(program, GL_FRAGMENT_SHADER, recipe.fragment, recipe, allowSupplied);
    glBindAttribLocation(program, ATTRIBUTE_POSITION, "aPosition");
    glBindAttribLocation(program, ATTRIBUTE_TEXCOORD, "aTexCoord");
    glBindAttribLocation(program, ATTRIBUTE_COLOR, "aColor");
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    char reason[1024] = "aPosition is not used";
    if (linked && glGetAttribLocation(program, "aPosition") >= 0) return program;

    if (!linked) glGetProgramInfoLog(program, sizeof reason, nullptr, reason);
    Log("Shaders %s and %s make no program: %s", recipe.vertex, recipe.fragment, reason);
    glDeleteProgram(program);
    return 0;
}

}  // namespace

ShaderSet::Linked ShaderSet::Build(Program program) {
    const Recipe& recipe = RECIPES[size_t(program)];
    Linked linked;
    linked.tried = true;
    linked.name = Link(recipe, true);
    if (linked.name == 0) linked.name = Link(recipe, false);
    if (linked.name == 0) return linked;

    glUseProgram(linked.name);
    GLint unit = 0;
    for (const char* sampler : SAMPLERS) glUniform1i(glGetUniformLocation(linked.name, sampler), unit++);
    linked.texelSizeAt = glGetUniformLocation(linked.name, "uTexelSize");
    linked.toneColorAt = glGetUniformLocation(linked.name, "uToneColor");
    return linked;
}

bool ShaderSet::Use(Program program, CSize textureSize, uint32_t toneColor) {
    Linked& linked = m_programs[size_t(program)];
    if (!linked.tried) linked = Build(program);
    if (linked.name == 0) return false;

    if (m_current != program) glUseProgram(linked.name);
    m_current = program;
    if (linked.texelSizeAt >= 0 && linked.textureSize != textureSize) {
        glUniform2f(linked.texelSizeAt, 1.0f / float(textureSize.cx), 1.0f / float(textureSize.cy));
        linked.textureSize = textureSize;
    }
    if (linked.toneColorAt >= 0 && linked.toneColor != toneColor) {
        glUniform4f(linked.toneColorAt, float(RedOf(toneColor)) / 255, float(GreenOf(toneColor)) / 255,
                    float(BlueOf(toneColor)) / 255, float(AlphaOf(toneColor)) / 255);
        linked.toneColor = toneColor;
    }
    return true;
}

void ShaderSet::Forget() {
    glUseProgram(0);
    for (Linked& linked : m_programs) {
        if (linked.name != 0) glDeleteProgram(linked.name);
        linked = {};
    }
    m_current = Program::Count;
}
