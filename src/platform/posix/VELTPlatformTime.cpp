#include "../VELTPlatformTime.h"

#include <time.h>

#include <limits>

namespace velt {
namespace platform {

bool LocalTime(int64_t seconds, std::tm& out) {
  // A time_t narrower than 64 bits cannot hold every value: refuse what would wrap.
  if constexpr (sizeof(time_t) < sizeof(int64_t)) {
    if (seconds < static_cast<int64_t>(std::numeric_limits<time_t>::min()) ||
        seconds > static_cast<int64_t>(std::numeric_limits<time_t>::max())) {
      return false;
    }
  }
  const time_t value = static_cast<time_t>(seconds);
  std::tm broken{};
  if (::localtime_r(&value, &broken) == nullptr) return false;
  out = broken;
  return true;
}

}  // namespace platform
}  // namespace velt
