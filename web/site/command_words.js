// The page's field of arguments, split into the words of a command line
// the way sh splits them, and made the bytes that the program gets.
//
// Blanks (space, tab, line end) separate words. Single quotes take the text
// between them as it stands. In double quotes a backslash escapes only
// $ ` " \ and a line end, and stays a backslash before anything else.
// Elsewhere a backslash takes the next character as it is, and a backslash
// before a line end joins the two lines. Nothing is expanded: $, `, * and ~
// are characters like any other. An empty pair of quotes is an empty word.
'use strict';

(function (root, factory) {
  if (typeof module === 'object' && module.exports) {
    module.exports = factory(require('./windows_1252.js'));
  } else {
    root.CommandWords = factory(root.Windows1252);
  }
})(this, function (Windows1252) {
  const kBlank = /[ \t\n]/;
  const kEscapedInDoubleQuotes = '$`"\\\n';

  // The words of `text`: {words: [string...]}, or {problem: text} for a
  // quote that is never closed.
  function split(text) {
    const words = [];
    let word = null;  // null between words; '' is a word begun
    for (let at = 0; at < text.length; ++at) {
      const character = text[at];
      if (kBlank.test(character)) {
        if (word !== null) words.push(word);
        word = null;
      } else if (character === '\\') {
        const next = text[at + 1];
        if (next === undefined) {
          word = (word ?? '') + '\\';
        } else if (next === '\n') {
          ++at;
        } else {
          word = (word ?? '') + next;
          ++at;
        }
      } else if (character === '\'' || character === '"') {
        const quoted = character === '\'' ? singleQuoted(text, at) :
                                            doubleQuoted(text, at);
        if (quoted === null) {
          return {problem: `Zu dem Anführungszeichen ${character} an ` +
                           `Stelle ${at + 1} fehlt das schließende.`};
        }
        word = (word ?? '') + quoted.text;
        at = quoted.end;
      } else {
        word = (word ?? '') + character;
      }
    }
    if (word !== null) words.push(word);
    return {words};
  }

  // The text of the single quote that opens at `open`, and where it closes.
  function singleQuoted(text, open) {
    const end = text.indexOf('\'', open + 1);
    return end < 0 ? null : {text: text.slice(open + 1, end), end};
  }

  function doubleQuoted(text, open) {
    let quoted = '';
    for (let at = open + 1; at < text.length; ++at) {
      const character = text[at];
      if (character === '"') return {text: quoted, end: at};
      if (character === '\\' && at + 1 < text.length &&
          kEscapedInDoubleQuotes.includes(text[at + 1])) {
        if (text[at + 1] !== '\n') quoted += text[at + 1];
        ++at;
      } else {
        quoted += character;
      }
    }
    return null;
  }

  // The arguments of `text` as the program reads them, each word's bytes in
  // Windows-1252: {arguments: [Uint8Array...]}, or {problem: text} for an
  // open quote or a character that cannot be passed.
  function toArguments(text) {
    const parts = split(text);
    if (parts.problem) return parts;
    const bytes = [];
    for (const word of parts.words) {
      const unknown = {};
      const encoded = word.includes('\0') ? null :
                                            Windows1252.encode(word, unknown);
      if (encoded === null) {
        const shown = unknown.character ?? 'U+0000';
        return {problem: `Das Zeichen „${shown}“ gibt es in der ` +
                         'Zeichenkodierung der Programme (Windows-1252) ' +
                         'nicht.'};
      }
      bytes.push(encoded);
    }
    return {arguments: bytes};
  }

  return {split, toArguments};
});
