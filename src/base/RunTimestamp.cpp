/*
 * Joins a clock's date and time into one text on the first request and answers every later one
 * from that stored copy.
 */
#include "base/RunTimestamp.h"

#include <ctime>

namespace veltro {

static RunTimestamp::Reading ReadSystemClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  char time[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  std::strftime(time, sizeof time, "%H:%M:%S", &local);
  return {date, time};
}

RunTimestamp::RunTimestamp() : clock_(ReadSystemClock) {}

RunTimestamp::RunTimestamp(Clock clock) : clock_(std::move(clock)) {}

const std::string& RunTimestamp::text() {
  if (!text_) {
    // Read again while midnight passes between the date and the time.
    Reading reading = clock_();
    // Ends once two successive readings share a date, so a clock is asked at least twice and must
    // not change its date on every call.
    for (Reading again = clock_(); again.date != reading.date; again = clock_()) {
      reading = again;
    }
    text_ = reading.date + " " + reading.time;
  }
  return *text_;
}

}  // namespace veltro
