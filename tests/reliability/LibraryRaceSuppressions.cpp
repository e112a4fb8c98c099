// What the thread sanitizer is told to leave alone in this binary, inside
// the standard library, so that every other race still fails it:
//
// - The reference count of an exception_ptr, kept by the uninstrumented
//   libstdc++.so: the sanitizer does not see the atomic decrement that orders
//   one thread's last read of an error with another thread's deletion of it,
//   which happens whenever a failed operation is completed on one thread and
//   its waiter resumes on another. Without this line the seeded
//   interleavings report it under both compilers (GCC: 22 reports in the
//   default 2000 seeds; Clang: 9 in 10000): one thread copies the error out
//   (HResultError::From) while the thread that drops the last reference
//   destroys it inside _M_release. Only that frame is named, so a race
//   anywhere else in an error's life still fails.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUORVEL_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define QUORVEL_THREAD_SANITIZER 1
#endif

#ifdef QUORVEL_THREAD_SANITIZER
extern "C" const char* __tsan_default_suppressions() {
  return "race:std::__exception_ptr::exception_ptr::_M_release\n";
}
#endif
