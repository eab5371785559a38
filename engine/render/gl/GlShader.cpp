/*
 * Builds a GL program from vertex and fragment source and looks up its uniforms. The constructor
 * compiles both stages and links them; if a step fails it releases the GL objects made so far and
 * throws the driver's log. Call use() before setting uniforms, since glUniform acts on the current
 * program.
 */
#include "engine/render/gl/GlShader.h"

#include <vector>

#include "engine/render/RenderFault.h"

namespace engine::gl {
namespace {

// Trims line ends and NULs from the end, then joins all remaining lines with spaces: two lines "a"
// and "b" become "a b".
std::string firstLines(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '\0'))
    text.pop_back();
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text.empty() ? "no message from the driver" : text;
}

GLuint compile(const std::string& program, GLenum stage, const char* source) {
  const GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing NUL; an empty log still gets one byte, which
    // firstLines() trims away.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(s, length, nullptr, log.data());
    glDeleteShader(s);
    throw RenderFault("shader '" + program + "' (" +
                      (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                      ") failed to compile: " + firstLines(log));
  }
  return s;
}

}  // namespace

GlShader::GlShader(std::string name, const char* vertexSource, const char* fragmentSource)
    : name_(std::move(name)) {
  const GLuint vs = compile(name_, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    // The destructor does not run when the constructor throws, so the vertex shader must be
    // released here.
    glDeleteShader(vs);
    throw;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Still attached, the shaders are only marked for deletion and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    glDeleteProgram(program_);
    program_ = 0;
    throw RenderFault("shader '" + name_ + "' failed to link: " + firstLines(log));
  }
}

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

void GlShader::use() const {
  glUseProgram(program_);
}

GLint GlShader::location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const GLint loc = glGetUniformLocation(program_, uniform);
  // A name the program does not use is cached as -1, which glUniform ignores.
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace engine::gl
