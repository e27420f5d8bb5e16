// The wall-clock time of an answer as the record of answers keeps it: the
// local date and time to the second, with the local offset from UTC, and
// its ISO 8601 text ("2026-12-21T19:40:05+01:00"). The clock sits behind an
// interface, so that tests can fix the time.
#ifndef NUMBRILL_LOCAL_TIME_H_
#define NUMBRILL_LOCAL_TIME_H_

#include <cstdint>
#include <ctime>
#include <string>

namespace numbrill {

// A local time, its fields as a calendar shows them.
struct LocalTime {
  std::int32_t year = 1970;
  std::int32_t month = 1;  // 1 to 12
  std::int32_t day = 1;    // 1 to 31
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;  // 0 to 60, a leap second included
  // Local time minus UTC, in minutes: 60 for CET, -300 for EST.
  std::int32_t utc_offset_minutes = 0;
};

// "YYYY-MM-DDThh:mm:ss+hh:mm"; UTC itself is written "+00:00". Requires a
// year of 0 to 9999 and an offset of less than 100 hours.
std::string IsoTimeText(const LocalTime& time);

// The local time at `instant`, as the system's time zone rules give it.
LocalTime LocalTimeAt(std::time_t instant);

class WallClock {
 public:
  virtual ~WallClock() = default;

  // The local time now.
  virtual LocalTime Now() = 0;
};

// The system's clock and time zone.
class SystemWallClock : public WallClock {
 public:
  LocalTime Now() override;
};

}  // namespace numbrill

#endif  // NUMBRILL_LOCAL_TIME_H_
