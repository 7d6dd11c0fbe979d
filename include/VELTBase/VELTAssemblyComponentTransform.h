#ifndef VELTBASE_VELTASSEMBLYCOMPONENTTRANSFORM_H
#define VELTBASE_VELTASSEMBLYCOMPONENTTRANSFORM_H

// The placement of an assembly component: a 3x3 rotation and a translation in twelve
// doubles, plus a uniform scale, with conversions to and from the 4x4 and 3x4
// single-precision arrays of model files. The placement it stands for is
// p' = scale * (R * p) + t (VELTMorph3D's reading); ApplyRotation and ApplyTransform
// leave the scale out.
// Not synchronised: a value whose queries cache the determinant and the flags.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>

class VELTBASE_EXPORT VELTAssemblyComponentTransform {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // The identity: rotation I, translation 0, scale 1.
  VELTAssemblyComponentTransform();
  // Copies the 12 values (storage order, see Get) and the scale. A null array gives the
  // identity rotation and a zero translation.
  VELTAssemblyComponentTransform(const double* data12, const double& scale);
  VELTAssemblyComponentTransform(const VELTAssemblyComponentTransform& other) = default;
  VELTAssemblyComponentTransform& operator=(const VELTAssemblyComponentTransform& other) = default;
  virtual ~VELTAssemblyComponentTransform();

  // Every operation below answers InvalidArgument for a null array (and leaves everything
  // as it was), otherwise Success. Every setter drops the cached determinant and flags.

  // The 12 values in storage order: data[0..8] the rotation column by column (element
  // (r, c) at c * 3 + r), data[9..11] the translation.
  VELTResult Get(double* out12) const;
  VELTResult Set(const double* in12);
  // data[0..8].
  VELTResult GetRotation(double* out9) const;
  VELTResult SetRotation(const double* in9);
  // data[9..11].
  VELTResult GetTranslation(double* out3) const;
  VELTResult SetTranslation(const double* in3);
  // The scale is not part of the cached flags.
  VELTResult GetScale(double& scale) const;
  VELTResult SetScale(double scale);

  // Column-major 4x4: the rotation columns with a 0 below each, then the translation
  // with 1 below.
  VELTResult Get4x4ByColumn(float* out16) const;
  // Row-major 4x4: row r = (R(r, 0), R(r, 1), R(r, 2), t[r]), last row (0, 0, 0, 1).
  VELTResult Get4x4ByRow(float* out16) const;
  // From a column-major 4x4; the fourth row is not read.
  VELTResult Set4x4ByColumn(const float* in16);
  // From three rows of four: element (r, c) = in[r * 4 + c], translation (in[3], in[7],
  // in[11]).
  VELTResult Set3x4ByRow(const float* in12);

  // The determinant of the rotation part, cached until the next setter.
  VELTResult GetDeterminant(double& determinant) const;
  // Determinant not 0.
  bool IsValid() const;
  // Determinant below 0.
  bool IsMirrorTransform() const;
  // Diagonal within 1e-6 of 1, off-diagonal and translation within 1e-6 of 0; the scale
  // is not considered.
  bool IsIdentityTransform() const;

  // p = R * p; nothing for the identity.
  VELTResult ApplyRotation(float* p3) const;
  // p = R * p + t; nothing for the identity.
  VELTResult ApplyTransform(float* p3) const;

  // The composition with `b` applied first: rotation R * b.R, scale scale * b.scale and
  // translation scale * R * b.t + t, so that the result places a point as placing it by
  // `b` and then by this transform does (with both scales 1, the product of the two 4x4
  // matrices).
  VELTAssemblyComponentTransform operator*(const VELTAssemblyComponentTransform& b) const;

private:
  void Invalidate() { m_determinantComputed = m_flagsComputed = false; }
  void ComputeDeterminant() const;
  void ComputeFlags() const;

  double m_data[12];
  mutable double m_determinant;
  double m_scale;
  mutable bool m_determinantComputed;
  mutable bool m_flagsComputed;
  mutable bool m_valid;
  mutable bool m_identity;
  mutable bool m_mirror;
};

#endif
