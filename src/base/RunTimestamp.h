// The run's date and time, "yyyy-mm-dd hh:mm:ss", taken on first use and
// fixed from then on.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace veltro {

class RunTimestamp {
 public:
  // The clock answers the local date ("yyyy-mm-dd") and time ("hh:mm:ss").
  struct Reading {
    std::string date;
    std::string time;
  };
  using Clock = std::function<Reading()>;

  RunTimestamp();  // the system clock
  explicit RunTimestamp(Clock clock);

  const std::string& text();
  std::string dateText() { return text().substr(0, 10); }
  std::string timeText() { return text().substr(text().size() - 8); }

 private:
  Clock clock_;
  std::optional<std::string> text_;
};

}  // namespace veltro
