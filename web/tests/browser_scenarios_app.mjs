// The browser scenarios of the page as an app for learners: a finished run
// stays, no line wraps on a phone, the sign of a pending read, Ctrl-C, the
// arguments split as sh splits them, the end of input in one tap, the
// keypad, the site without a network, forgiving typing, and numbrill's
// worksheet printed.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import {
  assertNoWrappedRow, context, isWaiting, kDesktop, kPhone, kSmallPhone,
  openProgram, pressCtrl, report, screen, setForgiving, shoot, sleep, solve,
  startWith,
  typeLine, waitFor, waitForEnd, waitForPrompt, waitForTask, waitForVerdict,
} from './browser_harness.mjs';

// Answers `count` numbrill tasks from the tasks shown; `answerFor(n, right)`
// gives the answer to task n (by default the right one), `enter(page,
// text)` hands it over (by default typed). Gives the number of right
// answers.
async function answerTasks(page, count, {
  answerFor = (n, right) => right, enter = typeLine, header = 'Aufgabe',
} = {}) {
  let rightAnswers = 0;
  for (let n = 1; n <= count; ++n) {
    const task = await waitForTask(page, n, header);
    const right = solve(task.left, task.operator, task.right);
    const answer = answerFor(n, right);
    await enter(page, String(answer));
    const verdict = await waitForVerdict(page, task, answer);
    assert.equal(verdict, answer === right ? 'Richtig!' : 'Leider falsch!');
    if (answer === right) ++rightAnswers;
  }
  return rightAnswers;
}

function scoreLine(count, right) {
  return `Von ${count} Aufgaben haben Sie ${right} richtig beantwortet.`;
}

// The keypad's button for `key` (the bytes it sends), tapped.
async function tapKey(page, key) {
  const centre = await page.evaluate((data) => {
    const button = [...document.querySelectorAll('#keypad button')]
        .find((candidate) => candidate.dataset.key === data);
    if (!button || button.disabled) return null;
    button.scrollIntoView({block: 'nearest'});
    const box = button.getBoundingClientRect();
    return {x: box.x + box.width / 2, y: box.y + box.height / 2};
  }, key);
  assert.ok(centre, `no key ${JSON.stringify(key)} to tap`);
  await page.touchscreen.tap(centre.x, centre.y);
}

async function tapLine(page, text) {
  for (const character of text) await tapKey(page, character);
  await tapKey(page, '\r');
}

export const scenarios = {
  // After the last Enter the run has ended: more Enters, typed keys and a
  // pause do not start a new one, the score and the exit status stay, and
  // nothing has taken the focus. Tab, then Enter, on "Neu starten" starts
  // the next run on purpose.
  async second_enter_keeps_the_score(browser) {
    const page = await openProgram(browser, 'numbrill', kDesktop,
        '?optionen=' + encodeURIComponent('-s 1 -n 2 --startwert=7'));
    const right = await answerTasks(page, 2);
    await waitFor(page, 'the score',
        (lines) => lines[lines.length - 1] === scoreLine(2, right));
    await page.keyboard.press('Enter');
    assert.equal((await waitForEnd(page)).code, 0);
    const ended = await screen(page);
    for (const pause of [300, 700]) {
      await sleep(pause);
      await page.keyboard.press('Enter');
    }
    await page.keyboard.type('5\r', {delay: 15});
    await sleep(300);
    assert.deepEqual(await screen(page), ended);
    const end = await waitForEnd(page);
    assert.equal(end.code, 0);
    assert.match(end.text, /Exit-Status 0/);
    assert.equal(await page.evaluate(() => document.activeElement.id), '');
    await shoot(page, 'numbrill-ended');

    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id),
                 'restart');
    await page.keyboard.press('Enter');
    await waitForTask(page, 1);
    assert.equal(await page.$eval('#status', (status) => status.hidden), true);
    assert.deepEqual(page.errors, []);
  },

  // At 360 and at 390 pixels, portrait: no row of the terminal continues
  // the one before it, for numbrill's whole run with every answer wrong
  // (so with every kind of hint), a run with options, the failure report,
  // and rendix's run and report.
  async no_wrapped_line_on_phones(browser) {
    const sizes = [];
    for (const viewport of [kSmallPhone, kPhone]) {
      const width = viewport.width;
      const page = await openProgram(browser, 'numbrill', viewport);
      await waitForPrompt(page, 'Schwierigkeitsgrad: ');
      await typeLine(page, '3');
      await answerTasks(page, 10, {answerFor: (n, right) => right + 1});
      await waitFor(page, 'the score',
          (lines) => lines[lines.length - 1] === scoreLine(10, 0));
      const numbrill = await assertNoWrappedRow(page, `numbrill at ${width}`);
      assert.ok(numbrill.rows.some(
          (row) => row.startsWith('Ihr Ergebnis wuerde zu folgender')));
      await shoot(page, `phone-${width}-numbrill`);
      await page.keyboard.press('Enter');
      await waitForEnd(page);

      await startWith(page, '-s 2 -n 3 -w -z --startwert=11');
      await answerTasks(page, 3, {answerFor: (n, right) => right - 1});
      await answerTasks(page, 3, {header: 'Wiederholung'});
      await waitFor(page, 'the time',
          (lines) => lines[lines.length - 1].startsWith('Zeit: '));
      await assertNoWrappedRow(page, `numbrill -w -z at ${width}`);
      await page.keyboard.press('Enter');
      await waitForEnd(page);

      await setForgiving(page, false);
      await startWith(page, '');
      await waitForPrompt(page, 'Schwierigkeitsgrad: ');
      await typeLine(page, '1');
      await waitForTask(page, 1);
      await typeLine(page, 'x');
      assert.ok(await waitFor(page, 'the report', report));
      await assertNoWrappedRow(page, `numbrill's report at ${width}`);
      await shoot(page, `phone-${width}-numbrill-report`);

      const rendix = await openProgram(browser, 'rendix', viewport);
      for (const [prompt, line] of [['Investitionssumme: ', '1000'],
        ['Laufzeit: ', '5'], ['Erwarteter Endwert nach 5 Jahren: ', '1500']]) {
        await waitForPrompt(rendix, prompt);
        await typeLine(rendix, line);
      }
      await waitFor(rendix, 'the result', (lines) => lines.includes(
          'Interner Zins der Investition:   8.4 Prozent'));
      const result = await assertNoWrappedRow(rendix, `rendix at ${width}`);
      await shoot(rendix, `phone-${width}-rendix`);
      await rendix.keyboard.press('Enter');
      await waitForEnd(rendix);
      await startWith(rendix, '');
      await waitForPrompt(rendix, 'Investitionssumme: ');
      await typeLine(rendix, '1e400');
      assert.ok(await waitFor(rendix, 'the report', report));
      await assertNoWrappedRow(rendix, `rendix's report at ${width}`);
      sizes.push(`${width} px: numbrill ${numbrill.fontSize} px in ` +
                 `${numbrill.cols} columns, rendix ${result.fontSize} px ` +
                 `in ${result.cols} columns`);
      assert.deepEqual([...page.errors, ...rendix.errors], []);
    }
    console.log(sizes.join('\n'));
  },

  // The sign of a pending read: on at every prompt, off from the moment a
  // line is handed over until the program reads again, so off while it
  // computes and writes; off after the end. Nothing is written while it
  // is on.
  async wait_indicator(browser) {
    const page = await browser.newPage();
    await page.setViewport(kDesktop);
    await page.evaluateOnNewDocument(() => {
      window.waitLog = [];
      document.addEventListener('DOMContentLoaded', () => {
        const sign = document.getElementById('waiting');
        new MutationObserver(() => window.waitLog.push({
          on: !sign.hidden,
          written: window.programOutput ? window.programOutput().length : 0,
        })).observe(sign, {attributes: true, attributeFilter: ['hidden']});
      });
    });
    await page.goto(`${context.origin}/rendix.html`);
    const lines = ['0', '1000', '5', '1500'];
    const prompts = ['Investitionssumme: ', 'Investitionssumme: ',
      'Laufzeit: ', 'Erwarteter Endwert nach 5 Jahren: '];
    for (let i = 0; i < lines.length; ++i) {
      await waitForPrompt(page, prompts[i]);
      await sleep(50);
      assert.equal(await isWaiting(page), true, `no sign at ${prompts[i]}`);
      await typeLine(page, lines[i]);
    }
    await waitFor(page, 'the result', (rows) => rows.includes(
        'Interner Zins der Investition:   8.4 Prozent'));
    assert.equal(await isWaiting(page), true, 'no sign at the last wait');
    await page.keyboard.press('Enter');
    await waitForEnd(page);
    assert.equal(await isWaiting(page), false);
    const log = await page.evaluate(() => window.waitLog);
    assert.equal(log.length, 2 * (lines.length + 1));
    log.forEach((entry, i) => {
      assert.equal(entry.on, i % 2 === 0, `change ${i} of ${log.length}`);
      if (i === 0) return;
      if (entry.on) {
        assert.ok(entry.written > log[i - 1].written,
                  `the program wrote nothing before read ${i / 2 + 1}`);
      } else {
        assert.equal(entry.written, log[i - 1].written,
                     'the program wrote while it waited');
      }
    });
  },

  // Ctrl-C at a prompt ends the run as at a console: no report, no score,
  // exit status 130. The button does the same for touch.
  async ctrl_c_ends_with_130(browser) {
    const page = await openProgram(browser, 'numbrill', kDesktop,
        '?optionen=' + encodeURIComponent('-s 1 -n 3 --startwert=2'));
    await answerTasks(page, 1);
    await waitForTask(page, 2);
    await page.keyboard.type('1', {delay: 15});
    await pressCtrl(page, 'KeyC');
    const end = await waitForEnd(page);
    assert.equal(end.code, 130);
    assert.match(end.text, /Exit-Status 130/);
    const lines = await screen(page);
    assert.match(lines[lines.length - 1], /= 1\^C$/);
    assert.equal(report(lines), null);
    assert.ok(!lines.some((line) => line.startsWith('Von ')));
    assert.equal(await isWaiting(page), false);
    // Keys after the end go nowhere.
    await typeLine(page, '3');
    assert.deepEqual(await screen(page), lines);

    const rendix = await openProgram(browser, 'rendix');
    await waitForPrompt(rendix, 'Investitionssumme: ');
    await typeLine(rendix, '1000');
    await waitForPrompt(rendix, 'Laufzeit: ');
    await rendix.click('#interrupt');
    assert.equal((await waitForEnd(rendix)).code, 130);
    assert.equal(report(await screen(rendix)), null);
    await shoot(rendix, 'rendix-interrupted');
    assert.deepEqual([...page.errors, ...rendix.errors], []);
  },

  // The field of arguments as sh splits it: quotes and a backslash as in
  // the README's examples; a non-ASCII letter reaches the program as its
  // Windows-1252 byte and is echoed by the usage error; an open quote and a
  // character beyond Windows-1252 start nothing and say why.
  async arguments_split_like_the_shell(browser) {
    const page = await openProgram(browser, 'numbrill');
    await waitForPrompt(page, 'Schwierigkeitsgrad: ');
    await startWith(page, "-r '+-' -s 1 -n 3 --startwert=5");
    for (let n = 1; n <= 3; ++n) {
      const task = await waitForTask(page, n);
      assert.match(task.operator, /^[+-]$/);
      await typeLine(page, String(solve(task.left, task.operator,
                                        task.right)));
    }
    await waitFor(page, 'the score',
        (lines) => lines[lines.length - 1] === scoreLine(3, 3));
    assert.equal(await page.$eval('#command', (shown) => shown.textContent),
                 "numbrill -g -r '+-' -s 1 -n 3 --startwert=5");
    await page.keyboard.press('Enter');
    assert.equal((await waitForEnd(page)).code, 0);

    await startWith(page, '-r \\* -s "1" -n 1');
    const task = await waitForTask(page, 1);
    assert.equal(task.operator, '*');
    await pressCtrl(page, 'KeyC');
    await waitForEnd(page);

    await startWith(page, '--stufe=ä');
    assert.equal((await waitForEnd(page)).code, 2);
    const usage = await screen(page);
    assert.ok(usage.some((line) => line.startsWith('numbrill: ') &&
                                   line.endsWith(': ä')), usage.join('\n'));
    const bytes = await page.evaluate(() => Array.from(window.programOutput()));
    assert.ok(bytes.includes(0xe4) && !bytes.includes(0xc3));
    await shoot(page, 'numbrill-usage-error');

    for (const [text, problem] of [["-r '+-", /Anführungszeichen ' /],
      ['-r "+', /Anführungszeichen " /], ['--stufe=Ω', /„Ω“.*Windows-1252/]]) {
      await startWith(page, text);
      const shown = await page.$eval('#options-problem',
          (box) => !box.hidden && box.textContent);
      assert.match(shown, problem);
      assert.match(shown, /nicht gestartet/);
      assert.deepEqual(await screen(page), usage, 'a run was started');
      assert.equal((await waitForEnd(page)).code, 2);
    }
    assert.deepEqual(page.errors, []);
  },

  // "Eingabe beenden" once after a typed answer: the answer is taken, the
  // input ends, the remaining task counts 0 and the run ends.
  async end_of_input_in_one_tap(browser) {
    const page = await openProgram(browser, 'numbrill', kDesktop,
        '?optionen=' + encodeURIComponent('-s 1 -n 2 --startwert=3'));
    const task = await waitForTask(page, 1);
    await page.keyboard.type('0', {delay: 15});
    await page.click('#end-input');
    const end = await waitForEnd(page);
    assert.equal(end.code, 0);
    const lines = await screen(page);
    const shown = `${task.left} ${task.operator} ${task.right} = 0`;
    assert.ok(lines.some((line) => line.startsWith(shown) &&
        /(Richtig!|Leider falsch!)$/.test(line)), lines.join('\n'));
    assert.ok(lines.some((line) => /^Von 2 Aufgaben haben Sie/.test(line)));
    assert.deepEqual(page.errors, []);
  },

  // A whole numbrill run at a phone's size with touch, done by tapping the
  // keypad alone: the level, answers with a minus and a Backspace, the
  // last Enter. No key takes the focus. rendix's keypad has a decimal
  // point; a desktop shows no keypad.
  async keypad_whole_run(browser) {
    const page = await openProgram(browser, 'numbrill', kPhone);
    assert.equal(await page.$eval('#keypad', (pad) => pad.hidden), false);
    const keys = await page.$$eval('#keypad button',
        (buttons) => buttons.map((button) => button.dataset.key));
    assert.deepEqual([...keys].sort(), [...'0123456789-', '\x7f', '\r'].sort());
    assert.equal(await page.evaluate(
        () => document.querySelector('.xterm-helper-textarea').inputMode),
    'numeric');
    await waitForPrompt(page, 'Schwierigkeitsgrad: ');
    await tapLine(page, '3');
    const focus = () => page.evaluate(
        () => document.activeElement.closest('#keypad') === null);
    let negative = false;
    const right = await answerTasks(page, 10, {
      answerFor: (n, answer) => {
        negative ||= answer < 0;
        return n === 10 ? answer + 1 : answer;
      },
      enter: async (target, text) => {
        await tapKey(target, '9');
        await tapKey(target, '\x7f');
        await tapLine(target, text);
        assert.ok(await focus(), 'a key of the keypad took the focus');
      },
    });
    assert.equal(right, 9);
    await waitFor(page, 'the score',
        (lines) => lines[lines.length - 1] === scoreLine(10, 9));
    await shoot(page, 'phone-keypad');
    await tapKey(page, '\r');
    assert.equal((await waitForEnd(page)).code, 0);
    await shoot(page, 'phone-keypad-end');
    assert.deepEqual(page.errors, []);
    if (!negative) console.log('(no negative answer in this run)');

    const rendix = await openProgram(browser, 'rendix', kSmallPhone);
    await waitForPrompt(rendix, 'Investitionssumme: ');
    for (const line of ['1000.5', '5', '1500']) await tapLine(rendix, line);
    await waitFor(rendix, 'the result', (lines) => lines.includes(
        'Interner Zins der Investition:   8.4 Prozent'));
    await shoot(rendix, 'phone-360-rendix-keypad');

    const desktop = await openProgram(browser, 'numbrill', kDesktop);
    assert.equal(await desktop.$eval('#keypad', (pad) => pad.hidden), true);
  },

  // After one visit the site works without its server: both programs load
  // from the service worker's cache and run a whole run; the manifest
  // names icons that the site has.
  async offline_after_one_visit(browser) {
    const page = await openProgram(browser, 'numbrill');
    await page.waitForFunction(
        () => navigator.serviceWorker.controller !== null, {timeout: 15000});
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch('manifest.webmanifest')).json();
      return Promise.all(manifest.icons.map(async (icon) => {
        const answer = await fetch(icon.src);
        return `${icon.sizes} ${answer.status} ${answer.headers.get(
            'content-type')}`;
      }));
    });
    assert.deepEqual(icons, ['192x192 200 image/png', '512x512 200 image/png']);
    await context.server.stop();
    assert.equal(await page.evaluate(() => fetch('nicht-im-cache.txt')
        .then(() => 'served', () => 'no server')), 'no server');

    await page.reload();
    await waitForPrompt(page, 'Schwierigkeitsgrad: ');
    await typeLine(page, '2');
    const right = await answerTasks(page, 10);
    await waitFor(page, 'the score',
        (lines) => lines[lines.length - 1] === scoreLine(10, right));
    await page.keyboard.press('Enter');
    assert.equal((await waitForEnd(page)).code, 0);

    await page.goto(`${context.origin}/rendix.html`);
    for (const [prompt, line] of [['Investitionssumme: ', '1000'],
      ['Laufzeit: ', '5'], ['Erwarteter Endwert nach 5 Jahren: ', '1500']]) {
      await waitForPrompt(page, prompt);
      await typeLine(page, line);
    }
    await waitFor(page, 'the result', (lines) => lines.includes(
        'Interner Zins der Investition:   8.4 Prozent'));
    await page.keyboard.press('Enter');
    assert.equal((await waitForEnd(page)).code, 0);
    await page.goto(`${context.origin}/`);
    assert.equal(await page.$$eval('a.start', (links) => links.length), 2);
    await page.goto(`${context.origin}/tabelle.html`);
    await page.waitForSelector('#file');
  },

  // "Tippfehler verzeihen" is ticked at first and shown in the command line:
  // a typo is asked for again, in numbrill and in rendix. Cleared, the
  // typo ends the run with the report.
  async forgiving_typing(browser) {
    const page = await openProgram(browser, 'numbrill');
    assert.equal(await page.$eval('#forgiving', (box) => box.checked), true);
    await waitForPrompt(page, 'Schwierigkeitsgrad: ');
    assert.equal(await page.$eval('#command', (shown) => shown.textContent),
                 'numbrill -g');
    await typeLine(page, '1');
    const task = await waitForTask(page, 1);
    const prompt = `${task.left} ${task.operator} ${task.right} =`;
    await typeLine(page, '1o');
    await waitFor(page, 'the prompt asked again', (lines) =>
      lines[lines.length - 1] === prompt &&
          lines[lines.length - 2] === 'Bitte wiederholen Sie Ihre Eingabe:' &&
          lines[lines.length - 3] === `${prompt} 1o`);
    const right = solve(task.left, task.operator, task.right);
    await typeLine(page, String(right));
    assert.equal(await waitForVerdict(page, task, right), 'Richtig!');
    await shoot(page, 'numbrill-forgiving');

    const rendix = await openProgram(browser, 'rendix');
    await waitForPrompt(rendix, 'Investitionssumme: ');
    await typeLine(rendix, '1,5');
    await waitFor(rendix, 'the sum asked again', (lines) =>
      lines[lines.length - 1] === 'Investitionssumme:' &&
          lines[lines.length - 2] ===
              'Bitte eine Zahl mit Dezimalpunkt eingeben.');
    await typeLine(rendix, '1e400');
    const overflow = await waitFor(rendix, 'the overflow report', report);
    assert.equal(overflow.error, 'EOverflow');
    assert.equal((await waitForEnd(rendix)).code, 1);

    await setForgiving(rendix, false);
    await startWith(rendix, '');
    assert.equal(await rendix.$eval('#command', (shown) => shown.textContent),
                 'rendix');
    await waitForPrompt(rendix, 'Investitionssumme: ');
    await typeLine(rendix, '1,5');
    assert.equal((await waitFor(rendix, 'the report', report)).error,
                 'EInOutError');
    assert.equal((await waitForEnd(rendix)).code, 1);
    assert.deepEqual([...page.errors, ...rendix.errors], []);
  },

  // "Arbeitsblatt" runs numbrill with --arbeitsblatt and the page's
  // arguments and lays the sheet out for print: rendered to PDF on A4, the
  // first page has the head and every task, the key stands on a page of its
  // own with every result, and nothing of the terminal is printed. The
  // dialogue with the sheet's own line poses the same tasks. Without a
  // level the usage error stays on the terminal.
  async worksheet_print_view(browser) {
    const page = await openProgram(browser, 'numbrill');
    await waitForPrompt(page, 'Schwierigkeitsgrad: ');
    await page.$eval('#options', (field) => {
      field.value = '';
    });
    await page.click('#worksheet');
    assert.equal((await waitForEnd(page)).code, 2);
    assert.equal(await page.$eval('#sheet-view', (view) => view.hidden), true);

    await page.$eval('#options', (field) => {
      field.value = '-s 3 -n 24 --startwert=5';
    });
    await page.click('#worksheet');
    await page.waitForSelector('#sheet-view:not([hidden])');
    const text = Buffer.from(await page.evaluate(
        () => Array.from(window.programOutput()))).toString('latin1');
    const [tasksPart, keyPart] = text.split('\f');
    const kCell = /(\d+)\) +(.+?) += +(_+|-?\d+)/g;
    const cells = (part) => [...part.matchAll(kCell)]
        .map((match) => ({number: Number(match[1]), task: match[2],
          after: match[3]}))
        .sort((a, b) => a.number - b.number);
    const tasks = cells(tasksPart);
    const key = cells(keyPart);
    assert.equal(tasks.length, 24);
    const shown = await page.$$eval('#sheet .sheet-page:first-child li',
        (items) => items.map((item) => item.textContent));
    assert.deepEqual(shown, tasks.map(({number, task}) => `${number})${task} =`));
    await shoot(page, 'numbrill-worksheet');

    fs.mkdirSync(context.screenshots, {recursive: true});
    const pdf = path.join(context.screenshots, 'numbrill-worksheet.pdf');
    await page.pdf({path: pdf, format: 'A4', preferCSSPageSize: true});
    const read = spawnSync('pdftotext', ['-layout', pdf, '-'],
                           {encoding: 'utf8'});
    assert.equal(read.status, 0, `pdftotext: ${read.error ?? read.stderr}`);
    const pages = read.stdout.split('\f').filter((p) => p.trim() !== '');
    const flat = (p) => p.replace(/\s+/g, ' ');
    const keyAt = pages.findIndex((p) => p.includes('Lösungen'));
    assert.ok(keyAt >= 1, `the key shares the first page:\n${read.stdout}`);
    const sheetText = flat(pages.slice(0, keyAt).join(' '));
    const keyText = flat(pages.slice(keyAt).join(' '));
    assert.match(flat(pages[0]), /Name:.*Datum:/);
    assert.ok(!keyText.includes('Name:'));
    for (const [i, {number, task}] of tasks.entries()) {
      assert.ok(sheetText.includes(`${number}) ${task} =`),
                `task ${number} not on the sheet`);
      assert.ok(keyText.includes(`${number}) ${task} = ${key[i].after}`),
                `result ${number} not in the key`);
    }
    assert.ok(!read.stdout.includes('Eingabe beenden'));

    await page.click('#close-sheet');
    const runLine = await page.$eval('.sheet-run', (line) => line.textContent);
    const [, args] = runLine.match(/^Aufgaben von: numbrill (.*)$/);
    await startWith(page, args);
    for (const {number, task} of tasks.slice(0, 5)) {
      const posed = await waitForTask(page, number);
      assert.equal(`${posed.left} ${posed.operator} ${posed.right}`, task);
      await typeLine(page, '0');
    }
    assert.deepEqual(page.errors, []);
  },
};
