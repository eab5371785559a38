#pragma once
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/core/MathTypes.h"

namespace engine::gl {

// A linked GL program with its uniform locations cached by name.
class GlShader {
 public:
  // Compiles and links; a failure throws RenderFault naming the program, the
  // stage and the driver's message.
  GlShader(std::string name, const char* vertexSource, const char* fragmentSource);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  const std::string& name() const { return name_; }
  void use() const;
  GLint location(const char* uniform);

  void set(const char* uniform, int v) { glUniform1i(location(uniform), v); }
  void set(const char* uniform, float v) { glUniform1f(location(uniform), v); }
  void set(const char* uniform, const Vec2& v) { glUniform2fv(location(uniform), 1, &v[0]); }
  void set(const char* uniform, const Vec3& v) { glUniform3fv(location(uniform), 1, &v[0]); }
  void set(const char* uniform, const Vec4& v) { glUniform4fv(location(uniform), 1, &v[0]); }
  void set(const char* uniform, const Mat4& m) {
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, &m[0][0]);
  }

 private:
  std::string name_;
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::gl
