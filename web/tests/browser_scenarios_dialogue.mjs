// The browser scenarios of the console dialogue: both programs played on
// their pages as at the console, the report, the end of input, the page's
// restart, its width on a phone, and the arguments from the address.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import {
  context, kDesktop, kNumbrillTask, kPhone, openProgram, pressCtrlD, report,
  screen, setForgiving, shoot, solve, startWith, typeLine, waitFor,
  waitForEnd, waitForPrompt,
} from './browser_harness.mjs';

export const scenarios = {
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
    const typed = fs.readFileSync(path.join(context.fixtures,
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
        path.join(context.fixtures, 'rendix_whole_run.output'));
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
    await setForgiving(page, false);
    await startWith(page, '');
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
    await setForgiving(rendix, false);
    await startWith(rendix, '');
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
    await setForgiving(page, false);
    await startWith(page, '');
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
      await page.goto(`${context.origin}/${name}.html`);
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
    await startWith(rendix, '1000 5 1500');
    const end = await waitForEnd(rendix);
    assert.equal(end.code, 0);
    assert.deepEqual(await screen(rendix), ['8.4']);
    assert.deepEqual([...page.errors, ...rendix.errors], []);
  },

  // The index introduces both programs and leads to their pages.
  async index_page(browser) {
    const page = await browser.newPage();
    await page.setViewport(kDesktop);
    await page.goto(`${context.origin}/`);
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
