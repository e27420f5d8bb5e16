// The harness of the browser tests: serves the site, starts headless
// Chromium through puppeteer-core, and plays a program page as a person
// would, key by key or tap by tap, reading the terminal's text from the
// page's DOM. The scenarios (browser_scenarios_*.mjs) use nothing else.
//
// Chromium is the one named by the CHROMIUM setting, else the first of
// chromium, chromium-browser, google-chrome on PATH. The site is served from
// 127.0.0.1; the browser reaches nothing else.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {spawn} from 'node:child_process';
import {createRequire} from 'node:module';

// What a scenario runs in: the site's address, where screenshots and test
// files are, and the server (which the offline scenario stops).
export const context = {
  origin: '',
  screenshots: '',
  fixtures: '',
  server: null,
};

// ---------------------------------------------------------------- set-up

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error('no Chromium found: set CHROMIUM to its path');
}

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A static file server for the site, on a free port of 127.0.0.1. Its
// stop() ends the open connections too, so that nothing more is served.
export function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': contentTypes[path.extname(file)] ||
          'application/octet-stream',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      port: server.address().port,
      stop: () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      }),
    }));
  });
}

// `python3 -m http.server` on a free port; resolves once it answers.
export async function servePython(folder) {
  const probe = await serve(folder);
  const port = probe.port;
  await probe.stop();
  const server = spawn('python3', ['-m', 'http.server', String(port),
    '--bind', '127.0.0.1', '--directory', folder], {stdio: 'ignore'});
  const end = Date.now() + 10000;
  for (;;) {
    const up = await new Promise((resolve) => {
      http.get(`http://127.0.0.1:${port}/`, (response) => {
        response.resume();
        resolve(response.statusCode === 200);
      }).on('error', () => resolve(false));
    });
    if (up) break;
    if (Date.now() > end) throw new Error('python3 -m http.server is not up');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return {port, stop: async () => server.kill()};
}

// Headless Chromium with a fresh profile, and puppeteer-core from
// `modules` (a node_modules folder).
export async function launch(modules) {
  const puppeteer = createRequire(path.join(modules, 'noop.js'))(
      'puppeteer-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'browser-test-'));
  const flags = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update',
    '--disable-sync', `--user-data-dir=${profile}`,
  ];
  // Chromium will not start as root with its sandbox.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args: flags,
    userDataDir: profile,
  });
  return {browser, profile};
}

// ---------------------------------------------------------------- the page

export const kDesktop = {width: 1100, height: 820};
// The phones the page must serve without a wrapped line, portrait, with
// touch.
export const kPhone = {
  width: 390, height: 844, deviceScaleFactor: 2, isMobile: true,
  hasTouch: true,
};
export const kSmallPhone = {
  width: 360, height: 740, deviceScaleFactor: 2, isMobile: true,
  hasTouch: true,
};

export function sleep(milliseconds) {
  return new Promise((resolve) => setTimeout(resolve, milliseconds));
}

// The terminal's rows as the DOM holds them, trailing blanks cut, trailing
// empty rows dropped.
export async function screen(page) {
  const rows = await page.$$eval('.xterm-rows > div',
      (divs) => divs.map((div) => div.textContent));
  const lines = rows.map((row) => row.replace(/\u00a0/g, ' ').trimEnd());
  while (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

// Every row of the terminal, the scrolled-back ones too, trailing blanks
// cut, trailing empty rows dropped.
export async function allRows(page) {
  const {rows} = await page.evaluate(() => window.terminalRows());
  const lines = rows.map((row) => row.text.trimEnd());
  while (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

// Waits until `test` of the rows on the screen (or of `rows(page)`) gives
// something, and gives that.
export async function waitFor(page, what, test, timeout = 15000,
                              rows = screen) {
  const end = Date.now() + timeout;
  for (;;) {
    const lines = await rows(page);
    const result = test(lines);
    if (result) return result;
    if (Date.now() > end) {
      throw new Error(`no ${what} on the screen:\n${lines.join('\n')}`);
    }
    await sleep(25);
  }
}

// Waits until the last row is `prompt` (without its trailing blank).
export function waitForPrompt(page, prompt) {
  return waitFor(page, `prompt "${prompt}"`,
      (lines) => lines[lines.length - 1] === prompt.trimEnd());
}

// Types `text` key by key, then Enter.
export async function typeLine(page, text) {
  await page.keyboard.type(text, {delay: 15});
  await page.keyboard.press('Enter');
}

export async function pressCtrl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

export function pressCtrlD(page) {
  return pressCtrl(page, 'KeyD');
}

// Whether the page shows that the program waits for a line.
export function isWaiting(page) {
  return page.$eval('#waiting', (sign) => !sign.hidden);
}

// The end of a run as the page shows it: its text and the exit status.
export async function waitForEnd(page) {
  await page.waitForSelector('#status:not([hidden])', {timeout: 15000});
  return page.$eval('#status', (status) => ({
    code: Number(status.dataset.exitCode),
    text: status.textContent,
    restart: status.querySelector('button')?.textContent,
  }));
}

// A program page at `viewport`, with `query` after its address. Errors of
// its scripts, failed requests and answers of 400 and above are collected
// in page.errors.
export async function openProgram(browser, name, viewport = kDesktop,
                                  query = '') {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  page.on('requestfailed', (request) => errors.push(request.url()));
  page.on('response', (response) => {
    if (response.status() >= 400) {
      errors.push(`${response.status()} ${response.url()}`);
    }
  });
  await page.goto(`${context.origin}/${name}.html${query}`);
  await page.waitForSelector('.xterm-rows');
  page.errors = errors;
  return page;
}

// Ticks or clears "Tippfehler verzeihen" (-g) for the runs started next.
export async function setForgiving(page, on) {
  await page.$eval('#forgiving', (box, value) => {
    box.checked = value;
  }, on);
}

// A new run with `text` in the field of arguments.
export async function startWith(page, text) {
  await page.$eval('#options', (field, value) => {
    field.value = value;
  }, text);
  await page.click('#options-form button[type=submit]');
}

export async function shoot(page, name) {
  fs.mkdirSync(context.screenshots, {recursive: true});
  await page.screenshot({path: path.join(context.screenshots, `${name}.png`)});
}

// The terminal's rows, the scrolled-back ones too, as the terminal holds
// them, with its columns and font size; fails if a row continues the one
// before it, or if a row of the DOM is wider than the terminal.
export async function assertNoWrappedRow(page, what) {
  const {rows, cols, fontSize} = await page.evaluate(
      () => window.terminalRows());
  const wrapped = rows.findIndex((row) => row.wrapped);
  assert.equal(wrapped, -1, `${what}: row ${wrapped} continues the one ` +
      `before it at ${cols} columns:\n` +
      rows.map((row) => row.text).slice(Math.max(0, wrapped - 3), wrapped + 2)
          .join('\n'));
  for (const row of await screen(page)) {
    assert.ok(row.length <= cols, `${what}: a row wider than ${cols}: ${row}`);
  }
  return {cols, fontSize, rows: rows.map((row) => row.text)};
}

// The two lines of a failure report on the screen. The first may follow a
// prompt on its row (after Ctrl-D nothing ended that row); the second must
// start a row of its own.
const kReportHead = /Exception (\w+) in Modul (\w+) bei ([0-9A-F]{8})\.$/;

export function report(lines) {
  const index = lines.findIndex((line) => kReportHead.test(line));
  if (index < 0 || index + 1 >= lines.length) return null;
  const [, error, module, position] = lines[index].match(kReportHead);
  return {error, module, position, message: lines[index + 1], row: index};
}

// ---------------------------------------------------------------- numbrill

export const kNumbrillTask = /^(-?\d+) (\+|-|\*|div) (-?\d+) =$/;

export function solve(left, operator, right) {
  switch (operator) {
    case '+': return left + right;
    case '-': return left - right;
    case '*': return left * right;
    default: return Math.trunc(left / right);
  }
}

// Waits for task `n` ("Aufgabe n: " and its prompt as the last two rows)
// and gives its numbers and operator.
export function waitForTask(page, n, header = 'Aufgabe') {
  return waitFor(page, `${header} ${n}`, (lines) => {
    const at = lines.findLastIndex(
        (line) => line.startsWith(`${header} ${n}: `));
    const task = lines[lines.length - 1].match(kNumbrillTask);
    return at >= 0 && at === lines.length - 2 && task &&
        {left: Number(task[1]), operator: task[2], right: Number(task[3])};
  });
}

// Waits for the verdict row after the answer to `task`.
export function waitForVerdict(page, task, answer) {
  const shown = `${task.left} ${task.operator} ${task.right} = ${answer}`;
  return waitFor(page, `the verdict on ${shown}`, (lines) => {
    const row = lines.findLastIndex((line) => line === shown);
    return row >= 0 && row + 1 < lines.length && lines[row + 1];
  }, 15000, allRows);
}
