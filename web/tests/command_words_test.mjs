// The field of arguments split as sh splits a command line, and made the
// bytes the programs read.
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {test} from 'node:test';

const CommandWords = createRequire(import.meta.url)(
    '../site/command_words.js');

test('words as sh splits them, nothing expanded', () => {
  const cases = [
    ['', []],
    ['  \t ', []],
    ['-s 1', ['-s', '1']],
    ["-r '+-' -s 1", ['-r', '+-', '-s', '1']],
    ['-r "+-" -s 1', ['-r', '+-', '-s', '1']],
    ['-r \\* -k 7', ['-r', '*', '-k', '7']],
    ["--rechenarten='+ -'", ['--rechenarten=+ -']],
    ["a'b c'd", ['ab cd']],
    ["'' \"\"", ['', '']],
    ["'a\\b'", ['a\\b']],
    ["'\"'", ['"']],
    ['"\'"', ["'"]],
    ['"a\\"b"', ['a"b']],
    ['"a\\\\b"', ['a\\b']],
    ['"a\\$b"', ['a$b']],
    ['"a\\xb"', ['a\\xb']],
    ['a\\ b', ['a b']],
    ['a\\\nb', ['ab']],
    ['"a\\\nb"', ['ab']],
    ['a\\', ['a\\']],
    ['$HOME `date` *.txt ~', ['$HOME', '`date`', '*.txt', '~']],
    ['1000\n5\t1500', ['1000', '5', '1500']],
    ['--stufe=ä', ['--stufe=ä']],
  ];
  for (const [text, words] of cases) {
    assert.deepEqual(CommandWords.split(text), {words}, JSON.stringify(text));
  }
});

test('an open quote is a problem that names it and where it opens', () => {
  const cases = [
    ["-r '+-", "'", 4],
    ['-r "+-', '"', 4],
    ['"a\\"', '"', 1],
    ["a 'b' 'c", "'", 7],
    ["\"it's", '"', 1],
  ];
  for (const [text, quote, at] of cases) {
    const {problem, words} = CommandWords.split(text);
    assert.equal(words, undefined, text);
    assert.ok(problem.includes(`Anführungszeichen ${quote} an Stelle ${at} `),
              `${text}: ${problem}`);
  }
});

test('the words as Windows-1252 bytes', () => {
  const cases = [
    ['-s 1', [[0x2d, 0x73], [0x31]]],
    ['--stufe=ä', [[...Buffer.from('--stufe='), 0xe4]]],
    ['€ ß', [[0x80], [0xdf]]],
    ["''", [[]]],
  ];
  for (const [text, words] of cases) {
    const {arguments: bytes} = CommandWords.toArguments(text);
    assert.deepEqual(bytes.map((word) => [...word]), words, text);
  }
});

test('a character beyond Windows-1252 is refused and named', () => {
  for (const [text, shown] of [['--stufe=Ω', 'Ω'], ['-r 😀', '😀'],
    ['a\0b', 'U+0000'], ["-r '+-", null]]) {
    const {problem, arguments: bytes} = CommandWords.toArguments(text);
    assert.equal(bytes, undefined, text);
    if (shown !== null) {
      assert.ok(problem.includes(`„${shown}“`), problem);
      assert.ok(problem.includes('Windows-1252'), problem);
    } else {
      assert.ok(problem.includes('Anführungszeichen'), problem);
    }
  }
});
