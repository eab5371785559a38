#pragma once
// The test binary counts every allocation through operator new, per thread, so that
// a test can hold a path to allocating nothing once it is warmed up.
namespace testing_support {

long allocationsOnThisThread();

template <class Fn>
long allocationsDuring(Fn&& fn) {
  const long before = allocationsOnThisThread();
  fn();
  return allocationsOnThisThread() - before;
}

}  // namespace testing_support
