#include "consoleio/console_error.h"

namespace consoleio {

namespace {

struct NumberedMessage {
  int number;
  const char* text;  // Windows-1252
};

constexpr NumberedMessage kInOutMessages[] = {
    {2, "Datei nicht gefunden"},
    {3, "Ung\xFCltiger Dateiname"},
    {4, "Zu viele ge\366ffnete Dateien"},
    {5, "Dateizugriff verweigert"},
    {kReadPastEndError, "Versuch hinter dem Dateiende zu lesen"},
    {101, "Zu wenig Speicherplatz"},
    {kInvalidNumericInputError, "Ung\xFCltige numerische Eingabe"},
};

constexpr char kOverflowMessage[] = "Gleitkomma\374berlauf";

}  // namespace

ConsoleError::ConsoleError(ErrorClass error_class, int number,
                           const void* call_site)
    : error_class_(error_class), number_(number), call_site_(call_site) {}

ConsoleError ConsoleError::InOut(int number, const void* call_site) {
  return ConsoleError(ErrorClass::kInOutError, number, call_site);
}

ConsoleError ConsoleError::Overflow(const void* call_site) {
  return ConsoleError(ErrorClass::kOverflow, 0, call_site);
}

std::string_view ConsoleError::ClassName() const {
  return error_class_ == ErrorClass::kOverflow ? "EOverflow" : "EInOutError";
}

std::string ConsoleError::Message() const {
  if (error_class_ == ErrorClass::kOverflow) return kOverflowMessage;
  for (const NumberedMessage& message : kInOutMessages) {
    if (message.number == number_) return message.text;
  }
  return "E/A-Fehler " + std::to_string(number_);
}

const char* ConsoleError::what() const noexcept {
  return error_class_ == ErrorClass::kOverflow ? "EOverflow" : "EInOutError";
}

}  // namespace consoleio
