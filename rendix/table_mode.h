// The table mode of rendix: rows of investments from standard input to
// standard output, each written back with its rate appended as soon as it is
// read, until the end of input.
//
// A row without fields (empty, blanks only, or empty fields only) is written
// back as it was read and is no error. The first row with fields is a
// header if none of its fields is a number, and gets the column "Zins".
// Every other row is a data row (rendix/table_row.h); an invalid one gets an
// error text in place of the rate, and the rows after it go on. A UTF-8
// byte-order mark before the first row is no part of it and is written back
// before it. A line ends at CR, CR LF or a lone LF, also inside quotes; a
// 0x1A byte ends the input, as at the console. Rows are written with CR LF,
// each one a write statement of the console, so at a pipe or a terminal each is
// handed over at once. One row is held at a time, however many there are.
#ifndef RENDIX_TABLE_MODE_H_
#define RENDIX_TABLE_MODE_H_

#include "consoleio/byte_stream.h"
#include "consoleio/console.h"
#include "consoleio/program.h"
#include "rendix/table_progress.h"

namespace rendix {

// Copies the rows of `console`'s input to its output, telling `progress`
// (when there is one) of each. Returns true when every row was a header, a
// row without fields or valid. Throws ConsoleError when the system refuses
// a read or a write.
bool CopyTable(consoleio::Console& console, TableProgress* progress = nullptr);

// The table mode over the process's standard streams, `argv0` as RunProgram
// takes it. Returns the exit code: 1 after the failure report or when a row
// was invalid, else 0. When standard error is a terminal, standard input a
// regular file and standard output no terminal, the progress line
// (rendix/table_progress.h) is shown on standard error.
int RunTable(const char* argv0);

// The same over the given streams, reported as `settings` say (for tests).
int RunTable(consoleio::ByteSource& input, consoleio::ByteSink& output,
             const consoleio::ReportSettings& settings);

}  // namespace rendix

#endif  // RENDIX_TABLE_MODE_H_
