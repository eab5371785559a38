#pragma once
#include <string>

#include "engine/core/MathTypes.h"

namespace engine {

// A component lists its fields by name through one of these; the animator, the
// trace's watch entries and the tests all read and write fields this way.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void field(const char* /*name*/, float& /*value*/) {}
  virtual void field(const char* /*name*/, int& /*value*/) {}
  virtual void field(const char* /*name*/, bool& /*value*/) {}
  virtual void field(const char* /*name*/, std::string& /*value*/) {}
  virtual void field(const char* /*name*/, Vec2& /*value*/) {}
  virtual void field(const char* /*name*/, Vec3& /*value*/) {}
  virtual void field(const char* /*name*/, Vec4& /*value*/) {}
};

}  // namespace engine
