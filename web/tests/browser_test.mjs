// Browser tests of the web site: headless Chromium, driven by puppeteer-core,
// plays numbrill and rendix on their pages as a person would, key by key,
// and reads the terminal's text from the page's DOM.
//
// Usage: node browser_test.mjs SCENARIO --site DIR --modules NODE_MODULES
//          --screenshots DIR --fixtures DIR [--python-server]
// With --python-server the site is served by `python3 -m http.server`, as
// the README suggests, instead of by this script.
// Chromium is the one named by the CHROMIUM setting, else the first of
// chromium, chromium-browser, google-chrome on PATH. The site is served from
// 127.0.0.1 by this script; the browser reaches nothing else.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {spawn} from 'node:child_process';
import {createRequire} from 'node:module';

const args = process.argv.slice(2);
const scenario = args[0];
function option(name) {
  const index = args.indexOf(`--${name}`);
  if (index < 0 || index + 1 >= args.length) {
    throw new Error(`--${name} is missing`);
  }
  return args[index + 1];
}
const siteFolder = option('site');
const screenshots = option('screenshots');
const fixtures = option('fixtures');
const puppeteer = createRequire(path.join(option('modules'), 'noop.js'))(
    'puppeteer-core');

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
};

// A static file server for the site, on a free port of 127.0.0.1.
function serve(folder) {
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
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// `python3 -m http.server` on a free port; resolves once it answers.
async function servePython(folder) {
  const probe = await serve(folder);
  const port = probe.address().port;
  await new Promise((resolve) => probe.close(resolve));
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
  return {port, close: () => server.kill()};
}

async function launch() {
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

const kDesktop = {width: 1100, height: 820};
const kPhone = {
  width: 390, height: 844, deviceScaleFactor: 2, isMobile: true,
  hasTouch: true,
};

// The terminal's rows as the DOM holds them, trailing blanks cut, trailing
// empty rows dropped.
async function screen(page) {
  const rows = await page.$$eval('.xterm-rows > div',
      (divs) => divs.map((div) => div.textContent));
  const lines = rows.map((row) => row.replace(/\u00a0/g, ' ').trimEnd());
  while (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

async function waitFor(page, what, test, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    const lines = await screen(page);
    const result = test(lines);
    if (result) return result;
    if (Date.now() > end) {
      throw new Error(`no ${what} on the screen:\n${lines.join('\n')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// Waits until the last row is `prompt` (without its trailing blank).
function waitForPrompt(page, prompt) {
  return waitFor(page, `prompt "${prompt}"`,
      (lines) => lines[lines.length - 1] === prompt.trimEnd());
}

// Types `text` key by key, then Enter.
async function typeLine(page, text) {
  await page.keyboard.type(text, {delay: 15});
  await page.keyboard.press('Enter');
}

async function pressCtrlD(page) {
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyD');
  await page.keyboard.up('Control');
}

// The end of a run as the page shows it: its text and the exit code.
async function waitForEnd(page) {
  await page.waitForSelector('#status:not([hidden])', {timeout: 15000});
  return page.$eval('#status', (status) => ({
    code: Number(status.dataset.exitCode),
    text: status.textContent,
    restart: status.querySelector('button')?.textContent,
  }));
}

async function openProgram(browser, name, viewport = kDesktop, query = '') {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  page.on('requestfailed', (request) => errors.push(request.url()));
  await page.goto(`${origin}/${name}.html${query}`);
  await page.waitForSelector('.xterm-rows');
  page.errors = errors;
  return page;
}

async function shoot(page, name) {
  fs.mkdirSync(screenshots, {recursive: true});
  await page.screenshot({path: path.join(screenshots, `${name}.png`)});
}

// The two lines of a failure report on the screen. The first may follow a
// prompt on its row (after Ctrl-D nothing ended that row); the second must
// start a row of its own.
const kReportHead = /Exception (\w+) in Modul (\w+) bei ([0-9A-F]{8})\.$/;

function report(lines) {
  const index = lines.findIndex((line) => kReportHead.test(line));
  if (index < 0 || index + 1 >= lines.length) return null;
  const [, error, module, position] = lines[index].match(kReportHead);
  return {error, module, position, message: lines[index + 1], row: index};
}

// ---------------------------------------------------------------- scenarios

const kNumbrillTask = /^(-?\d+) (\+|-|\*|div) (-?\d+) =$/;

function solve(left, operator, right) {
  switch (operator) {
    case '+': return left + right;
    case '-': return left - right;
    case '*': return left * right;
    default: return Math.trunc(left / right);
  }
}

const scenarios = {
  // The whole training: level 2, then each task answered from the task
  // shown, the last one wrongly; the score, Enter, exit code 0.
  async numbrill_whole_run(browser) {
    const page = await openProgram(browser, 'numbrill');
    await waitForPrompt(page, 'Schwierigkeitsgrad: ');
    const menu = await screen(page);
    assert.deepEqual(menu.slice(0, 7), [
      'Willkommen zum Mathetrainer',
      '---------------------------',
      '',
      'Bitte waehlen Sie Ihren Schwierigkeitsgrad',
      '1: Zahlen und Ergebnisse von      0  bis    10',
      '2: Zahlen und Ergebnisse von      0  bis   100',
      '3: Zahlen und Ergebnisse von   -100  bis   100',
    ]);
    await typeLine(page, '2');
    for (let n = 1; n <= 10; ++n) {
      const [left, operator, right] = await waitFor(page, `task ${n}`,
          (lines) => {
            const header = lines.findLastIndex(
                (line) => line.startsWith(`Aufgabe ${n}: `));
            const task = lines[lines.length - 1].match(kNumbrillTask);
            return header >= 0 && header === lines.length - 2 && task &&
                [Number(task[1]), task[2], Number(task[3])];
          });
      const right_answer = solve(left, operator, right);
      const answer = n === 10 ? right_answer + 1 : right_answer;
      await typeLine(page, String(answer));
      const verdict = await waitFor(page, `verdict ${n}`, (lines) => {
        const row = lines.findLastIndex(
            (line) => line === `${left} ${operator} ${right} = ${answer}`);
        return row >= 0 && row + 1 < lines.length && lines[row + 1];
      });
      if (n < 10) {
        assert.equal(verdict, 'Richtig!');
      } else {
        assert.equal(verdict, 'Leider falsch!');
        await waitFor(page, 'the solution', (lines) => lines.includes(
            `Richtig waere: ${left} ${operator} ${right} = ${right_answer}`));
      }
    }
    await waitFor(page, 'the score', (lines) => lines[lines.length - 1] ===
        'Von 10 Aufgaben haben Sie 9 richtig beantwortet.');
    await shoot(page, 'numbrill-score');
    await page.keyboard.press('Enter');
    const end = await waitForEnd(page);
    assert.equal(end.code, 0);
    assert.equal(end.restart, 'Neu starten');
    await shoot(page, 'numbrill-end');
    assert.deepEqual(page.errors, []);
  },

  // The whole run of the manual page, typed; the screen as at the console, and
  // output bytes as the native program writes them for the same input.
  async rendix_whole_run(browser) {
    const page = await openProgram(browser, 'rendix');
    const typed = fs.readFileSync(path.join(fixtures,
        'rendix_whole_run.input'), 'latin1').split('\r\n').slice(0, -1);
    const prompts = ['Investitionssumme: ', 'Investitionssumme: ',
      'Laufzeit: ', 'Erwarteter Endwert nach 5 Jahren: ',
      'Erwarteter Endwert nach 5 Jahren: '];
    for (let i = 0; i < prompts.length; ++i) {
      await waitForPrompt(page, prompts[i]);
      await typeLine(page, typed[i]);
    }
    await waitFor(page, 'the result', (lines) => lines.includes(
        'Interner Zins der Investition:   8.4 Prozent'));
    await page.keyboard.press('Enter');
    const end = await waitForEnd(page);
    assert.equal(end.code, 0);
    const lines = await screen(page);
    assert.deepEqual(lines, [
      'Programm zur Berechnung des internen Zinsfusses einer Investition',
      '-'.repeat(65),
      'Investitionssumme: 0',
      'Investitionssumme: 1000',
      'Laufzeit: 5',
      'Erwarteter Endwert nach 5 Jahren: 900',
      'Erwarteter Endwert nach 5 Jahren: 1500',
      'Interner Zins der Investition:   8.4 Prozent',
    ]);
    // Line 9 is the empty line that the last Enter ended; the cursor stands
    // below it.
    const cursorRow = await page.evaluate(
        () => document.querySelector('.xterm-cursor')?.parentElement &&
            [...document.querySelectorAll('.xterm-rows > div')].findIndex(
                (row) => row.querySelector('.xterm-cursor')));
    if (cursorRow !== null && cursorRow >= 0) assert.equal(cursorRow, 9);
    const native = fs.readFileSync(
        path.join(fixtures, 'rendix_whole_run.output'));
    const bytes = await page.evaluate(
        () => Array.from(window.programOutput()));
    assert.deepEqual(Buffer.from(bytes), native);
    await shoot(page, 'rendix-end');
    assert.deepEqual(page.errors, []);
  },

  // A token that is no number: the report with "Ungültige" decoded, exit
  // code 1 in the page; the same position in a second run, another one for
  // another failing statement; rendix names its own module.
  async report_after_no_number(browser) {
    const page = await openProgram(browser, 'numbrill');
    await waitForPrompt(page, 'Schwierigkeitsgrad: ');
    await typeLine(page, 'zwei');
    const first = await waitFor(page, 'the report', report);
    assert.equal(first.error, 'EInOutError');
    assert.equal(first.module, 'numbrill');
    assert.equal(first.message, 'Ungültige numerische Eingabe.');
    // The report's first line ends in a bare LF: a new line, no staircase.
    assert.equal(first.row, (await screen(page)).length - 2);
    let end = await waitForEnd(page);
    assert.equal(end.code, 1);
    await shoot(page, 'numbrill-report');

    await page.click('#restart');
    await waitForPrompt(page, 'Schwierigkeitsgrad: ');
    await typeLine(page, 'zwei');
    const again = await waitFor(page, 'the report again', report);
    assert.equal(again.position, first.position);
    await waitForEnd(page);

    await page.click('#restart');
    await waitForPrompt(page, 'Schwierigkeitsgrad: ');
    await typeLine(page, '1');
    await waitFor(page, 'task 1', (lines) =>
      kNumbrillTask.test(lines[lines.length - 1]));
    await typeLine(page, 'x');
    const answer = await waitFor(page, 'the report at an answer', report);
    assert.notEqual(answer.position, first.position);
    assert.equal(answer.message, 'Ungültige numerische Eingabe.');
    end = await waitForEnd(page);
    assert.equal(end.code, 1);

    const rendix = await openProgram(browser, 'rendix');
    await waitForPrompt(rendix, 'Investitionssumme: ');
    await typeLine(rendix, '1,5');
    const comma = await waitFor(rendix, 'the rendix report', report);
    assert.equal(comma.module, 'rendix');
    assert.equal(comma.message, 'Ungültige numerische Eingabe.');
    assert.equal((await waitForEnd(rendix)).code, 1);
    await rendix.click('#restart');
    await waitForPrompt(rendix, 'Investitionssumme: ');
    await typeLine(rendix, '1e400');
    const overflow = await waitFor(rendix, 'the overflow report', report);
    assert.equal(overflow.error, 'EOverflow');
    assert.equal(overflow.message, 'Gleitkommaüberlauf.');
    assert.equal(overflow.position, comma.position);  // the same read
    await rendix.click('#restart');
    await waitForPrompt(rendix, 'Investitionssumme: ');
    await typeLine(rendix, '1000');
    await waitForPrompt(rendix, 'Laufzeit: ');
    await typeLine(rendix, '2.5');
    const term = await waitFor(rendix, 'the report at the term', report);
    assert.notEqual(term.position, comma.position);
    assert.deepEqual([...page.errors, ...rendix.errors], []);
  },

  // Ctrl-D at the start of a line where rendix asks for the term; before
  // it, a line is taken back with Backspace.
  async end_of_input_in_validity_loop(browser) {
    const page = await openProgram(browser, 'rendix');
    await waitForPrompt(page, 'Investitionssumme: ');
    await page.keyboard.type('19', {delay: 15});
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await typeLine(page, '1000');
    await waitForPrompt(page, 'Laufzeit: ');
    const lines = await screen(page);
    assert.equal(lines[2], 'Investitionssumme: 1000');
    await pressCtrlD(page);
    const found = await waitFor(page, 'the report', report);
    assert.equal(found.error, 'EInOutError');
    assert.equal(found.message, 'Versuch hinter dem Dateiende zu lesen.');
    assert.equal((await waitForEnd(page)).code, 1);
    await shoot(page, 'rendix-end-of-input');
  },

  // "Neu starten" runs the program again on a clean terminal.
  async restart_button(browser) {
    const page = await openProgram(browser, 'rendix');
    await waitForPrompt(page, 'Investitionssumme: ');
    await typeLine(page, 'abc');
    await waitForEnd(page);
    await page.click('#restart');
    await waitForPrompt(page, 'Investitionssumme: ');
    assert.equal(await page.$eval('#status', (status) => status.hidden), true);
    assert.deepEqual((await screen(page)).slice(1), [
      '-'.repeat(65), 'Investitionssumme:',
    ]);
    // Pasted lines go in one after the other, each at its prompt.
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', '1000\n1\n1050\n\n');
      document.querySelector('.xterm-helper-textarea').dispatchEvent(
          new ClipboardEvent('paste', {clipboardData: data, bubbles: true}));
    });
    const end = await waitForEnd(page);
    assert.equal(end.code, 0);
    assert.deepEqual((await screen(page)).slice(2), [
      'Investitionssumme: 1000',
      'Laufzeit: 1',
      'Erwarteter Endwert nach 1 Jahren: 1050',
      'Interner Zins der Investition:   5.0 Prozent',
    ]);
  },

  // At a phone's width, with touch: nothing wider than the screen, the
  // terminal takes the keys of a touch keyboard after a tap.
  async phone_width(browser) {
    for (const name of ['index', 'numbrill', 'rendix']) {
      const page = await browser.newPage();
      await page.setViewport(kPhone);
      await page.goto(`${origin}/${name}.html`);
      if (name !== 'index') await page.waitForSelector('.xterm-rows');
      await new Promise((resolve) => setTimeout(resolve, 300));
      const overflow = await page.evaluate(() =>
        document.documentElement.scrollWidth - window.innerWidth);
      assert.ok(overflow <= 0, `${name} is ${overflow} px too wide`);
      if (name === 'rendix') {
        const box = await (await page.$('#terminal')).boundingBox();
        assert.ok(box.width <= kPhone.width);
        await waitFor(page, 'the prompt', (lines) =>
          lines.join('').endsWith('Investitionssumme:'));
        await page.touchscreen.tap(box.x + box.width / 2, box.y + 40);
        const focused = await page.evaluate(() =>
          document.activeElement?.classList.contains('xterm-helper-textarea'));
        assert.ok(focused, 'a tap does not focus the terminal');
        // A touch keyboard's Enter, as Chrome on a phone sends it.
        for (const line of ['1000', '5', '1500']) {
          await page.keyboard.type(line, {delay: 15});
          await page.keyboard.press('Enter');
        }
        await waitFor(page, 'the result', (lines) => lines.join('')
            .includes('Interner Zins der Investition:   8.4 Prozent'));
      }
      await shoot(page, `phone-${name}`);
    }
  },

  // The command line's options, from the address and from the page's field:
  // the same seed gives the same tasks; rendix's one-shot form.
  async options_from_the_page(browser) {
    const query = '?optionen=' +
        encodeURIComponent('--stufe=3 --aufgaben=2 --startwert=4711');
    const page = await openProgram(browser, 'numbrill', kDesktop, query);
    // No menu: the first task follows the title.
    const firstTask = (lines) => {
      const header = lines.findIndex((line) => line.startsWith('Aufgabe 1: '));
      return header === 3 && kNumbrillTask.test(lines[header + 1] ?? '') &&
          lines.slice(header, header + 2).join('\n');
    };
    const tasks = await waitFor(page, 'the first task', firstTask);
    await pressCtrlD(page);
    await page.click('#restart');
    assert.equal(await waitFor(page, 'the same task', firstTask), tasks);
    await shoot(page, 'numbrill-options');

    const rendix = await openProgram(browser, 'rendix');
    await waitForPrompt(rendix, 'Investitionssumme: ');
    await rendix.type('#options', '1000 5 1500');
    await rendix.click('#options-form button');
    const end = await waitForEnd(rendix);
    assert.equal(end.code, 0);
    assert.deepEqual(await screen(rendix), ['8.4']);
    assert.deepEqual([...page.errors, ...rendix.errors], []);
  },

  // The index introduces both programs and leads to their pages.
  async index_page(browser) {
    const page = await browser.newPage();
    await page.setViewport(kDesktop);
    await page.goto(`${origin}/`);
    const links = await page.$$eval('a.start',
        (anchors) => anchors.map((a) => a.getAttribute('href')));
    assert.deepEqual(links, ['numbrill.html', 'rendix.html']);
    await shoot(page, 'index');
    await page.click('a[href="rendix.html"]');
    await page.waitForSelector('.xterm-rows');
    await waitForPrompt(page, 'Investitionssumme: ');
    await shoot(page, 'rendix-start');
  },
};

// ---------------------------------------------------------------- main

let origin = '';

async function main() {
  const run = scenarios[scenario];
  if (!run) throw new Error(`no scenario ${scenario}`);
  const folder = path.resolve(siteFolder);
  const server = args.includes('--python-server') ?
      await servePython(folder) : await serve(folder);
  origin = `http://127.0.0.1:${server.port ?? server.address().port}`;
  const {browser, profile} = await launch();
  let failed = false;
  try {
    await run(browser);
  } catch (error) {
    failed = true;
    console.error(error);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(`${scenario}: ${failed ? 0 : 1} passed, ${failed ? 1 : 0} failed`);
  process.exitCode = failed ? 1 : 0;
}

await main();
