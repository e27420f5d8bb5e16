// The one kind of error that ends a program: a class, an error number, and
// the call site of the console operation that failed.
//
// Errors are thrown by the console layer and caught once, by RunDialogue
// (consoleio/program.h), which turns them into the failure report.
#ifndef CONSOLEIO_CONSOLE_ERROR_H_
#define CONSOLEIO_CONSOLE_ERROR_H_

#include <exception>
#include <string_view>

#include "consoleio/fixed_text.h"

namespace consoleio {

enum class ErrorClass { kInOutError, kOverflow, kOutOfMemory };

// Error numbers that the layer raises itself; others come from the system.
inline constexpr int kReadPastEndError = 100;
inline constexpr int kInvalidNumericInputError = 106;

// Room for the longest message, "Versuch hinter dem Dateiende zu lesen".
using MessageText = FixedText<48>;

class ConsoleError : public std::exception {
 public:
  // `call_site` is a code address inside the program, the return address of
  // the console operation that failed; it becomes the report's position.
  // `number` is one of the layer's own (the message table's numbering).
  ConsoleError(ErrorClass error_class, int number, const void* call_site);

  // An EInOutError with one of the layer's numbers.
  static ConsoleError InOut(int number, const void* call_site);
  // An EInOutError for a read or write the system refused with its own
  // error number; the message says what that number means on this system.
  static ConsoleError Refused(int system_error, const void* call_site);
  static ConsoleError Overflow(const void* call_site);
  static ConsoleError OutOfMemory(const void* call_site);

  ErrorClass error_class() const { return error_class_; }
  int number() const { return number_; }
  const void* call_site() const { return call_site_; }

  // "EInOutError", "EOverflow" or "EOutOfMemory".
  std::string_view ClassName() const;
  // The message in Windows-1252, chosen by the class and the error number;
  // built without the heap.
  MessageText Message() const;

  const char* what() const noexcept override;

 private:
  ErrorClass error_class_;
  int number_;
  const void* call_site_;
  bool system_number_ = false;  // `number_` is the system's, not the table's
};

}  // namespace consoleio

#endif  // CONSOLEIO_CONSOLE_ERROR_H_
