#include "numbrill/local_time.h"

#include <cstdlib>

namespace numbrill {

namespace {

// Days from 1970-01-01 to the given date of the proleptic Gregorian
// calendar (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month,
                           std::int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t day_of_year =
      (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

// The seconds since 1970 that the calendar fields of `fields` name, read as
// if they were UTC.
std::int64_t SecondsAsIfUtc(const std::tm& fields) {
  const std::int64_t days = DaysFromCivil(std::int64_t{fields.tm_year} + 1900,
                                          fields.tm_mon + 1, fields.tm_mday);
  return days * 86400 + std::int64_t{fields.tm_hour} * 3600 +
         std::int64_t{fields.tm_min} * 60 + fields.tm_sec;
}

// `value` in `width` decimal digits with leading zeros, appended.
void AppendDigits(std::string& text, std::int32_t value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) {
    text.append(static_cast<std::size_t>(width) - digits.size(), '0');
  }
  text += digits;
}

}  // namespace

std::string IsoTimeText(const LocalTime& time) {
  std::string text;
  AppendDigits(text, time.year, 4);
  text += '-';
  AppendDigits(text, time.month, 2);
  text += '-';
  AppendDigits(text, time.day, 2);
  text += 'T';
  AppendDigits(text, time.hour, 2);
  text += ':';
  AppendDigits(text, time.minute, 2);
  text += ':';
  AppendDigits(text, time.second, 2);
  text += time.utc_offset_minutes < 0 ? '-' : '+';
  const std::int32_t offset = std::abs(time.utc_offset_minutes);
  AppendDigits(text, offset / 60, 2);
  text += ':';
  AppendDigits(text, offset % 60, 2);
  return text;
}

// The offset is the local calendar's reading minus UTC's for the same
// instant: the standard library gives both, on every platform, where the
// tm_gmtoff of POSIX is not everywhere.
LocalTime LocalTimeAt(std::time_t instant) {
  // The program has one thread, so the shared results of localtime and
  // gmtime are safe to copy at once. A time beyond the calendar's reach gives
  // the epoch.
  const std::tm* local_fields = std::localtime(&instant);
  if (local_fields == nullptr) return LocalTime{};
  const std::tm local = *local_fields;
  const std::tm* utc_fields = std::gmtime(&instant);
  if (utc_fields == nullptr) return LocalTime{};
  const std::tm utc = *utc_fields;
  LocalTime time;
  time.year = local.tm_year + 1900;
  time.month = local.tm_mon + 1;
  time.day = local.tm_mday;
  time.hour = local.tm_hour;
  time.minute = local.tm_min;
  time.second = local.tm_sec;
  time.utc_offset_minutes = static_cast<std::int32_t>(
      (SecondsAsIfUtc(local) - SecondsAsIfUtc(utc)) / 60);
  return time;
}

LocalTime SystemWallClock::Now() { return LocalTimeAt(std::time(nullptr)); }

}  // namespace numbrill
