/*
 * Uploads all of the frame's 2D vertices in one go, then draws them command by command, blended
 * over what the surface already holds. The GL objects sit in one file-wide struct that ready()
 * fills on first use and again for a new context. Because the pass ignores depth, it has to come
 * after the scene.
 */
#include "engine/render/OverlayPass.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>

#include "engine/render/Batch2D.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Gpu.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Texture.h"

namespace wc {

namespace {
// Maps pixels to clip space: on a screen 1280 wide, x = 320 gives 320 / 1280 * 2 - 1 = -0.5.
// Nothing flips y, so pixel row 0 is at the bottom.
const char* kVS = R"(#version 300 es
in vec2 aPos; in vec2 aUV; in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV; out vec4 vColor;
void main() {
    vUV = aUV; vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";
const char* kFS = R"(#version 300 es
precision mediump float;
in vec2 vUV; in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUV) * vColor; })";

struct Gl {
    unsigned program = 0, vao = 0, vbo = 0;
    int screen = -1, tex = -1;
    int generation = 0;
} gl;

// Names from an earlier context are dropped without deleting them, as they mean nothing in the new
// one. After a failed link program stays 0, so the next call tries again.
bool ready() {
    if (gl.program && gl.generation == Gpu::generation()) return true;
    gl = {};
    gl.generation = Gpu::generation();
    GLuint p = GlProgram::link("2D batch", kVS, kFS, {"aPos", "aUV", "aColor"});
    if (!p) return false;
    gl.program = p;
    gl.screen = glGetUniformLocation(p, "uScreen");
    gl.tex = glGetUniformLocation(p, "uTex");
    GLuint vao, vbo;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    gl.vao = vao;
    gl.vbo = vbo;
    glBindVertexArray(vao);
    // The attribute pointers below record whichever buffer is bound now, so this bind must precede
    // them.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex2D, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex2D, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex2D, color));
    return true;
}
}  // namespace

int OverlayPass::draw(const RenderSurface& surface) {
    // Testing for commands first means a frame without any does not link the program.
    if (Batch2D::commands().empty() || !ready()) return 0;
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer());
    glViewport(0, 0, surface.width(), surface.height());
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(gl.program);
    glUniform2f(gl.screen, float(surface.width()), float(surface.height()));
    glUniform1i(gl.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gl.vao);
    // A vertex array does not store this binding, and glBufferData writes to it.
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    const auto& verts = Batch2D::vertices();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex2D)), verts.data(), GL_STREAM_DRAW);
    int calls = 0;
    for (const Batch2DCommand& c : Batch2D::sortedCommands()) {
        if (c.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(int(std::floor(c.clip->x)), int(std::floor(c.clip->y)), int(std::ceil(c.clip->w)), int(std::ceil(c.clip->h)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, c.texture->glTexture());
        glDrawArrays(GL_TRIANGLES, c.firstVertex, c.vertexCount);
        ++calls;
    }
    // Scissor and depth mask also limit glClear, so leaving them set would spoil the next frame's
    // clears.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    return calls;
}

}  // namespace wc
