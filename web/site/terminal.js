// The program page: runs one program (numbrill or rendix, compiled to
// WebAssembly) in an xterm.js terminal, with the line discipline of a
// terminal driver between the keys and the program's reads.
//
// Output: the program's bytes are Windows-1252; a bare LF starts a new line
// as at a terminal with output processing (every LF is shown as CR LF).
// A run ends with its exit status shown; after that, keys do nothing until
// "Neu starten" is clicked or tapped on purpose. Ctrl-C (or the button
// "Abbrechen") ends a run as at a console, with exit status 130.
'use strict';

(function () {
  // Exit status of a run that Ctrl-C ended (128 + SIGINT), as a shell
  // reports it.
  const kInterruptedStatus = 130;
  // The largest and the smallest font size the terminal takes, in CSS
  // pixels, and the step between the sizes tried.
  const kLargestFont = 15;
  const kSmallestFont = 6;
  const kFontStep = 0.25;

  const page = document.body.dataset;
  const program = page.program;
  // The widest line the program writes in its dialogue and its failure
  // report: the terminal has at least this many columns, so no such line
  // wraps.
  const columns = Number(page.columns);

  const element = (id) => document.getElementById(id);
  const terminalBox = element('terminal');
  const status = element('status');
  const statusText = element('status-text');
  const restart = element('restart');
  const interruptButton = element('interrupt');
  const endInputButton = element('end-input');
  const waiting = element('waiting');
  const commandShown = element('command');
  const options = element('options');
  const optionsForm = element('options-form');
  const optionsProblem = element('options-problem');
  const keypad = element('keypad');
  const forgiving = element('forgiving');
  const worksheetButton = element('worksheet');
  const sheetView = element('sheet-view');
  const sheet = element('sheet');
  // The arguments, also from the address (?optionen=...).
  options.value = new URLSearchParams(location.search).get('optionen') || '';

  const terminal = new Terminal({
    convertEol: false,
    cursorBlink: true,
    fontFamily: 'ui-monospace, "DejaVu Sans Mono", Menlo, Consolas, monospace',
    fontSize: kLargestFont,
    scrollback: 2000,
    screenReaderMode: true,
  });
  terminal.open(terminalBox);
  // A touch keyboard opens with its digits.
  terminal.textarea.inputMode = page.inputMode;

  // The columns and rows that fit in the terminal's box at the present
  // font size. A scroll bar counts only where it takes room; on a phone it
  // is drawn over the text.
  function room() {
    const cell = terminal._core._renderService.dimensions.css.cell;
    const view = terminal.element.querySelector('.xterm-viewport');
    if (!cell.width || !cell.height || !view) return null;
    const style = getComputedStyle(terminal.element);
    const padding = (side) => parseFloat(style.getPropertyValue(side));
    const width = terminalBox.clientWidth - padding('padding-left') -
        padding('padding-right') - (view.offsetWidth - view.clientWidth);
    const height = terminalBox.clientHeight - padding('padding-top') -
        padding('padding-bottom');
    return {
      cols: Math.floor(width / cell.width),
      rows: Math.max(1, Math.floor(height / cell.height)),
    };
  }

  // The terminal's font size and its columns, from the room it has: the
  // largest font at which `columns` columns fit, and as many columns as fit
  // at that size. Where not even the smallest font lets them fit, the
  // terminal keeps `columns` columns and is cut at the right.
  function layOut() {
    let fits = null;
    for (let size = kLargestFont; size >= kSmallestFont; size -= kFontStep) {
      if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
      fits = room();
      if (fits && fits.cols >= columns) break;
    }
    if (!fits) return;
    const cols = Math.max(columns, fits.cols);
    if (cols !== terminal.cols || fits.rows !== terminal.rows) {
      terminal.resize(cols, fits.rows);
    }
  }
  layOut();
  // The status line, the keypad and a touch keyboard change the room.
  new ResizeObserver(layOut).observe(terminalBox);

  // ------------------------------------------------------------ the runs

  let discipline = null;  // the line discipline of the run under way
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
  // The terminal's rows, the scrolled-back ones too, each with whether it
  // continues the row before it (a line that wrapped).
  window.terminalRows = () => {
    const buffer = terminal.buffer.active;
    const rows = [];
    for (let y = 0; y < buffer.length; ++y) {
      const line = buffer.getLine(y);
      rows.push({text: line.translateToString(true), wrapped: line.isWrapped});
    }
    return {rows, cols: terminal.cols, fontSize: terminal.options.fontSize};
  };

  function display(bytes) {
    return Windows1252.decode(bytes).replace(/\n/g, '\r\n');
  }

  function showWaiting(on) {
    waiting.hidden = !on;
  }

  // Ends the run under way, if any, where it stands: its pending read never
  // returns, and the module instance is left to the garbage collector.
  function leaveRun() {
    if (discipline === null) return;
    discipline.abandon();
    discipline = null;
  }

  function showEnd(text, code) {
    leaveRun();
    statusText.textContent = text;
    status.dataset.exitCode = String(code);
    status.hidden = false;
    endInputButton.disabled = true;
    interruptButton.disabled = true;
    setKeypad(false);
  }

  function endText(code) {
    if (code === kInterruptedStatus) {
      return `Das Programm wurde mit Strg+C abgebrochen (Exit-Status ${code}).`;
    }
    return code === 0 ? 'Das Programm wurde beendet (Exit-Status 0).' :
                        `Das Programm wurde mit Exit-Status ${code} beendet.`;
  }

  // The argument vector of `words` (byte arrays) in the module's memory:
  // the program's name first, a null pointer last.
  function argumentVector(module, words) {
    const all = [Windows1252.encode(program), ...words];
    const argv = module._malloc(4 * (all.length + 1));
    all.forEach((bytes, i) => {
      const text = module._malloc(bytes.length + 1);
      module.HEAPU8.set(bytes, text);
      module.HEAPU8[text + bytes.length] = 0;
      module.HEAPU32[(argv >> 2) + i] = text;
    });
    module.HEAPU32[(argv >> 2) + all.length] = 0;
    return {argc: all.length, argv};
  }

  // One run with `words`: a new instance of the module, so that nothing is
  // left of the last one. `ended(code, bytes)`, if given, is called with
  // the exit status and everything the run wrote.
  async function run(words, commandText, ended = null) {
    leaveRun();
    optionsProblem.hidden = true;
    status.hidden = true;
    delete status.dataset.exitCode;
    terminal.reset();
    output = [];
    commandShown.textContent = commandText;
    const current = new LineDiscipline({
      echo: (text) => terminal.write(text),
      onWaiting: (on) => {
        if (discipline === current) showWaiting(on);
      },
      onInterrupt: () => {
        if (discipline === current) showEnd(endText(kInterruptedStatus),
                                            kInterruptedStatus);
      },
    });
    discipline = current;
    endInputButton.disabled = false;
    interruptButton.disabled = false;
    setKeypad(true);
    terminal.focus();
    try {
      const module = await createProgram({
        readInput: (capacity) => current.read(capacity),
        writeOutput: (bytes) => {
          if (discipline !== current) return;
          output.push(bytes);
          terminal.write(display(bytes));
        },
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
      });
      const {argc, argv} = argumentVector(module, words);
      const code = await module.ccall('main', 'number', ['number', 'number'],
                                      [argc, argv], {async: true});
      if (discipline === current) {
        showEnd(endText(code), code);
        if (ended) ended(code, window.programOutput());
      }
    } catch (error) {
      console.error(error);
      if (discipline === current) {
        showEnd('Das Programm konnte nicht gestartet werden: ' + error, -1);
      }
    }
  }

  // The words of the field after `first` (options of the page's own), and
  // the command line as it is shown; null, with the reason shown below the
  // field, if they cannot be passed.
  function commandLine(first) {
    const text = options.value.trim();
    const parsed = CommandWords.toArguments(text);
    if (parsed.problem) {
      optionsProblem.textContent =
          'Das Programm wurde nicht gestartet. ' + parsed.problem;
      optionsProblem.hidden = false;
      return null;
    }
    const parts = [program, ...first, ...(text === '' ? [] : [text])];
    return {
      words: [...first.map((word) => Windows1252.encode(word)),
              ...parsed.arguments],
      shown: parts.join(' '),
    };
  }

  // A run with the arguments of the field, and -g while "Tippfehler
  // verzeihen" is ticked; if they cannot be passed, the run under way goes
  // on.
  function runWithOptions() {
    const command = commandLine(forgiving.checked ? ['-g'] : []);
    if (command) run(command.words, command.shown);
  }

  // numbrill's worksheet: a run with --arbeitsblatt and the field's
  // arguments, its text then laid out for print. A run that writes no
  // sheet (a usage error) stays on the terminal with its exit status.
  function runWorksheet() {
    const command = commandLine(['--arbeitsblatt']);
    if (!command) return;
    run(command.words, command.shown, (code, bytes) => {
      const parsed = code === 0 ? Worksheet.parse(Windows1252.decode(bytes)) :
                                  null;
      if (parsed) showSheet(parsed);
    });
  }

  function showSheet(parsed) {
    Worksheet.render(sheet, parsed);
    document.body.classList.add('showing-sheet');
    sheetView.hidden = false;
    element('print-sheet').focus();
  }

  function closeSheet() {
    sheetView.hidden = true;
    document.body.classList.remove('showing-sheet');
    terminal.focus();
  }

  // ------------------------------------------------------------ the keys

  terminal.onData((data) => {
    if (discipline !== null) discipline.receive(data);
  });
  // Between runs Tab leaves the terminal, so that "Neu starten" is reached
  // from the keyboard; during a run it is a key that the program gets.
  terminal.attachCustomKeyEventHandler(
      (event) => !(event.key === 'Tab' && discipline === null));
  endInputButton.addEventListener('click', () => {
    if (discipline !== null) discipline.endInput();
  });
  interruptButton.addEventListener('click', () => {
    if (discipline !== null) discipline.interrupt();
  });
  // Buttons below the terminal leave the focus where it is, so that a
  // touch keyboard stays as it was.
  for (const button of [endInputButton, interruptButton]) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
  }

  // The keypad for touch: its keys are a table, the decimal point only
  // where the program takes one.
  const kKeys = [
    {label: '7', data: '7'}, {label: '8', data: '8'}, {label: '9', data: '9'},
    {label: '⌫', data: '\x7f', name: 'Rücktaste'},
    {label: '4', data: '4'}, {label: '5', data: '5'}, {label: '6', data: '6'},
    {label: '−', data: '-', name: 'Minus'},
    {label: '1', data: '1'}, {label: '2', data: '2'}, {label: '3', data: '3'},
    {label: '.', data: '.', name: 'Dezimalpunkt', decimal: true},
    {label: '0', data: '0', wide: true},
    {label: '⏎', data: '\r', name: 'Eingabetaste', wide: true},
  ];
  const keypadButtons = [];
  for (const key of kKeys) {
    if (key.decimal && page.decimalPoint !== 'ja') continue;
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = key.label;
    button.dataset.key = key.data;
    if (key.name) button.setAttribute('aria-label', key.name);
    if (key.wide) button.classList.add('wide');
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      if (discipline !== null) discipline.receive(key.data);
    });
    keypad.append(button);
    keypadButtons.push(button);
  }
  function setKeypad(enabled) {
    for (const button of keypadButtons) button.disabled = !enabled;
  }
  // The keypad shows where the main pointer is a finger (a phone, a
  // tablet); a device with a mouse or a touchpad has its keyboard.
  const touch = matchMedia('(pointer: coarse)');
  const showKeypad = () => {
    keypad.hidden = !touch.matches;
  };
  touch.addEventListener('change', showKeypad);
  showKeypad();

  if (page.worksheet === 'ja') {
    worksheetButton.hidden = false;
    worksheetButton.addEventListener('click', runWorksheet);
    element('print-sheet').addEventListener('click', () => window.print());
    element('close-sheet').addEventListener('click', closeSheet);
  }
  restart.addEventListener('click', runWithOptions);
  // A new run with the arguments as they stand; the one under way is left.
  optionsForm.addEventListener('submit', (event) => {
    event.preventDefault();
    runWithOptions();
  });
  runWithOptions();
})();
