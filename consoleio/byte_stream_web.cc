// The standard streams in a web page. The page keeps a terminal's line
// discipline and hands over a line once the user has ended it; a read waits
// for that without blocking the page, the program's stack being set aside
// (Asyncify) until the line comes. Standard output and standard error both go
// to the page's terminal at once: it is a terminal, so every flush is seen
// before the next read.
//
// The page provides, on the module object:
//   readInput(capacity)  a Promise of at most `capacity` bytes (a
//                        Uint8Array), empty at the end of input;
//   writeOutput(bytes)   shows the bytes (a Uint8Array it may keep).
#include <emscripten.h>

#include <new>

#include "consoleio/byte_stream.h"
#include "consoleio/raw_buffer.h"

namespace consoleio {

namespace {

// clang-format off
EM_ASYNC_JS(int, ReadTypedBytes, (char* buffer, int capacity), {
  const bytes = await Module.readInput(capacity);
  HEAPU8.set(bytes.subarray(0, capacity), buffer);
  return Math.min(bytes.length, capacity);
});

EM_JS(void, ShowBytes, (const char* data, int size), {
  Module.writeOutput(HEAPU8.slice(data, data + size));
});
// clang-format on

// A page has no error numbers to give: its input never refuses.
class PageSource : public ByteSource, public RawAllocated {
 public:
  Transfer Read(char* buffer, std::size_t capacity) override {
    const int limit = capacity > 1 << 20 ? 1 << 20 : static_cast<int>(capacity);
    return Transfer{static_cast<std::size_t>(ReadTypedBytes(buffer, limit)), 0};
  }
};

class PageSink : public ByteSink, public RawAllocated {
 public:
  Transfer Write(const char* data, std::size_t size) override {
    ShowBytes(data, static_cast<int>(size));
    return Transfer{size, 0};
  }

  SinkKind Kind() const override { return SinkKind::kTerminal; }
};

}  // namespace

// Taken without throwing, as on the other systems: null when there is no
// memory for the stream.
std::unique_ptr<ByteSource> OpenStandardInput() {
  return std::unique_ptr<ByteSource>(new (std::nothrow) PageSource());
}

std::unique_ptr<ByteSink> OpenStandardOutput() {
  return std::unique_ptr<ByteSink>(new (std::nothrow) PageSink());
}

std::unique_ptr<ByteSink> OpenStandardError() {
  return std::unique_ptr<ByteSink>(new (std::nothrow) PageSink());
}

// Never destroyed, so that no destructor is registered, which could itself
// need memory.
ByteSink& StandardOutputInReserve() {
  alignas(PageSink) static unsigned char storage[sizeof(PageSink)];
  static ByteSink* const sink = ::new (storage) PageSink();
  return *sink;
}

}  // namespace consoleio
