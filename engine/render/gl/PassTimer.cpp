/*
 * Times passes with a pool of timestamp queries: query 0 marks the start of the frame and query i
 * + 1 the end of the i-th marked pass. beginFrame() collects the previous frame's results before
 * the queries are written again. Pass names are kept as pointers until then, so they must live
 * that long.
 */
#include "engine/render/gl/PassTimer.h"

#include <algorithm>

namespace engine::gl {

PassTimer::~PassTimer() {
  if (!queries_.empty()) glDeleteQueries(static_cast<GLsizei>(queries_.size()), queries_.data());
}

void PassTimer::setEnabled(bool on) {
  enabled_ = on;
  marked_.clear();
  totals_.clear();
  framesRead_ = 0;
}

void PassTimer::beginFrame() {
  if (!enabled_) return;
  readBack();
  if (queries_.empty()) {
    queries_.resize(32);
    glGenQueries(static_cast<GLsizei>(queries_.size()), queries_.data());
  }
  glQueryCounter(queries_[0], GL_TIMESTAMP);
}

void PassTimer::mark(const char* pass) {
  // With 32 queries a frame holds 31 marks; further ones are dropped. Before the first
  // beginFrame() the pool is empty and marks are ignored.
  if (!enabled_ || marked_.size() + 1 >= queries_.size()) return;
  marked_.push_back(pass);
  glQueryCounter(queries_[marked_.size()], GL_TIMESTAMP);
}

void PassTimer::readBack() {
  if (marked_.empty()) return;
  GLuint64 previous = 0;
  glGetQueryObjectui64v(queries_[0], GL_QUERY_RESULT, &previous);
  for (size_t i = 0; i < marked_.size(); ++i) {
    GLuint64 stamp = 0;
    glGetQueryObjectui64v(queries_[i + 1], GL_QUERY_RESULT, &stamp);
    // Stamps are unsigned nanoseconds: 5000000 to 7500000 gives 2.5 ms, and a stamp earlier than
    // the previous one gives 0 rather than wrapping.
    const double ms = static_cast<double>(stamp - std::min(stamp, previous)) * 1e-6;
    previous = stamp;
    auto it = std::find_if(totals_.begin(), totals_.end(),
                           [&](const auto& t) { return t.first == marked_[i]; });
    if (it == totals_.end())
      totals_.emplace_back(marked_[i], ms);
    else
      it->second += ms;
  }
  marked_.clear();
  ++framesRead_;
}

}  // namespace engine::gl
