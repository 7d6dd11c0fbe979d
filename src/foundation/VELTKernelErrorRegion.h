#ifndef VELTBASE_FOUNDATION_VELTKERNELERRORREGION_H
#define VELTBASE_FOUNDATION_VELTKERNELERRORREGION_H

// An error region of the modelling kernel on the calling thread: the region is opened, the
// thread's error mark saved and made active for the object's life, then restored and the
// region closed. Kernel calls made inside it raise their errors as nevo_exception to a
// catch in the same scope. Internal to the library.

#include <nevo/nevo_errors.h>

namespace velt {
namespace foundation {

class KernelErrorRegion {
public:
  KernelErrorRegion() {
    error_begin();
    error_mark& mark = get_error_mark();
    m_saved = mark;
    mark.active = 1;
  }
  ~KernelErrorRegion() {
    get_error_mark() = m_saved;
    error_end();
  }
  KernelErrorRegion(const KernelErrorRegion&) = delete;
  KernelErrorRegion& operator=(const KernelErrorRegion&) = delete;

private:
  error_mark m_saved;
};

}  // namespace foundation
}  // namespace velt

#endif
