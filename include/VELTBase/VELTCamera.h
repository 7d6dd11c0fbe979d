#ifndef VELTBASE_VELTCAMERA_H
#define VELTBASE_VELTCAMERA_H

// A view definition carried with a model: a camera kind, where the eye is, what it looks
// at, the viewing direction, the up vector (zenith), a view angle and a zoom factor, all
// in single precision.
// Not synchronised: a value.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <cstdint>

// The kind of camera (32-bit). The library stores it and hands it back; it attaches no
// meaning of its own to the values, so any value may be cast to it.
enum VELTCameraType : int32_t {
  VELT_CAMERA_DEFAULT_TYPE = 2  // the kind of the default camera
};

class VELTBASE_EXPORT VELTCamera {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Kind 2, position (1, 1, 1), target (0, 0, 0), direction (-1, -1, -1) (not of unit
  // length), zenith (0, 0, 1), angle 45.0, zoom 1.0.
  VELTCamera();
  // Reads three floats from each array; a null array stands for the default camera's
  // value. The direction is target - position made of unit length (in doubles); it is
  // (0, 0, 0) when the target is the position.
  VELTCamera(VELTCameraType type, const float* position, const float* target, const float* zenith,
             float angle, float zoom);
  VELTCamera(const VELTCamera& other) = default;
  VELTCamera& operator=(const VELTCamera& other) = default;
  virtual ~VELTCamera();

  virtual VELTCameraType GetType() const { return m_type; }
  // Each copies three floats to `out` (nothing for null).
  virtual void GetPosition(float* const out) const;
  virtual void GetTarget(float* const out) const;
  virtual void GetDirection(float* const out) const;
  virtual void GetZenith(float* const out) const;
  // The view angle and the zoom factor, written to the argument.
  virtual void GetAngle(float& angle) const { angle = m_angle; }
  virtual void GetZoom(float& zoom) const { zoom = m_zoom; }

private:
  VELTCameraType m_type;
  float m_position[3];
  float m_target[3];
  float m_direction[3];
  float m_zenith[3];
  float m_angle;
  float m_zoom;
};

#endif
