// Browser tests of the table page (tabelle.html): headless Chromium, driven
// by puppeteer-core, chooses a CSV file in the page's file chooser as a
// person would, waits for the result and downloads it into a folder.
//
// Usage: node table_page_test.mjs SCENARIO --site DIR --modules NODE_MODULES
//          --fixtures DIR
//        node table_page_test.mjs --list   (the scenarios, one a line)
// Scenarios:
//   mixed_file  a file with a byte-order mark, quotes, an empty row and
//               invalid rows: the download is byte for byte the native
//               `rendix -t` output (fixtures/table_mixed.expected), named
//               after the input, and the invalid rows are listed;
//   long_file   10^5 rows: the progress bar is seen moving before the end,
//               and the rows per second are printed.
// Chromium is the one named by the CHROMIUM setting, else the first of
// chromium, chromium-browser, google-chrome on PATH. The site is served from
// 127.0.0.1 by this script; the browser reaches nothing else.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {launch, serve} from './browser_harness.mjs';

const args = process.argv.slice(2);
const scenario = args[0];
const kScenarios = ['mixed_file', 'long_file'];
if (scenario === '--list') {
  console.log(kScenarios.join('\n'));
  process.exit(0);
}
function option(name) {
  const index = args.indexOf(`--${name}`);
  if (index < 0 || index + 1 >= args.length) {
    throw new Error(`--${name} is missing`);
  }
  return args[index + 1];
}
const siteFolder = option('site');
const fixtures = option('fixtures');
const modules = option('modules');

// Chooses `file` in the page's file chooser, as a click on it would.
async function choose(page, file) {
  const [chooser] = await Promise.all([
    page.waitForFileChooser(),
    page.click('#file'),
  ]);
  await chooser.accept([file]);
}

// Waits for the result and downloads it into `folder`; the file's name and
// bytes.
async function downloadResult(page, folder) {
  await page.waitForSelector('#result:not([hidden])', {timeout: 60000});
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior',
                     {behavior: 'allow', downloadPath: folder});
  await page.click('#download');
  for (let waited = 0; waited < 20000; waited += 100) {
    const names = fs.readdirSync(folder).filter((n) => !n.endsWith('.crdownload'));
    if (names.length > 0) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      return {name: names[0], bytes: fs.readFileSync(path.join(folder, names[0]))};
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error('no download');
}

async function mixedFile(page, scratch) {
  const input = path.join(scratch, 'zinsen.csv');
  fs.copyFileSync(path.join(fixtures, 'table_mixed.csv'), input);
  await choose(page, input);
  const downloads = fs.mkdtempSync(path.join(scratch, 'downloads-'));
  const {name, bytes} = await downloadResult(page, downloads);
  assert.equal(name, 'zinsen-zins.csv');
  const expected = fs.readFileSync(path.join(fixtures, 'table_mixed.expected'));
  assert.ok(bytes.equals(expected),
            `the download differs from rendix -t:\n${bytes.toString('latin1')}`);
  const listed = await page.$$eval('#invalid tbody tr', (rows) =>
      rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
  assert.deepEqual(listed, [
    ['5', 'ungueltig: Laufzeit'],
    ['9', 'ungueltig: Summe'],
    ['11', 'ungueltig: Endwert zu gross'],
  ]);
  assert.equal(await page.$eval('#summary', (p) => p.dataset.exitCode), '1');
  // The page names the status as the manual pages and the program pages do.
  assert.match(await page.$eval('#summary', (p) => p.textContent),
               /davon 3 ungültig \(Exit-Status 1\)\.$/);
}

async function longFile(page, scratch) {
  const input = path.join(scratch, 'lang.csv');
  const rows = ['Summe;Laufzeit;Endwert'];
  let seed = 12345;
  const next = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  for (let row = 0; row < 100000; ++row) {
    const sum = 100 + next(1000000);
    rows.push(`${sum},${next(100)};${1 + next(40)};${sum * 2 + next(1000)}`);
  }
  fs.writeFileSync(input, rows.join('\n') + '\n');
  await choose(page, input);
  // The bar's value, sampled while the table is worked on.
  const seen = new Set();
  for (let waited = 0; waited < 60000; waited += 10) {
    const state = await page.evaluate(() => ({
      value: document.getElementById('progress').value,
      max: document.getElementById('progress').max,
      done: !document.getElementById('result').hidden,
    }));
    if (state.done) break;
    if (state.value > 0 && state.value < state.max) seen.add(state.value);
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
  assert.ok(seen.size >= 2, `the progress bar was seen at ${[...seen]}`);
  const downloads = fs.mkdtempSync(path.join(scratch, 'downloads-'));
  const {bytes} = await downloadResult(page, downloads);
  assert.equal(bytes.toString('latin1').split('\r\n').length - 1, 100001);
  const perSecond = await page.$eval('#summary', (p) => p.dataset.rowsPerSecond);
  console.log(`table page: ${perSecond} rows per second`);
}

const scenarios = {mixed_file: mixedFile, long_file: longFile};
assert.deepEqual(Object.keys(scenarios), kScenarios);

async function main() {
  if (!scenarios[scenario]) throw new Error(`no scenario ${scenario}`);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'table-page-'));
  const server = await serve(path.resolve(siteFolder));
  const {browser, profile} = await launch(modules);
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error));
    await page.goto(`http://127.0.0.1:${server.port}/tabelle.html`);
    await scenarios[scenario](page, scratch);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(scratch, {recursive: true, force: true});
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
