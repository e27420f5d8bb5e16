// numbrill's worksheet (its text under --arbeitsblatt) laid out for print:
// the head with "Name:" and "Datum:" to fill in and the line naming the
// options, the tasks numbered in two columns with room for each answer, and
// the answer key on a page of its own. The page's print styles (style.css)
// print nothing but this view, on A4.
'use strict';

(function (root, factory) {
  if (typeof module === 'object' && module.exports) {
    module.exports = factory();
  } else {
    root.Worksheet = factory();
  }
})(this, function () {
  // "12) 7 * 8 = ______" on the sheet, "12) 7 * 8 = 56" in the key; a row
  // holds as many as fit, the "=" of a column padded to one place.
  const kTask = /(\d+)\) +(.+?) +=[ ]+(_+|-?\d+)/g;
  const kRunLine = /^Aufgaben von: (.*)$/m;

  // The tasks of one part of the text, in the order of their numbers.
  function tasksOf(text) {
    const tasks = [];
    for (const match of text.matchAll(kTask)) {
      tasks.push({number: Number(match[1]), task: match[2], after: match[3]});
    }
    return tasks.sort((a, b) => a.number - b.number);
  }

  // The sheet in `text`: {runLine, tasks: [{number, task, result}]}, or
  // null if the text is no worksheet (no form feed between the tasks and
  // their key, or the two do not match).
  function parse(text) {
    const feed = text.indexOf('\f');
    if (feed < 0) return null;
    const sheet = tasksOf(text.slice(0, feed));
    const key = tasksOf(text.slice(feed + 1));
    const run = text.match(kRunLine);
    if (!run || sheet.length === 0 || sheet.length !== key.length) return null;
    const tasks = [];
    for (let i = 0; i < sheet.length; ++i) {
      if (sheet[i].number !== i + 1 || key[i].number !== i + 1 ||
          sheet[i].task !== key[i].task || !/^_+$/.test(sheet[i].after)) {
        return null;
      }
      tasks.push({number: i + 1, task: sheet[i].task, result: key[i].after});
    }
    return {runLine: run[1].trimEnd(), tasks};
  }

  // The list of `tasks`, each followed by its result or by room to write.
  function taskList(document, tasks, withResults) {
    const list = document.createElement('ul');
    list.className = 'sheet-tasks';
    for (const {number, task, result} of tasks) {
      const item = document.createElement('li');
      const shownNumber = document.createElement('span');
      shownNumber.className = 'sheet-number';
      shownNumber.textContent = `${number})`;
      const text = document.createElement('span');
      text.className = 'sheet-task';
      text.textContent = `${task} =`;
      const answer = document.createElement('span');
      answer.className = withResults ? 'sheet-result' : 'sheet-blank';
      answer.textContent = withResults ? result : '';
      item.append(shownNumber, text, answer);
      list.append(item);
    }
    return list;
  }

  // Fills `view` with the printed form of `sheet`: the tasks' page, then
  // the key's.
  function render(view, sheet) {
    const document = view.ownerDocument;
    const part = (className, title, withResults, head) => {
      const section = document.createElement('section');
      section.className = className;
      const heading = document.createElement('h2');
      heading.textContent = title;
      section.append(heading);
      if (head) section.append(head);
      const run = document.createElement('p');
      run.className = 'sheet-run';
      run.textContent = `Aufgaben von: ${sheet.runLine}`;
      section.append(run, taskList(document, sheet.tasks, withResults));
      return section;
    };
    const head = document.createElement('p');
    head.className = 'sheet-head';
    for (const label of ['Name:', 'Datum:']) {
      const field = document.createElement('span');
      field.className = 'sheet-field';
      field.textContent = label;
      head.append(field);
    }
    view.replaceChildren(
        part('sheet-page', 'Arbeitsblatt', false, head),
        part('sheet-page sheet-key', 'Lösungen', true, null));
  }

  return {parse, render};
});
