// The file of the record of answers, and the reading of it for the summary:
// the program's one contact with files besides its standard streams, so
// that tests can put a file that refuses in its place.
//
// The file is opened for appending and created when missing, never
// truncated. Each Append puts its bytes at the end of the file in one
// write, so that the rows of two runs appending to the same file at once
// stay whole rows: POSIX appends each write whole at the end of the file,
// and on Windows the write is made under a lock of the file.
//
// Error numbers are the system's, as the console layer reports them
// (errno on POSIX and in the web page, GetLastError on Windows).
#ifndef NUMBRILL_RECORD_FILE_H_
#define NUMBRILL_RECORD_FILE_H_

#include <memory>
#include <string>
#include <string_view>

#include "consoleio/problem.h"

namespace numbrill {

class RecordFile {
 public:
  virtual ~RecordFile() = default;

  // Whether the file held no byte when it was opened (a new file too).
  virtual bool WasEmpty() const = 0;

  // Appends `bytes` at the end of the file, in one write where the system
  // takes them whole; 0, or the system's error number when it refused.
  virtual int Append(std::string_view bytes) = 0;
};

// The file named `path`, opened for appending; created when missing. The
// system's error number when it cannot be opened so.
consoleio::OrProblem<std::unique_ptr<RecordFile>, int> OpenRecordFile(
    const std::string& path);

// The bytes of the file named `path`, or the system's error number.
consoleio::OrProblem<std::string, int> ReadWholeFile(const std::string& path);

}  // namespace numbrill

#endif  // NUMBRILL_RECORD_FILE_H_
