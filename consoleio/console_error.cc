/*
 * Builds the errors that the console throws and turns them into the German text of a failure
 * report. The named constructors fix the class and record whether the number is the system's or
 * the message table's. Message reads that record later to choose its lookup, so nothing is
 * translated when an error is thrown.
 */
#include "consoleio/console_error.h"

#include <charconv>
#include <iterator>
#include <optional>

#include "consoleio/system.h"

namespace consoleio {

namespace {

// The class names and the messages of the classes that have one message.
struct ClassText {
  // A plain pointer, since what() must return a NUL-terminated string.
  const char* name;
  std::string_view message;  // Windows-1252; EInOutError's is by number
};

// Indexed by ErrorClass.
constexpr ClassText kClassTexts[] = {
    {"EInOutError", ""},
    {"EOverflow", "Gleitkomma\374berlauf"},
    {"EOutOfMemory", "Zu wenig Arbeitsspeicher"},
};
// Counts the classes by their last enumerator, so kOutOfMemory must stay last; a missing row would
// let TextOf index past the array.
static_assert(std::size(kClassTexts) ==
              static_cast<std::size_t>(ErrorClass::kOutOfMemory) + 1);

const ClassText& TextOf(ErrorClass error_class) {
  return kClassTexts[static_cast<std::size_t>(error_class)];
}

struct NumberedMessage {
  int number;
  std::string_view text;  // Windows-1252
};

// Umlauts are octal where a hex digit follows: in "ge\xF6ffnete" the hex escape would swallow the
// two f's, while \366 ends after three digits.
constexpr NumberedMessage kInOutMessages[] = {
    {kFileNotFoundMessage, "Datei nicht gefunden"},
    {kInvalidFileNameMessage, "Ung\xFCltiger Dateiname"},
    {kTooManyOpenFilesMessage, "Zu viele ge\366ffnete Dateien"},
    {kAccessDeniedMessage, "Dateizugriff verweigert"},
    {kReadPastEndError, "Versuch hinter dem Dateiende zu lesen"},
    {101, "Zu wenig Speicherplatz"},
    {kInvalidNumericInputError, "Ung\xFCltige numerische Eingabe"},
};

}  // namespace

ConsoleError::ConsoleError(ErrorClass error_class, int number,
                           const void* call_site)
    : error_class_(error_class), number_(number), call_site_(call_site) {}

ConsoleError ConsoleError::InOut(int number, const void* call_site) {
  return ConsoleError(ErrorClass::kInOutError, number, call_site);
}

ConsoleError ConsoleError::Refused(int system_error, const void* call_site) {
  ConsoleError error(ErrorClass::kInOutError, system_error, call_site);
  // Without this mark, a system error 100 would be reported as a read past the end.
  error.system_number_ = true;
  return error;
}

ConsoleError ConsoleError::Overflow(const void* call_site) {
  return ConsoleError(ErrorClass::kOverflow, 0, call_site);
}

ConsoleError ConsoleError::OutOfMemory(const void* call_site) {
  return ConsoleError(ErrorClass::kOutOfMemory, 0, call_site);
}

std::string_view ConsoleError::ClassName() const {
  return TextOf(error_class_).name;
}

MessageText ConsoleError::Message() const {
  MessageText text;
  if (error_class_ != ErrorClass::kInOutError) {
    text.Append(TextOf(error_class_).message);
    return text;
  }
  // An empty entry equals no table number, so an unmapped system error falls through to the
  // numbered text below.
  const std::optional<int> entry =
      system_number_ ? MessageOfSystemError(number_) : number_;
  for (const NumberedMessage& message : kInOutMessages) {
    if (entry == message.number) {
      text.Append(message.text);
      return text;
    }
  }
  // Shows number_, not the mapped entry: an unmapped system error 200 gives "E/A-Fehler 200".
  char digits[16];
  const std::to_chars_result end =
      std::to_chars(digits, digits + sizeof digits, number_);
  text.Append("E/A-Fehler ");
  text.Append(std::string_view(digits, end.ptr - digits));
  return text;
}

const char* ConsoleError::what() const noexcept {
  return TextOf(error_class_).name;
}

}  // namespace consoleio
