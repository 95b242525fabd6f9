#include "engine/render/Gl.h"

namespace engine::gl {

namespace {

// The version line and what else the context's kind of GLSL needs before the shared source: ES has no default
// precision for floats in fragment shaders, and a uniform seen by both stages must agree on it.
const char* Prelude() {
  return epoxy_is_desktop_gl() ? "#version 330 core\n"
                                : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

Result<GLuint> Compile(GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  const char* parts[] = {Prelude(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    return Status::Failure(stage == GL_VERTEX_SHADER ? "cannot compile a vertex shader"
                                                     : "cannot compile a fragment shader", "", log);
  }
  return shader;
}

}  // namespace

Result<Program> Program::Build(const char* vertexSource, const char* fragmentSource) {
  Result<GLuint> vs = Compile(GL_VERTEX_SHADER, vertexSource);
  if (!vs) return vs.GetStatus();
  Result<GLuint> fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  if (!fs) {
    // The vertex shader has no owner object, so it must be deleted by hand on this path.
    glDeleteShader(*vs);
    return fs.GetStatus();
  }
  Program p;
  p.id_ = glCreateProgram();
  glAttachShader(p.id_, *vs);
  glAttachShader(p.id_, *fs);
  glLinkProgram(p.id_);
  // Deleting an attached shader only marks it; GL keeps it until the program is deleted, so the
  // link result is unaffected.
  glDeleteShader(*vs);
  glDeleteShader(*fs);
  GLint ok = 0;
  glGetProgramiv(p.id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p.id_, sizeof log, nullptr, log);
    // Returning destroys `p`, which deletes the program that failed to link.
    return Status::Failure("cannot link a shader program", "", log);
  }
  return p;
}

Program::~Program() {
  // The id is 0 after a move, so only the last holder deletes the program.
  if (id_) glDeleteProgram(id_);
}

}  // namespace engine::gl
