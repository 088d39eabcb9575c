/*
 * Builds a GLSL 1.20 program on first use and keeps its name in a file-wide variable that
 * LayerProgram checks on each call. Build compiles both shaders through Compile, links them and
 * sets the sampler units, with 0 standing for failure at each stage. The caller has to make the
 * program current before SetLayerScales, since glUniform calls act on the program in use. The
 * first call has to come after glewInit, which sets the version flag Build tests.
 */
#include "platform/kit/layer_program.h"

namespace {

// The layers share one set of texture coordinates, each moved by its own unit's texture matrix.
constexpr const char* kVertexShader = R"(#version 120
attribute vec4 colour1;
attribute vec4 colour2;
varying vec4 layerColour0, layerColour1, layerColour2;
void main() {
    gl_Position = ftransform();
    layerColour0 = gl_Color;
    layerColour1 = colour1;
    layerColour2 = colour2;
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_TexCoord[1] = gl_TextureMatrix[1] * gl_MultiTexCoord0;
    gl_TexCoord[2] = gl_TextureMatrix[2] * gl_MultiTexCoord0;
}
)";

// Rounds twice, first the fragment, then its product with alpha: colour 200 with alpha 128 gives
// 200 * 128 / 255 = 100.4, so the layer adds 100.
constexpr const char* kFragmentShader = R"(#version 120
uniform sampler2D layer0, layer1, layer2;
uniform vec3 scales;
uniform int layers;
varying vec4 layerColour0, layerColour1, layerColour2;
// What the colour buffer keeps of a value: eight bits, rounded.
vec4 Bits(vec4 v) {
    return floor(clamp(v, 0.0, 1.0) * 255.0 + 0.5) / 255.0;
}
// The fragment of one layer, then what the blender adds of it (source times source alpha).
vec4 Added(sampler2D layer, vec4 coords, vec4 colour, float scale) {
    vec4 texel = texture2D(layer, coords.st);
    vec4 fragment = Bits(vec4(colour.rgb * texel.rgb * scale, colour.a * texel.a));
    return floor(fragment * fragment.a * 255.0 + 0.5) / 255.0;
}
void main() {
    vec4 sum = Added(layer0, gl_TexCoord[0], layerColour0, scales.x) +
               Added(layer1, gl_TexCoord[1], layerColour1, scales.y);
    if (layers > 2) sum += Added(layer2, gl_TexCoord[2], layerColour2, scales.z);
    gl_FragColor = sum;
}
)";

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    glDeleteShader(shader);
    return 0;
}

GLuint Build() {
    if (!GLEW_VERSION_2_0) return 0;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Attribute locations take effect at link time, so these calls have to precede
        // glLinkProgram.
        glBindAttribLocation(program, LayerColourAttribute(1), "colour1");
        glBindAttribLocation(program, LayerColourAttribute(2), "colour2");
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader still attached is only marked here and goes away with the program.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (!program) return 0;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "layer0"), 0);
    glUniform1i(glGetUniformLocation(program, "layer1"), 1);
    glUniform1i(glGetUniformLocation(program, "layer2"), 2);
    glUseProgram(0);
    return program;
}

GLuint program = 0;
bool failed = false;  // once: the context cannot have it

}  // namespace

// After one failed build, later calls return 0 without compiling again.
GLuint LayerProgram() {
    // A context that does not share the one it was built in knows no such program.
    if (!failed && (!program || !glIsProgram(program))) {
        program = Build();
        failed = program == 0;
    }
    return program;
}

GLuint LayerColourAttribute(int layer) {
    return layer == 1 ? 6 : 7;
}

// The third scale is sent for two layers too; the shader then leaves it unused.
void SetLayerScales(GLuint program, int layers, const float (&scales)[kMaxStackedLayers]) {
    glUniform1i(glGetUniformLocation(program, "layers"), layers);
    glUniform3f(glGetUniformLocation(program, "scales"), scales[0], scales[1], scales[2]);
}
