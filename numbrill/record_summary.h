// The summary of a record of answers (--auswertung): a plain text table of
// the rows that can be read, and the line numbers of those that cannot.
// Pure: the file's bytes in, the table and the problems out.
//
// The table has three parts, each ending in an empty line:
//  - per operation: the answered tasks (repeats included), the share
//    answered right and the mean seconds, and all of them together;
//  - the ten tasks most often answered wrong, with their counts (the most
//    first; of equal counts, the one first answered wrong first);
//  - the runs per day: a run is counted on the day of its first task's row
//    (number 1, no repeat), so interleaved rows of two runs at once still
//    count as two runs.
// Header rows (anywhere in the file, as two runs may each have written one)
// and empty lines are passed over; lines may end in CR LF or LF.
#ifndef NUMBRILL_RECORD_SUMMARY_H_
#define NUMBRILL_RECORD_SUMMARY_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace numbrill {

// A row that cannot be read: its line number (the first line is 1) and
// why, in a few words.
struct RecordProblem {
  std::int64_t line = 0;
  std::string reason;

  bool operator==(const RecordProblem&) const = default;
};

struct RecordSummary {
  std::string table;  // CR LF lines
  std::vector<RecordProblem> problems;
};

// Sums up the rows of `record`, the bytes of a record's file.
RecordSummary SummarizeRecord(std::string_view record);

// "<program>: <file>:<line>: Zeile nicht lesbar (<reason>)" CR LF, for
// standard error. The file name is written as the user gave it.
std::string UnreadableRowLine(std::string_view program, std::string_view file,
                              const RecordProblem& problem);

// --auswertung: sums up the record named `path`, the table on standard
// output (through the console, so that a refused write ends in the failure
// report) and a line for each unreadable row on standard error, after it.
// Returns the exit code: 0; 1 after an unreadable row or the report; 2,
// with a usage error, when the file cannot be read. `argv0` is the name the
// program was started under, `program` its name in the usage error.
int RunRecordSummary(const char* argv0, std::string_view program,
                     const std::string& path);

}  // namespace numbrill

#endif  // NUMBRILL_RECORD_SUMMARY_H_
