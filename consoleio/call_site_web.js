// The call sites of the web build, for the failure report's position.
//
// WebAssembly keeps return addresses out of memory, so __builtin_return_address
// asks the engine for a stack trace (emscripten_return_address). Each wasm
// frame there names the byte offset of its call in the module: the same in
// every run of the same module, and different for every call. A call that an
// exception may cross leaves WebAssembly through a JavaScript trampoline
// (invoke_*) and comes back through a wasm one (dynCall_*); both are passed
// over, so that the offset is the one in the caller's own code.
mergeInto(LibraryManager.library, {
  emscripten_return_address__deps: [],
  emscripten_return_address: function(level) {
    const wasmFrame = /wasm-function\[\d+\]:0x([0-9a-f]+)/;
    const invokeFrame = /invoke_\w+/;
    const saved = Error.stackTraceLimit;
    Error.stackTraceLimit = 64;
    const frames = new Error().stack.split('\n').filter(function(frame) {
      return wasmFrame.test(frame) || invokeFrame.test(frame);
    });
    Error.stackTraceLimit = saved;
    // frames[0] is the function that asks; level 0 is its caller.
    let index = 0;
    for (let step = 0; step <= level; ++step) {
      ++index;
      // A wasm frame right below an invoke_ frame is a dynCall_ trampoline.
      while (index + 1 < frames.length && invokeFrame.test(frames[index + 1])) {
        index += 2;
      }
    }
    const match = index < frames.length ? wasmFrame.exec(frames[index]) : null;
    return match ? parseInt(match[1], 16) : 0;
  },
});
