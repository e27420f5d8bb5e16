// The page's terminal: runs one program (numbrill or rendix, compiled to
// WebAssembly) in an xterm.js terminal and plays the part of the system's
// terminal driver for it.
//
// Output: the program's bytes are Windows-1252; a bare LF starts a new line
// as at a terminal with output processing (every LF is shown as CR LF).
// Input: the line discipline of a terminal. Typed keys are echoed, Backspace
// takes back a character, Enter hands the line over ending in CR LF, Ctrl-D
// at the start of a line is the end of input. A read gets at most one line;
// pasted text is handed over line by line, each line shown when the program
// reads it, as if it had been typed at its prompt.
'use strict';

(function () {
  const decoder = new TextDecoder('windows-1252');
  const byteOf = new Map();
  for (let byte = 0; byte < 256; ++byte) {
    byteOf.set(decoder.decode(Uint8Array.of(byte)), byte);
  }

  // Characters without a Windows-1252 byte become '?'.
  function encode(text) {
    const bytes = [];
    for (const character of text) {
      bytes.push(byteOf.has(character) ? byteOf.get(character) : 0x3f);
    }
    return Uint8Array.from(bytes);
  }

  function display(bytes) {
    return decoder.decode(bytes).replace(/\n/g, '\r\n');
  }

  // Escape sequences (arrow keys, function keys) mean nothing here.
  const escapeSequence = /\x1b(\[[0-9;?]*[ -\/]*[@-~]|O.|.)?/g;

  class LineDiscipline {
    constructor(echo) {
      this.echo = echo;
      this.pending = '';   // received, not yet taken into a line
      this.line = '';      // the line being edited
      this.lines = [];     // ended lines, as bytes, not yet read
      this.ended = false;  // Ctrl-D at the start of a line
      this.afterCr = false;
      this.waiting = null; // the program's read: {resolve, capacity}
    }

    // Keys and pasted text from the terminal.
    receive(data) {
      this.pending += data.replace(escapeSequence, '');
      this.process();
      this.deliver();
    }

    // The program's read: at most `capacity` bytes of one line.
    read(capacity) {
      return new Promise((resolve) => {
        this.waiting = {resolve, capacity};
        this.process();
        this.deliver();
      });
    }

    // Takes received characters into the line until a line has ended and
    // waits to be read: the rest of a paste waits for the next read.
    process() {
      while (this.pending.length > 0 && this.lines.length === 0 &&
             !this.ended) {
        const character = this.pending[0];
        this.pending = this.pending.slice(1);
        const afterCr = this.afterCr;
        this.afterCr = character === '\r';
        if (character === '\n' && afterCr) continue;
        this.take(character);
      }
    }

    take(character) {
      if (character === '\r' || character === '\n') {
        this.echo('\r\n');
        this.endLine('\r\n');
      } else if (character === '\x7f' || character === '\b') {
        if (this.line.length > 0) {
          this.line = Array.from(this.line).slice(0, -1).join('');
          this.echo('\b \b');
        }
      } else if (character === '\x04') {
        if (this.line.length === 0) {
          this.ended = true;
        } else {
          this.endLine('');
        }
      } else if (character >= ' ' || character === '\t') {
        this.line += character;
        this.echo(character);
      }
    }

    endLine(ending) {
      this.lines.push(encode(this.line + ending));
      this.line = '';
    }

    deliver() {
      if (this.waiting === null) return;
      let bytes;
      if (this.lines.length > 0) {
        const line = this.lines[0];
        bytes = line.subarray(0, this.waiting.capacity);
        if (bytes.length === line.length) {
          this.lines.shift();
        } else {
          this.lines[0] = line.subarray(bytes.length);
        }
      } else if (this.ended) {
        bytes = new Uint8Array(0);
      } else {
        return;
      }
      const {resolve} = this.waiting;
      this.waiting = null;
      resolve(bytes);
    }
  }

  // Large enough to read, small enough that numbrill's menu lines (46
  // characters) fit on a phone's width; a monospace character is about 0.6
  // of the font size wide.
  function fontSize(width) {
    return Math.max(10, Math.min(15, Math.floor(width / (48 * 0.6))));
  }

  const program = document.body.dataset.program;
  const status = document.getElementById('status');
  const statusText = document.getElementById('status-text');
  const restart = document.getElementById('restart');
  const endInput = document.getElementById('end-input');
  const options = document.getElementById('options');
  const optionsForm = document.getElementById('options-form');
  // Options for the command line, also from the address (?optionen=...).
  options.value = new URLSearchParams(location.search).get('optionen') || '';

  const terminal = new Terminal({
    convertEol: false,
    cursorBlink: true,
    fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
    fontSize: fontSize(document.getElementById('terminal').clientWidth),
    scrollback: 2000,
    screenReaderMode: true,
  });
  const fit = new FitAddon.FitAddon();
  terminal.loadAddon(fit);
  terminal.open(document.getElementById('terminal'));
  fit.fit();
  // The status line and a touch keyboard change the room the terminal has.
  new ResizeObserver(() => fit.fit()).observe(
      document.getElementById('terminal'));

  let discipline = null;
  // The bytes the current run has written, for tests and tools that compare
  // them with the console's.
  let output = [];
  window.programOutput = () => {
    const all = new Uint8Array(output.reduce((n, part) => n + part.length, 0));
    let at = 0;
    for (const part of output) {
      all.set(part, at);
      at += part.length;
    }
    return all;
  };
  terminal.onData((data) => {
    if (discipline !== null) discipline.receive(data);
  });
  endInput.addEventListener('click', () => {
    if (discipline !== null) discipline.receive('\x04');
    terminal.focus();
  });

  function showEnd(text, code) {
    discipline = null;
    statusText.textContent = text;
    status.dataset.exitCode = String(code);
    status.hidden = false;
    endInput.disabled = true;
    restart.focus();
  }

  // One run: a new instance of the module, so that nothing is left of the
  // last one.
  async function run() {
    status.hidden = true;
    delete status.dataset.exitCode;
    terminal.reset();
    output = [];
    const current = new LineDiscipline((text) => terminal.write(text));
    discipline = current;
    endInput.disabled = false;
    terminal.focus();
    try {
      const module = await createProgram({
        readInput: (capacity) => current.read(capacity),
        writeOutput: (bytes) => {
          output.push(bytes);
          terminal.write(display(bytes));
        },
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
      });
      // argv: the program's name, the options' words, the null pointer.
      const words = [program, ...options.value.split(/\s+/).filter(Boolean)];
      const argv = module._malloc(4 * (words.length + 1));
      words.forEach((word, i) => {
        module.HEAPU32[(argv >> 2) + i] = module.allocateUTF8(word);
      });
      module.HEAPU32[(argv >> 2) + words.length] = 0;
      const code = await module.ccall('main', 'number', ['number', 'number'],
                                      [words.length, argv],
                                      {async: true});
      showEnd(code === 0 ? 'Das Programm ist beendet (Exit-Code 0).'
                         : `Das Programm ist mit einem Fehler beendet ` +
                           `(Exit-Code ${code}).`, code);
    } catch (error) {
      console.error(error);
      showEnd('Das Programm konnte nicht laufen: ' + error, -1);
    }
  }

  restart.addEventListener('click', run);
  // A new run with the options as they stand; the one under way is left.
  optionsForm.addEventListener('submit', (event) => {
    event.preventDefault();
    run();
  });
  run();
})();
