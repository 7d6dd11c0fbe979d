/*
 * A camera held as float triples for position, target, direction and zenith, plus a type, an angle
 * and a zoom. The full constructor takes position, target and zenith and derives the direction as
 * the unit vector from position to target. The getters copy three floats into a caller's buffer.
 */
#include <VELTBase/VELTCamera.h>

#include "math/VELTEuclid.h"

namespace {

const float kDefaultPosition[3] = {1.0f, 1.0f, 1.0f};
const float kDefaultTarget[3] = {0.0f, 0.0f, 0.0f};
const float kDefaultDirection[3] = {-1.0f, -1.0f, -1.0f};
const float kDefaultZenith[3] = {0.0f, 0.0f, 1.0f};
constexpr float kDefaultAngle = 45.0f;
constexpr float kDefaultZoom = 1.0f;

void Copy3(float* to, const float* from) {
  to[0] = from[0];
  to[1] = from[1];
  to[2] = from[2];
}

}  // namespace

// The default direction (-1, -1, -1) points from the default position to the default target but is
// not unit length.
VELTCamera::VELTCamera() : m_type(VELT_CAMERA_DEFAULT_TYPE), m_angle(kDefaultAngle), m_zoom(kDefaultZoom) {
  Copy3(m_position, kDefaultPosition);
  Copy3(m_target, kDefaultTarget);
  Copy3(m_direction, kDefaultDirection);
  Copy3(m_zenith, kDefaultZenith);
}

VELTCamera::VELTCamera(VELTCameraType type, const float* position, const float* target, const float* zenith,
                       float angle, float zoom)
    : m_type(type), m_angle(angle), m_zoom(zoom) {
  // A null pointer takes the matching default triple.
  Copy3(m_position, position != nullptr ? position : kDefaultPosition);
  Copy3(m_target, target != nullptr ? target : kDefaultTarget);
  Copy3(m_zenith, zenith != nullptr ? zenith : kDefaultZenith);
  // The difference is taken in double: position (1, 1, 1) and target (0, 0, 0) give d = (-1, -1,
  // -1), length sqrt(3), and a direction of about (-0.577, -0.577, -0.577).
  double d[3];
  for (int i = 0; i < 3; ++i) d[i] = static_cast<double>(m_target[i]) - static_cast<double>(m_position[i]);
  const double length = veltEuclidLength(d, 3);
  // A camera looking at its own position has no direction: it is left at zero rather
  // than filled with the NaNs of 0 / 0.
  for (int i = 0; i < 3; ++i) m_direction[i] = length > 0.0 ? static_cast<float>(d[i] / length) : 0.0f;
}

VELTCamera::~VELTCamera() = default;

// out must hold three floats; a null out is ignored.
void VELTCamera::GetPosition(float* const out) const {
  if (out != nullptr) Copy3(out, m_position);
}

void VELTCamera::GetTarget(float* const out) const {
  if (out != nullptr) Copy3(out, m_target);
}

void VELTCamera::GetDirection(float* const out) const {
  if (out != nullptr) Copy3(out, m_direction);
}

void VELTCamera::GetZenith(float* const out) const {
  if (out != nullptr) Copy3(out, m_zenith);
}
