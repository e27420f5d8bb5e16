// The page's line discipline: what a program's reads get from the keys,
// what is echoed, and when a read is pending.
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {test} from 'node:test';

const LineDiscipline = createRequire(import.meta.url)(
    '../site/line_discipline.js');

// A discipline with its echo, its changes of the waiting sign and its
// interrupts recorded.
function make() {
  const seen = {echo: '', waiting: [], interrupts: 0};
  const discipline = new LineDiscipline({
    echo: (text) => {
      seen.echo += text;
    },
    onWaiting: (on) => seen.waiting.push(on),
    onInterrupt: () => ++seen.interrupts,
  });
  return {discipline, seen};
}

const text = (bytes) => Buffer.from(bytes).toString('latin1');

// The reads of a program that reads `reads` times, with `keys` received
// (each entry one receive call) before the first read.
async function readsAfter(keys, reads, capacity = 64) {
  const {discipline, seen} = make();
  for (const key of keys) {
    if (key === 'END') {
      discipline.endInput();
    } else {
      discipline.receive(key);
    }
  }
  const got = [];
  for (let i = 0; i < reads; ++i) got.push(text(await discipline.read(capacity)));
  return {got, seen};
}

test('keys become the lines that the reads get', async () => {
  const cases = [
    // keys, reads, what they get
    [['12\r'], 1, ['12\r\n']],
    [['1', '2', '\r'], 1, ['12\r\n']],
    [['12\n'], 1, ['12\r\n']],
    [['1\r\n2\r\n'], 2, ['1\r\n', '2\r\n']],
    [['1\n\r2\r'], 3, ['1\r\n', '\r\n', '2\r\n']],
    [['19\x7f\x7f1000\r'], 1, ['1000\r\n']],
    [['\x7f5\r'], 1, ['5\r\n']],
    [['\x1b[A7\x1bOP\r'], 1, ['7\r\n']],
    [['ä\r'], 1, ['\xe4\r\n']],
    [['Ω\r'], 1, ['?\r\n']],
    [['\x04'], 2, ['', '']],
    [['12\x04'], 1, ['12']],
    [['12\x04\x04'], 2, ['12', '']],
    [['12', 'END'], 2, ['12', '']],
    [['END'], 2, ['', '']],
    [['1\r', 'END'], 2, ['1\r\n', '']],
    [['1\r2', 'END'], 3, ['1\r\n', '2', '']],
  ];
  for (const [keys, reads, expected] of cases) {
    const {got} = await readsAfter(keys, reads);
    assert.deepEqual(got, expected, JSON.stringify(keys));
  }
});

test('a read gets at most its capacity; the rest of the line waits', async () => {
  const {got} = await readsAfter(['123456\r', 'END'], 3, 4);
  assert.deepEqual(got, ['1234', '56\r\n', '']);
});

test('a pasted text is echoed line by line as the lines are read', async () => {
  const {discipline, seen} = make();
  discipline.receive('1000\n5\n');
  assert.equal(seen.echo, '1000\r\n');
  assert.equal(text(await discipline.read(64)), '1000\r\n');
  assert.equal(seen.echo, '1000\r\n');
  assert.equal(text(await discipline.read(64)), '5\r\n');
  assert.equal(seen.echo, '1000\r\n5\r\n');
});

test('the waiting sign is on exactly while a read is pending', async () => {
  const {discipline, seen} = make();
  const first = discipline.read(64);
  assert.deepEqual(seen.waiting, [true]);
  discipline.receive('4');
  assert.deepEqual(seen.waiting, [true]);
  discipline.receive('\r');
  assert.deepEqual(seen.waiting, [true, false]);
  assert.equal(text(await first), '4\r\n');
  discipline.receive('5\r');
  await discipline.read(64);  // a line already there: on, then off at once
  assert.deepEqual(seen.waiting, [true, false, true, false]);
});

test('Ctrl-C drops what is unread; the read under way never returns', async () => {
  const {discipline, seen} = make();
  discipline.receive('1\n');
  assert.equal(text(await discipline.read(64)), '1\r\n');
  discipline.receive('2\n3');
  discipline.receive('\x03');
  assert.equal(seen.interrupts, 1);
  assert.ok(seen.echo.endsWith('^C'));
  discipline.receive('4\r');
  assert.equal(text(await discipline.read(64)), '4\r\n');

  let settled = false;
  discipline.read(64).then(() => {
    settled = true;
  });
  discipline.receive('x\x03');
  assert.equal(seen.interrupts, 2);
  assert.equal(seen.waiting[seen.waiting.length - 1], false);
  discipline.receive('5\r');
  await new Promise((resolve) => setTimeout(resolve, 20));
  assert.equal(settled, false);
});
