#include "numbrill/local_time.h"

#include <cstdlib>
#include <string>

#include "gtest/gtest.h"

namespace numbrill {
namespace {

TEST(LocalTime, IsoTextWithTheOffset) {
  const struct {
    LocalTime time;
    std::string text;
  } cases[] = {
      {{2026, 12, 21, 19, 40, 5, 60}, "2026-12-21T19:40:05+01:00"},
      {{2026, 7, 1, 0, 0, 0, 120}, "2026-07-01T00:00:00+02:00"},
      {{2026, 1, 2, 3, 4, 5, 0}, "2026-01-02T03:04:05+00:00"},
      {{2026, 3, 8, 23, 59, 60, -300}, "2026-03-08T23:59:60-05:00"},
      {{2026, 11, 30, 9, 5, 0, -210}, "2026-11-30T09:05:00-03:30"},
      {{999, 10, 10, 10, 10, 10, 345}, "0999-10-10T10:10:10+05:45"},
  };
  for (const auto& c : cases) EXPECT_EQ(IsoTimeText(c.time), c.text);
}

// Windows has no POSIX zone strings, and the web build's C library takes
// the zone from the JavaScript engine whatever TZ says.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// The offset follows the zone's rules for the instant, summer time
// included, and the fields are the local calendar's.
TEST(LocalTime, TheZoneGivesTheOffset) {
  const char* saved = std::getenv("TZ");
  const std::string old_zone = saved != nullptr ? saved : "";
  const struct {
    const char* zone;
    std::time_t instant;
    std::string text;
  } cases[] = {
      {"UTC0", 0, "1970-01-01T00:00:00+00:00"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1798400405, "2026-12-27T20:40:05+01:00"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1782866405, "2026-07-01T02:40:05+02:00"},
      {"EST5EDT,M3.2.0,M11.1.0", 1798400405, "2026-12-27T14:40:05-05:00"},
      {"<-0330>3:30", 1798400405, "2026-12-27T16:10:05-03:30"},
      // A day later in the local calendar than in UTC's.
      {"<+14>-14", 1798400405, "2026-12-28T09:40:05+14:00"},
  };
  for (const auto& c : cases) {
    setenv("TZ", c.zone, 1);
    tzset();
    EXPECT_EQ(IsoTimeText(LocalTimeAt(c.instant)), c.text) << c.zone;
  }
  if (saved != nullptr) {
    setenv("TZ", old_zone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}
#endif

}  // namespace
}  // namespace numbrill
