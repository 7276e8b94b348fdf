#pragma once

// Clang's thread-safety analysis: which lock guards a field, and which
// functions need it held or must not hold it. A Clang build with
// -Wthread-safety checks them; other compilers see nothing.
#if defined(__clang__)
#define QUARRY_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define QUARRY_THREAD_ANNOTATION(x)
#endif

#define QUARRY_CAPABILITY(name) QUARRY_THREAD_ANNOTATION(capability(name))
#define QUARRY_SCOPED_CAPABILITY QUARRY_THREAD_ANNOTATION(scoped_lockable)
#define QUARRY_GUARDED_BY(lock) QUARRY_THREAD_ANNOTATION(guarded_by(lock))
#define QUARRY_REQUIRES(...) QUARRY_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define QUARRY_ACQUIRE(...) QUARRY_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define QUARRY_RELEASE(...) QUARRY_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define QUARRY_EXCLUDES(...) QUARRY_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
