// The programs' character set, Windows-1252, on the page's side: the bytes
// that the programs write are shown as text, and typed text and the words
// of the command line become bytes. All 256 bytes have a character (the
// five that Windows-1252 leaves free stand for the control characters of
// the same number, as browsers decode them), so every byte round-trips.
// The table is written out, since not every engine's TextDecoder knows
// the character set.
'use strict';

(function (root, factory) {
  if (typeof module === 'object' && module.exports) {
    module.exports = factory();
  } else {
    root.Windows1252 = factory();
  }
})(this, function () {
  // The characters of the bytes 0x80 to 0x9F; every other byte is the
  // character of the same number.
  const kHighControls =
      '\u20ac\u0081\u201a\u0192\u201e\u2026\u2020\u2021' +
      '\u02c6\u2030\u0160\u2039\u0152\u008d\u017d\u008f' +
      '\u0090\u2018\u2019\u201c\u201d\u2022\u2013\u2014' +
      '\u02dc\u2122\u0161\u203a\u0153\u009d\u017e\u0178';
  const characterOf = [];
  for (let byte = 0; byte < 256; ++byte) {
    characterOf.push(byte >= 0x80 && byte < 0xa0 ? kHighControls[byte - 0x80] :
                                                   String.fromCharCode(byte));
  }
  const byteOf = new Map(characterOf.map((character, byte) => [character, byte]));

  // The bytes of `text`, or null if a character has none; `unknown` then
  // gets the first such character.
  function encode(text, unknown = {}) {
    const bytes = [];
    for (const character of text) {
      const byte = byteOf.get(character);
      if (byte === undefined) {
        unknown.character = character;
        return null;
      }
      bytes.push(byte);
    }
    return Uint8Array.from(bytes);
  }

  // As encode, with '?' for a character that has no byte, as a terminal
  // does with a key it cannot send.
  function encodeTyped(text) {
    const bytes = [];
    for (const character of text) {
      const byte = byteOf.get(character);
      bytes.push(byte === undefined ? 0x3f : byte);
    }
    return Uint8Array.from(bytes);
  }

  function decode(bytes) {
    let text = '';
    for (const byte of bytes) text += characterOf[byte];
    return text;
  }

  return {encode, encodeTyped, decode};
});
