/*
 * VELTAssemblyComponentTransform stores a 3x3 rotation and a translation as 12 doubles,
 * column-major with element (r, c) at c * 3 + r and the translation at 9 to 11. It keeps a scale
 * factor apart from them. The determinant and the valid, mirror and identity flags are computed on
 * first query and cached. The setters that change the 12 entries call Invalidate so these are
 * recomputed. The scale stays out of the cached values and the 4x4 exports, while composition
 * multiplies the rotations and scales and carries the translations through.
 */
#include <VELTBase/VELTAssemblyComponentTransform.h>

#include <cmath>

namespace {
// The tolerance of the identity test.
const double kIdentityTolerance = 1e-6;

const double kIdentity12[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
}  // namespace

// m_identity starts true but m_flagsComputed is false, so the flags are still worked out on first
// query.
VELTAssemblyComponentTransform::VELTAssemblyComponentTransform()
    : m_determinant(1.0),
      m_scale(1.0),
      m_determinantComputed(false),
      m_flagsComputed(false),
      m_valid(true),
      m_identity(true),
      m_mirror(false) {
  for (int i = 0; i < 12; ++i) m_data[i] = kIdentity12[i];
}

// No Invalidate is needed here: the delegated constructor leaves both computed markers false.
VELTAssemblyComponentTransform::VELTAssemblyComponentTransform(const double* data12, const double& scale)
    : VELTAssemblyComponentTransform() {
  if (data12 != nullptr) {
    for (int i = 0; i < 12; ++i) m_data[i] = data12[i];
  }
  m_scale = scale;
}

VELTAssemblyComponentTransform::~VELTAssemblyComponentTransform() = default;

// Copies all 12 entries. A null buffer gives InvalidArgument, as in the other pointer accessors.
VELTResult VELTAssemblyComponentTransform::Get(double* out12) const {
  if (out12 == nullptr) return VELTResult(VELTResult::InvalidArgument);
  for (int i = 0; i < 12; ++i) out12[i] = m_data[i];
  return VELTResult(VELTResult::Success);
}

VELTResult VELTAssemblyComponentTransform::Set(const double* in12) {
  if (in12 == nullptr) return VELTResult(VELTResult::InvalidArgument);
  for (int i = 0; i < 12; ++i) m_data[i] = in12[i];
  Invalidate();
  return VELTResult(VELTResult::Success);
}

VELTResult VELTAssemblyComponentTransform::GetRotation(double* out9) const {
  if (out9 == nullptr) return VELTResult(VELTResult::InvalidArgument);
  for (int i = 0; i < 9; ++i) out9[i] = m_data[i];
  return VELTResult(VELTResult::Success);
}

VELTResult VELTAssemblyComponentTransform::SetRotation(const double* in9) {
  if (in9 == nullptr) return VELTResult(VELTResult::InvalidArgument);
  for (int i = 0; i < 9; ++i) m_data[i] = in9[i];
  Invalidate();
  return VELTResult(VELTResult::Success);
}

VELTResult VELTAssemblyComponentTransform::GetTranslation(double* out3) const {
  if (out3 == nullptr) return VELTResult(VELTResult::InvalidArgument);
  for (int i = 0; i < 3; ++i) out3[i] = m_data[9 + i];
  return VELTResult(VELTResult::Success);
}

VELTResult VELTAssemblyComponentTransform::SetTranslation(const double* in3) {
  if (in3 == nullptr) return VELTResult(VELTResult::InvalidArgument);
  for (int i = 0; i < 3; ++i) m_data[9 + i] = in3[i];
  Invalidate();
  return VELTResult(VELTResult::Success);
}

VELTResult VELTAssemblyComponentTransform::GetScale(double& scale) const {
  scale = m_scale;
  return VELTResult(VELTResult::Success);
}

// Changes no cached value, since none of them depends on the scale.
VELTResult VELTAssemblyComponentTransform::SetScale(double scale) {
  m_scale = scale;
  return VELTResult(VELTResult::Success);
}

// Column c goes to out16[c * 4] through out16[c * 4 + 2] with a bottom entry of 0, or 1 for the
// translation column, which lands at 12 to 14. The scale is not folded in.
VELTResult VELTAssemblyComponentTransform::Get4x4ByColumn(float* out16) const {
  if (out16 == nullptr) return VELTResult(VELTResult::InvalidArgument);
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 3; ++r) out16[c * 4 + r] = static_cast<float>(m_data[c * 3 + r]);
    out16[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
  }
  return VELTResult(VELTResult::Success);
}

// Row-major output: the translation lands at out16[3], out16[7] and out16[11].
VELTResult VELTAssemblyComponentTransform::Get4x4ByRow(float* out16) const {
  if (out16 == nullptr) return VELTResult(VELTResult::InvalidArgument);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) out16[r * 4 + c] = static_cast<float>(m_data[c * 3 + r]);
  }
  out16[12] = out16[13] = out16[14] = 0.0f;
  out16[15] = 1.0f;
  return VELTResult(VELTResult::Success);
}

// Reads the top three rows of each column and ignores the input's bottom row.
VELTResult VELTAssemblyComponentTransform::Set4x4ByColumn(const float* in16) {
  if (in16 == nullptr) return VELTResult(VELTResult::InvalidArgument);
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 3; ++r) m_data[c * 3 + r] = in16[c * 4 + r];
  }
  Invalidate();
  return VELTResult(VELTResult::Success);
}

// Twelve floats in three rows, each holding a rotation row followed by its translation entry.
VELTResult VELTAssemblyComponentTransform::Set3x4ByRow(const float* in12) {
  if (in12 == nullptr) return VELTResult(VELTResult::InvalidArgument);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) m_data[c * 3 + r] = in12[r * 4 + c];
  }
  Invalidate();
  return VELTResult(VELTResult::Success);
}

void VELTAssemblyComponentTransform::ComputeDeterminant() const {
  if (m_determinantComputed) return;
  // The determinant of the transpose is the same: the column-major storage can be read
  // as rows.
  const double* m = m_data;
  m_determinant = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                  m[2] * (m[3] * m[7] - m[4] * m[6]);
  m_determinantComputed = true;
}

// Valid means an exact nonzero determinant. The identity test allows 1e-6 on each of the 12
// entries and ignores m_scale.
void VELTAssemblyComponentTransform::ComputeFlags() const {
  if (m_flagsComputed) return;
  ComputeDeterminant();
  m_valid = m_determinant != 0.0;
  m_mirror = m_determinant < 0.0;
  bool identity = true;
  for (int i = 0; i < 12 && identity; ++i) {
    identity = std::fabs(m_data[i] - kIdentity12[i]) <= kIdentityTolerance;
  }
  m_identity = identity;
  m_flagsComputed = true;
}

VELTResult VELTAssemblyComponentTransform::GetDeterminant(double& determinant) const {
  ComputeDeterminant();
  determinant = m_determinant;
  return VELTResult(VELTResult::Success);
}

bool VELTAssemblyComponentTransform::IsValid() const {
  ComputeFlags();
  return m_valid;
}

bool VELTAssemblyComponentTransform::IsMirrorTransform() const {
  ComputeFlags();
  return m_mirror;
}

bool VELTAssemblyComponentTransform::IsIdentityTransform() const {
  ComputeFlags();
  return m_identity;
}

// Uses only the rotation columns. A transform that passes the 1e-6 identity test returns p3 as it
// was, with no arithmetic.
VELTResult VELTAssemblyComponentTransform::ApplyRotation(float* p3) const {
  if (p3 == nullptr) return VELTResult(VELTResult::InvalidArgument);
  if (IsIdentityTransform()) return VELTResult(VELTResult::Success);
  const double p[3] = {p3[0], p3[1], p3[2]};
  for (int r = 0; r < 3; ++r) {
    p3[r] = static_cast<float>(m_data[r] * p[0] + m_data[3 + r] * p[1] + m_data[6 + r] * p[2]);
  }
  return VELTResult(VELTResult::Success);
}

// Computes p' = R p + t in double and rounds it back to float; m_scale does not enter.
VELTResult VELTAssemblyComponentTransform::ApplyTransform(float* p3) const {
  if (p3 == nullptr) return VELTResult(VELTResult::InvalidArgument);
  if (IsIdentityTransform()) return VELTResult(VELTResult::Success);
  const double p[3] = {p3[0], p3[1], p3[2]};
  for (int r = 0; r < 3; ++r) {
    p3[r] = static_cast<float>(m_data[r] * p[0] + m_data[3 + r] * p[1] + m_data[6 + r] * p[2] + m_data[9 + r]);
  }
  return VELTResult(VELTResult::Success);
}

// Example: this has translation (1, 0, 0), scale 2 and identity rotation, and b has translation
// (0, 1, 0). The result's translation is 2 * (0, 1, 0) + (1, 0, 0) = (1, 2, 0) and its scale is 2
// * s_b.
VELTAssemblyComponentTransform VELTAssemblyComponentTransform::operator*(
    const VELTAssemblyComponentTransform& b) const {
  // Element (r, c) of a rotation is at c * 3 + r.
  double data[12];
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += m_data[k * 3 + r] * b.m_data[c * 3 + k];
      data[c * 3 + r] = sum;
    }
  }
  // b places p at s_b R_b p + t_b; this transform then gives
  // s s_b R R_b p + s R t_b + t.
  for (int r = 0; r < 3; ++r) {
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) sum += m_data[k * 3 + r] * b.m_data[9 + k];
    data[9 + r] = m_scale * sum + m_data[9 + r];
  }
  // The data constructor leaves the product's caches uncomputed.
  return VELTAssemblyComponentTransform(data, m_scale * b.m_scale);
}
