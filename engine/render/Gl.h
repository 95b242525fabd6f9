#pragma once
// Small owners of OpenGL objects. Every call requires the display's context to be current.
#include <epoxy/gl.h>

#include <utility>

#include "engine/core/Status.h"

namespace engine::gl {

// A linked shader program, or none.
class Program {
 public:
  Program() = default;
  // Compiles and links sources in the GLSL that desktop GL 3.3 and GL ES 3.0 share, without a version line: each
  // gets the current context's.
  static Result<Program> Build(const char* vertexSource, const char* fragmentSource);
  ~Program();
  Program(Program&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  Program& operator=(Program&& o) noexcept {
    std::swap(id_, o.id_);
    return *this;
  }

  explicit operator bool() const { return id_ != 0; }
  GLuint Id() const { return id_; }
  // -1 when the uniform does not exist or was optimised away.
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

// Owner of one GL name created by `Create` and released by `Release`.
template <void (*Create)(GLsizei, GLuint*), void (*Release)(GLsizei, const GLuint*)>
class Name {
 public:
  Name() = default;
  ~Name() { Reset(); }
  Name(Name&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
  Name& operator=(Name&& o) noexcept {
    std::swap(id_, o.id_);
    return *this;
  }
  // Creates the name on first use.
  GLuint Get() {
    if (!id_) Create(1, &id_);
    return id_;
  }
  // 0 until first used.
  GLuint Id() const { return id_; }
  void Reset() {
    if (id_) Release(1, &id_);
    id_ = 0;
  }

 private:
  GLuint id_ = 0;
};

namespace detail {
inline void GenBuffers(GLsizei n, GLuint* ids) { glGenBuffers(n, ids); }
inline void DeleteBuffers(GLsizei n, const GLuint* ids) { glDeleteBuffers(n, ids); }
inline void GenVertexArrays(GLsizei n, GLuint* ids) { glGenVertexArrays(n, ids); }
inline void DeleteVertexArrays(GLsizei n, const GLuint* ids) { glDeleteVertexArrays(n, ids); }
inline void GenTextures(GLsizei n, GLuint* ids) { glGenTextures(n, ids); }
inline void DeleteTextures(GLsizei n, const GLuint* ids) { glDeleteTextures(n, ids); }
}  // namespace detail

using Buffer = Name<detail::GenBuffers, detail::DeleteBuffers>;
using VertexArray = Name<detail::GenVertexArrays, detail::DeleteVertexArrays>;
using Texture = Name<detail::GenTextures, detail::DeleteTextures>;

}  // namespace engine::gl
