/*
 * Builds a GL program from vertex and fragment source, giving 0 and a log line with the driver's
 * message when a stage or the link fails. It needs a current GL context. On success the caller
 * owns the program; the shader objects are freed here either way.
 */
#include "engine/render/GlProgram.h"

#include <GLES3/gl3.h>

#include "engine/core/Log.h"

namespace wc {

namespace {
unsigned compile(GLenum type, const std::string& src, const std::string& name) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::error("shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

unsigned GlProgram::link(const std::string& name, const std::string& vertex, const std::string& fragment,
                         std::initializer_list<const char*> attributes) {
    // Both stages are compiled before either is checked, so errors in both are logged in one go.
    GLuint v = compile(GL_VERTEX_SHADER, vertex, name), f = compile(GL_FRAGMENT_SHADER, fragment, name);
    GLuint p = 0;
    if (v && f) {
        p = glCreateProgram();
        glAttachShader(p, v);
        glAttachShader(p, f);
        GLuint loc = 0;
        // Locations follow list order, the first name getting 0. Bindings take effect at linking,
        // so this must come before glLinkProgram.
        for (const char* a : attributes) glBindAttribLocation(p, loc++, a);
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(p, sizeof log, nullptr, log);
            Log::error("shader " + name + ": link failed: " + log);
            glDeleteProgram(p);
            p = 0;
        } else {
            // Attached, a deleted shader lives on with its compiled form: the program needs neither.
            glDetachShader(p, v);
            glDetachShader(p, f);
        }
    }
    // Also frees the stage that compiled when the other did not.
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return p;
}

}  // namespace wc
