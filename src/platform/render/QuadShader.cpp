#include "platform/render/QuadShader.h"

#include "platform/render/QuadBatch.h"

#include <GL/glcorearb.h>
#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

namespace {
// GLES 3.0 would take "#version 300 es" and default precisions instead of this first line.
const char* kHeader = "#version 330 core\n";

const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aRect;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aExtra;
layout(location = 6) in float aPage;
layout(location = 7) in int aMode;
out vec2 vLocal;
out vec2 vUv;
flat out vec4 vRect;
flat out vec4 vColor;
flat out vec4 vExtra;
flat out float vPage;
flat out int vMode;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vRect = aRect;
    vColor = aColor;
    vExtra = aExtra;
    vPage = aPage;
    vMode = aMode;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";

const char* kFragment = R"(
uniform sampler2DArray uImages;
uniform sampler2DArray uText;
in vec2 vLocal;
in vec2 vUv;
flat in vec4 vRect;
flat in vec4 vColor;
flat in vec4 vExtra;
flat in float vPage;
flat in int vMode;
out vec4 fragColor;

const int kImage = 1;
const int kText = 2;
const int kSphere = 4;
const int kRounded = 8;
const int kRadial = 16;
const float kPi = 3.14159265;
// Light from the upper left, in front of the table (the viewer looks along +z).
const vec3 kLight = vec3(-0.42, 0.55, -0.72);

vec3 rotateBack(vec4 q, vec3 v) {
    vec3 u = -q.xyz;
    return 2.0 * dot(u, v) * u + (q.w * q.w - dot(u, u)) * v + 2.0 * q.w * cross(u, v);
}

// `at` is 0..1 across the picture; sampling stays half a texel clear of its edge.
vec4 atlasSample(sampler2DArray atlas, vec2 at, vec2 dx, vec2 dy) {
    vec2 inset = 0.5 / vec2(textureSize(atlas, 0).xy);
    vec2 p = vRect.xy + clamp(at * vRect.zw, inset, vRect.zw - inset);
    return textureGrad(atlas, vec3(p, vPage), dx * vRect.zw, dy * vRect.zw);
}

void main() {
    vec2 uv = vUv;
    vec2 dx = dFdx(vUv);
    vec2 dy = dFdy(vUv);
    float cover = 1.0;
    vec3 normal = vec3(0.0, 0.0, -1.0);
    bool sphere = (vMode & kSphere) != 0;
    if (sphere) {
        float r = length(vLocal);
        cover = clamp((1.0 - r) / max(fwidth(r), 1e-4) + 0.5, 0.0, 1.0);
        vec2 q = vLocal / max(r, 1.0);
        normal = vec3(q, -sqrt(max(0.0, 1.0 - dot(q, q))));
        vec3 d = rotateBack(vExtra, normal);
        // Longitude 0.5 faces the viewer. Of two copies with their seams on opposite sides,
        // take the one that is smooth here so the seam never picks a tiny mip level.
        float lonA = atan(d.x, -d.z) / (2.0 * kPi) + 0.5;
        float lonB = fract(lonA + 0.5) - 0.5;
        float lat = acos(clamp(d.y, -1.0, 1.0)) / kPi;
        vec2 gA = vec2(dFdx(lonA), dFdy(lonA));
        vec2 gB = vec2(dFdx(lonB), dFdy(lonB));
        bool useA = dot(gA, gA) <= dot(gB, gB);
        vec2 g = useA ? gA : gB;
        uv += vec2(useA ? lonA : lonB, lat);
        dx = vec2(g.x, dFdx(lat));
        dy = vec2(g.y, dFdy(lat));
    }
    vec4 base = vec4(1.0);
    if ((vMode & kImage) != 0) base = atlasSample(uImages, fract(uv), dx, dy);
    if ((vMode & kText) != 0) base = atlasSample(uText, clamp(uv, 0.0, 1.0), dx, dy);
    if ((vMode & kRounded) != 0) {
        float radius = min(vExtra.z, min(vExtra.x, vExtra.y));
        vec2 q = abs(vLocal) - (vExtra.xy - vec2(radius));
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        cover *= clamp(0.5 - dist, 0.0, 1.0);
    }
    if ((vMode & kRadial) != 0 && fract(atan(vLocal.x, -vLocal.y) / (2.0 * kPi)) > vExtra.w)
        discard;
    vec4 color = base * vec4(vColor.rgb, 1.0);
    if (sphere) {
        vec3 light = normalize(kLight);
        float diffuse = max(dot(normal, light), 0.0);
        float spec = pow(max(dot(normal, normalize(light + vec3(0.0, 0.0, -1.0))), 0.0), 60.0);
        color.rgb = color.rgb * (0.28 + 0.82 * diffuse) + vec3(0.65 * spec) * color.a;
    }
    fragColor = color * (vColor.a * cover);
}
)";

GLuint compile(GLenum kind, const char* body, std::string& error) {
    const GLuint s = glCreateShader(kind);
    const char* parts[] = {kHeader, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

void attribute(GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offset));
}
} // namespace

QuadShader::QuadShader() {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertex, error_);
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragment, error_) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error_ = std::string("shader program: ") + log;
        glDeleteProgram(p);
        return;
    }
    program_ = p;
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "uImages"), 0);
    glUniform1i(glGetUniformLocation(p, "uText"), 1);

    GLuint vao = 0, buffers[2] = {0, 0};
    glGenVertexArrays(1, &vao);
    glGenBuffers(2, buffers);
    vao_ = vao;
    vbo_ = buffers[0];
    ibo_ = buffers[1];
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    attribute(0, 2, offsetof(QuadVertex, pos));
    attribute(1, 2, offsetof(QuadVertex, local));
    attribute(2, 2, offsetof(QuadVertex, uv));
    attribute(3, 4, offsetof(QuadVertex, rect));
    attribute(4, 4, offsetof(QuadVertex, color));
    attribute(5, 4, offsetof(QuadVertex, extra));
    attribute(6, 1, offsetof(QuadVertex, page));
    glEnableVertexAttribArray(7);
    glVertexAttribIPointer(7, 1, GL_INT, sizeof(QuadVertex),
                           reinterpret_cast<const void*>(offsetof(QuadVertex, mode)));
    glBindVertexArray(0);
}

QuadShader::~QuadShader() {
    if (!program_) return;
    GLuint vao = vao_, buffers[2] = {vbo_, ibo_};
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(2, buffers);
    glDeleteProgram(program_);
}

int QuadShader::draw(const QuadBatch& batch) {
    if (!program_ || batch.empty()) return 0;
    glUseProgram(program_);
    glBindVertexArray(vao_);
    if (batch.quads() > indexQuads_) {
        indexQuads_ = std::max(batch.quads(), indexQuads_ * 2);
        std::vector<GLuint> idx;
        idx.reserve(indexQuads_ * 6);
        for (GLuint q = 0; q < indexQuads_; ++q)
            for (GLuint i : {0u, 1u, 2u, 0u, 2u, 3u})
                idx.push_back(q * 4 + i);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLuint)), idx.data(),
                     GL_STATIC_DRAW);
    }
    const auto& v = batch.vertices();
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(QuadVertex)), v.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(batch.quads() * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return 1;
}

} // namespace eng
