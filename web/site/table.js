// The table page: rendix's table mode (`rendix -t`) over a CSV file that
// the user chooses or drops, run by the same WebAssembly module as the
// terminal page, in this page and nowhere else. The file's bytes are handed
// to the module as its standard input, a block per read; what it writes is
// kept as the result, which is offered for download byte for byte, and
// scanned for the rows that got an error text. Between two blocks the page
// draws its progress and stays responsive.
(function () {
  'use strict';

  const fileInput = document.getElementById('file');
  const drop = document.getElementById('drop');
  const work = document.getElementById('work');
  const progress = document.getElementById('progress');
  const progressText = document.getElementById('progress-text');
  const result = document.getElementById('result');
  const summary = document.getElementById('summary');
  const download = document.getElementById('download');
  const invalidHeading = document.getElementById('invalid-heading');
  const invalidTable = document.getElementById('invalid');
  const invalidMore = document.getElementById('invalid-more');

  // The block handed to one read, and how often the page is drawn.
  const kBlockBytes = 1 << 16;
  const kDrawMilliseconds = 50;
  // The invalid rows listed on the page; the rest are counted.
  const kListedRows = 1000;
  // The texts rendix appends to an invalid row, as bytes: an output row
  // that ends with one of them (before its CR LF) was invalid.
  const kErrorTexts = [
    'ungueltig: Summe', 'ungueltig: Laufzeit', 'ungueltig: Endwert',
    'ungueltig: Endwert zu gross', 'ungueltig: zu wenige Felder',
    'ungueltig: zu viele Felder', 'ungueltig: Zeile zu lang',
  ].map((text) => Uint8Array.from(text, (c) => c.charCodeAt(0)));

  const grouped = new Intl.NumberFormat('de-DE');

  // "zinsen.csv" gives "zinsen-zins.csv".
  function resultName(name) {
    const dot = name.lastIndexOf('.');
    return dot > 0 ? `${name.slice(0, dot)}-zins${name.slice(dot)}`
                   : `${name}-zins.csv`;
  }

  // The rows of the output as they arrive: counted, and the invalid ones
  // noted with their number (the output has one row for each row read).
  class RowScanner {
    constructor() {
      this.rows = 0;
      this.invalid = [];
      this.invalidCount = 0;
      this.tail = new Uint8Array(0);  // an unfinished row's last bytes
    }

    take(bytes) {
      // Mostly a write is one whole row.
      const last = bytes.length - 1;
      if (this.tail.length === 0 && last > 0 && bytes.indexOf(10) === last) {
        this.endRow(bytes);
        return;
      }
      let start = 0;
      for (let i = bytes.indexOf(10); i >= 0; i = bytes.indexOf(10, i + 1)) {
        this.endRow(this.joined(bytes.subarray(start, i + 1)));
        start = i + 1;
      }
      if (start < bytes.length) {
        this.tail = this.joined(bytes.subarray(start)).slice(-64);
      }
    }

    // The unfinished row's bytes so far, then `bytes` (the last 64 of a
    // long row suffice to find its error text).
    joined(bytes) {
      if (this.tail.length === 0) return bytes;
      const both = new Uint8Array(this.tail.length + bytes.length);
      both.set(this.tail);
      both.set(bytes, this.tail.length);
      this.tail = new Uint8Array(0);
      return both;
    }

    // `row` ends in CR LF.
    endRow(row) {
      this.rows += 1;
      const end = row.length - 2;
      // A rate ends in a digit, or in a quote where it is quoted.
      const final = row[end - 1];
      if ((final >= 48 && final <= 57) || final === 34) return;
      for (const text of kErrorTexts) {
        if (end < text.length) continue;
        let same = true;
        for (let k = 0; k < text.length && same; ++k) {
          same = row[end - text.length + k] === text[k];
        }
        if (!same) continue;
        this.invalidCount += 1;
        if (this.invalid.length < kListedRows) {
          this.invalid.push({row: this.rows, error: String.fromCharCode(...text)});
        }
        return;
      }
    }
  }

  function showProgress(done, total, rows) {
    progress.max = Math.max(total, 1);
    progress.value = done;
    progressText.textContent =
        `${grouped.format(rows)} Zeilen, ${grouped.format(done)} von ` +
        `${grouped.format(total)} Bytes`;
  }

  function showInvalid(scanner) {
    const body = invalidTable.tBodies[0];
    body.replaceChildren(...scanner.invalid.map(({row, error}) => {
      const line = document.createElement('tr');
      for (const text of [String(row), error]) {
        const cell = document.createElement('td');
        cell.textContent = text;
        line.append(cell);
      }
      return line;
    }));
    const any = scanner.invalidCount > 0;
    invalidHeading.hidden = !any;
    invalidTable.hidden = !any;
    const more = scanner.invalidCount - scanner.invalid.length;
    invalidMore.hidden = more === 0;
    invalidMore.textContent = `… und ${grouped.format(more)} weitere.`;
  }

  let running = false;
  let resultUrl = null;

  async function runTable(file) {
    if (running) return;
    running = true;
    result.hidden = true;
    work.hidden = false;
    const input = new Uint8Array(await file.arrayBuffer());
    const output = [];
    const scanner = new RowScanner();
    let offset = 0;
    let drawn = 0;
    const started = performance.now();
    showProgress(0, input.length, 0);
    try {
      const module = await createProgram({
        readInput: async (capacity) => {
          if (performance.now() - drawn > kDrawMilliseconds) {
            showProgress(offset, input.length, scanner.rows);
            // Lets the page draw and take its events before the next block.
            await new Promise((resolve) => setTimeout(resolve, 0));
            drawn = performance.now();
          }
          const size = Math.min(capacity, kBlockBytes, input.length - offset);
          const block = input.subarray(offset, offset + size);
          offset += size;
          return block;
        },
        writeOutput: (bytes) => {
          output.push(bytes);
          scanner.take(bytes);
        },
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
      });
      // argv: "rendix", "-t" (ASCII, so their bytes are their characters).
      const words = ['rendix', '-t'];
      const argv = module._malloc(4 * (words.length + 1));
      words.forEach((word, i) => {
        const text = module._malloc(word.length + 1);
        for (let k = 0; k < word.length; ++k) {
          module.HEAPU8[text + k] = word.charCodeAt(k);
        }
        module.HEAPU8[text + word.length] = 0;
        module.HEAPU32[(argv >> 2) + i] = text;
      });
      module.HEAPU32[(argv >> 2) + words.length] = 0;
      const code = await module.ccall('main', 'number', ['number', 'number'],
                                      [words.length, argv], {async: true});
      const seconds = (performance.now() - started) / 1000;
      showProgress(input.length, input.length, scanner.rows);
      if (resultUrl) URL.revokeObjectURL(resultUrl);
      resultUrl = URL.createObjectURL(new Blob(output, {type: 'text/csv'}));
      download.href = resultUrl;
      download.download = resultName(file.name);
      download.textContent = `Ergebnis herunterladen (${download.download})`;
      const perSecond = Math.round(scanner.rows / Math.max(seconds, 1e-3));
      summary.textContent =
          `${grouped.format(scanner.rows)} Zeilen in ` +
          `${seconds.toLocaleString('de-DE', {maximumFractionDigits: 1})} s ` +
          `(${grouped.format(perSecond)} Zeilen/s), ` +
          `davon ${grouped.format(scanner.invalidCount)} ungültig ` +
          `(Exit-Status ${code}).`;
      summary.dataset.rowsPerSecond = String(perSecond);
      summary.dataset.exitCode = String(code);
      showInvalid(scanner);
      result.hidden = false;
    } catch (error) {
      console.error(error);
      summary.textContent = 'Die Tabelle konnte nicht gerechnet werden: ' + error;
      result.hidden = false;
    } finally {
      running = false;
    }
  }

  fileInput.addEventListener('change', () => {
    if (fileInput.files.length > 0) runTable(fileInput.files[0]);
  });
  drop.addEventListener('dragover', (event) => {
    event.preventDefault();
    drop.classList.add('over');
  });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('over');
    const file = event.dataTransfer.files[0];
    if (file) runTable(file);
  });
})();
