// Browser tests of the web site: runs one scenario in headless Chromium
// (browser_harness.mjs), or lists them all. CMake registers one test for
// each scenario that --list names, so every scenario written here runs.
//
// Usage: node browser_test.mjs --list
//        node browser_test.mjs SCENARIO --site DIR --modules NODE_MODULES
//          --screenshots DIR --fixtures DIR [--python-server]
// With --python-server the site is served by `python3 -m http.server`, as
// the README suggests, instead of by this script.
import fs from 'node:fs';
import path from 'node:path';

import {context, launch, serve, servePython} from './browser_harness.mjs';
import {scenarios as app} from './browser_scenarios_app.mjs';
import {scenarios as dialogue} from './browser_scenarios_dialogue.mjs';

const scenarios = {...dialogue, ...app};
const args = process.argv.slice(2);

function option(name) {
  const index = args.indexOf(`--${name}`);
  if (index < 0 || index + 1 >= args.length) {
    throw new Error(`--${name} is missing`);
  }
  return args[index + 1];
}

async function main() {
  if (args[0] === '--list') {
    console.log(Object.keys(scenarios).join('\n'));
    return;
  }
  const scenario = args[0];
  const run = scenarios[scenario];
  if (!run) throw new Error(`no scenario ${scenario}`);
  const folder = path.resolve(option('site'));
  context.screenshots = option('screenshots');
  context.fixtures = option('fixtures');
  const server = args.includes('--python-server') ?
      await servePython(folder) : await serve(folder);
  context.server = server;
  context.origin = `http://127.0.0.1:${server.port}`;
  const {browser, profile} = await launch(option('modules'));
  let failed = false;
  try {
    await run(browser);
  } catch (error) {
    failed = true;
    console.error(error);
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  console.log(`${scenario}: ${failed ? 'failed' : 'passed'}`);
  process.exitCode = failed ? 1 : 0;
}

await main();
