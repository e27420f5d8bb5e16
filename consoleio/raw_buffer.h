// Memory taken from the C allocator, which says "no" with a null pointer.
//
// The console takes its buffers and streams this way rather than with new:
// even new (std::nothrow) throws std::bad_alloc inside and catches it, and
// with memory run out the throw itself can find no room and ends the
// process.
#ifndef CONSOLEIO_RAW_BUFFER_H_
#define CONSOLEIO_RAW_BUFFER_H_

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace consoleio {

struct FreeMemory {
  void operator()(void* memory) const { std::free(memory); }
};

using RawBuffer = std::unique_ptr<char[], FreeMemory>;

// `size` bytes, or null when there is no memory for them.
inline RawBuffer AllocateBuffer(std::size_t size) {
  return RawBuffer(static_cast<char*>(std::malloc(size)));
}

// A base for the classes the console allocates with `new (std::nothrow)`:
// their memory comes from the C allocator, so that running out gives null
// and never a throw.
struct RawAllocated {
  static void* operator new(std::size_t size,
                            const std::nothrow_t& /*tag*/) noexcept {
    return std::malloc(size);
  }
  static void operator delete(void* memory) noexcept { std::free(memory); }
};

}  // namespace consoleio

#endif  // CONSOLEIO_RAW_BUFFER_H_
