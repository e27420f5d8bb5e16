// The line discipline of the page's terminal: what a terminal driver does
// between the keys and a program's read.
//
// Typed keys are echoed, Backspace takes back a character, Enter hands the
// line over ending in CR LF, Ctrl-D at the start of a line is the end of
// input and after typed text hands that text over without a line end.
// Ctrl-C drops everything not yet read and interrupts the program. A read
// gets at most one line; pasted text is handed over line by line, each line
// shown when the program reads it, as if it had been typed at its prompt.
'use strict';

(function (root, factory) {
  if (typeof module === 'object' && module.exports) {
    module.exports = factory(require('./windows_1252.js'));
  } else {
    root.LineDiscipline = factory(root.Windows1252);
  }
})(this, function (Windows1252) {
  // Escape sequences (arrow keys, function keys) mean nothing here.
  const kEscapeSequence = /\x1b(\[[0-9;?]*[ -\/]*[@-~]|O.|.)?/g;
  const kEndOfInput = '\x04';
  const kInterrupt = '\x03';

  class LineDiscipline {
    // `echo(text)` shows text on the terminal; `onWaiting(bool)` is told
    // when a read of the program begins and ends; `onInterrupt()` when
    // Ctrl-C arrives.
    constructor({echo, onWaiting = () => {}, onInterrupt = () => {}}) {
      this.echo = echo;
      this.onWaiting = onWaiting;
      this.onInterrupt = onInterrupt;
      this.pending = '';   // received, not yet taken into a line
      this.line = '';      // the line being edited
      this.lines = [];     // ended lines, as bytes, not yet read
      this.ended = false;  // Ctrl-D at the start of a line
      this.afterCr = false;
      this.waiting = null; // the program's read: {resolve, capacity}
    }

    // Keys and pasted text from the terminal.
    receive(data) {
      if (data.includes(kInterrupt)) {
        this.interrupt();
        return;
      }
      this.pending += data.replace(kEscapeSequence, '');
      this.process();
      this.deliver();
    }

    // The end of input in one step, as a second Ctrl-D gives it at a
    // terminal: text typed on the line goes to the program as its last
    // line, without a line end, and then the input ends.
    endInput() {
      this.receive(kEndOfInput + kEndOfInput);
    }

    // The program's read: a Promise of at most `capacity` bytes of one
    // line, empty at the end of input.
    read(capacity) {
      return new Promise((resolve) => {
        this.waiting = {resolve, capacity};
        this.onWaiting(true);
        this.process();
        this.deliver();
      });
    }

    // Ctrl-C: what is typed and not yet read is dropped, the read under
    // way never returns, and the program is interrupted.
    interrupt() {
      this.pending = '';
      this.line = '';
      this.lines = [];
      this.echo('^C');
      this.abandon();
      this.onInterrupt();
    }

    // The run is left: the read under way never returns.
    abandon() {
      if (this.waiting !== null) {
        this.waiting = null;
        this.onWaiting(false);
      }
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
      } else if (character === kEndOfInput) {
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
      this.lines.push(Windows1252.encodeTyped(this.line + ending));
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
      this.onWaiting(false);
      resolve(bytes);
    }
  }

  return LineDiscipline;
});
