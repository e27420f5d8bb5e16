// numbrill's worksheet text read back into its tasks and results, as the
// print view lays them out.
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {test} from 'node:test';

const Worksheet = createRequire(import.meta.url)('../site/worksheet.js');

// A sheet as numbrill writes it: CR LF lines, the tasks in rows of
// columns, a form feed, the key in the same places.
const kSheet = [
  'Name: ______________________________    Datum: ________________',
  'Aufgaben von: numbrill -s 3 -n 5 --startwert=5',
  '',
  ' 1) 60 * 1    = _____    2) -81 - -1  = _____    3) 48 div 59 = _____',
  '',
  ' 4) 16 + 29   = _____    5) 77 div -8 = _____',
  '\fLoesungen',
  'Aufgaben von: numbrill -s 3 -n 5 --startwert=5',
  '',
  ' 1) 60 * 1    = 60       2) -81 - -1  = -80      3) 48 div 59 = 0',
  ' 4) 16 + 29   = 45       5) 77 div -8 = -9',
  '',
].join('\r\n');

test('the tasks and their results in the order of their numbers', () => {
  assert.deepEqual(Worksheet.parse(kSheet), {
    runLine: 'numbrill -s 3 -n 5 --startwert=5',
    tasks: [
      {number: 1, task: '60 * 1', result: '60'},
      {number: 2, task: '-81 - -1', result: '-80'},
      {number: 3, task: '48 div 59', result: '0'},
      {number: 4, task: '16 + 29', result: '45'},
      {number: 5, task: '77 div -8', result: '-9'},
    ],
  });
});

test('a text that is no worksheet gives nothing', () => {
  const cases = [
    ['no form feed', kSheet.replace('\f', '')],
    ['a usage error', 'numbrill: Arbeitsblatt verlangt eine Stufe\r\n'],
    ['a task missing in the key', kSheet.replace(' 4) 16 + 29   = 45', '')],
    ['another task in the key', kSheet.replace('= 45', '= 45').replace(
        ' 4) 16 + 29   = 45', ' 4) 16 + 28   = 44')],
    ['a number missing', kSheet.replace(' 2) -81 - -1  = _____', '')],
    ['no head line', kSheet.replace(/Aufgaben von: [^\r]*/g, '')],
  ];
  for (const [what, text] of cases) {
    assert.equal(Worksheet.parse(text), null, what);
  }
});
