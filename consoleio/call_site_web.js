// The call sites of the web build, for the failure report's position.
//
// WebAssembly keeps return addresses out of memory, so __builtin_return_address
// asks the engine for a stack trace (emscripten_return_address). Each wasm
// frame there names the byte offset of its call in the module: the same in
// every run of the same module, and different for every call. A call that an
// exception may cross leaves WebAssembly through a JavaScript trampoline
// (invoke_*); with Asyncify it comes back through a wasm one (dynCall_*,
// called by the script that wraps the export). Both are passed over, so that
// the offset is the one in the caller's own code.
mergeInto(LibraryManager.library, {
  emscripten_return_address__deps: [],
  emscripten_return_address: function(level) {
    const wasmFrame = /wasm-function\[\d+\]:0x([0-9a-f]+)/;
    const saved = Error.stackTraceLimit;
    Error.stackTraceLimit = 64;
    const lines = new Error().stack.split('\n');
    Error.stackTraceLimit = saved;
    // Innermost first; the function that asks is the first wasm frame.
    const frames = lines.map(function(line) {
      const match = wasmFrame.exec(line);
      return {
        kind: match ? 'wasm' : /invoke_\w+/.test(line) ? 'invoke' : 'script',
        offset: match ? parseInt(match[1], 16) : 0,
      };
    });
    let index = frames.findIndex(function(f) { return f.kind === 'wasm'; });
    // A wasm frame called by script that an invoke_ frame called is a
    // dynCall_ trampoline.
    function isTrampoline(at) {
      let next = at + 1;
      if (next >= frames.length || frames[next].kind !== 'script') return false;
      while (next < frames.length && frames[next].kind === 'script') ++next;
      return next < frames.length && frames[next].kind === 'invoke';
    }
    for (let step = 0; index >= 0 && step <= level; ++step) {
      do {
        ++index;
        while (index < frames.length && frames[index].kind !== 'wasm') ++index;
      } while (index < frames.length && isTrampoline(index));
    }
    return index >= 0 && index < frames.length ? frames[index].offset : 0;
  },
});
