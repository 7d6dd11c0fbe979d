#include <VELTBase/Gk_CPUTime.h>

#include <ctime>

void Gk_CPUTime::now() {
  const std::clock_t ticks = std::clock();
  if (ticks == static_cast<std::clock_t>(-1)) {
    m_milliseconds = -1;
    return;
  }
  // The runtime counts CLOCKS_PER_SEC ticks a second (1000 on some systems, a million on
  // others); the value is kept in milliseconds everywhere.
  m_milliseconds = static_cast<long>(static_cast<double>(ticks) * 1000.0 / CLOCKS_PER_SEC);
}
