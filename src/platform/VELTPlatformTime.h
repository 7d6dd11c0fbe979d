#ifndef VELTBASE_PLATFORM_VELTPLATFORMTIME_H
#define VELTBASE_PLATFORM_VELTPLATFORMTIME_H

// Calendar time of the operating system behind one small interface: the rest of the
// library never calls localtime_r or its Windows counterpart itself.
//
// Thread-safe: nothing is kept between calls and no static buffer is shared.

#include <cstdint>
#include <ctime>

namespace velt {
namespace platform {

// `seconds` since 1970-01-01 UTC broken down in the process's local time zone. False
// when the system cannot represent that time; `out` is then unchanged.
bool LocalTime(int64_t seconds, std::tm& out);

}  // namespace platform
}  // namespace velt

#endif
