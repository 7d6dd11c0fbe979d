/*
 * Axis-aligned boxes in two and three dimensions, each stored as one Gk_Domain per axis. Set
 * orders each pair of corner coordinates into an axis domain, ExtendTo grows the axes to take in a
 * point or another box, and apply maps the low and high corners through a morph and rebuilds the
 * box from their images. The 3D box keeps a tolerance in m_tol and hands it to every domain it
 * builds. The 2D box has no such member and always uses Gk_Def::FuzzKnot.
 */
#include <VELTBase/Gk_Def.h>
#include <VELTBase/VELTBox.h>
#include <VELTBase/VELTBox2D.h>
#include <VELTBase/VELTBox3D.h>
#include <VELTBase/VELTMorph2D.h>
#include <VELTBase/VELTMorph3D.h>

#include <algorithm>

namespace {

// The finite domain between two values given in any order.
Gk_Domain Between(double a, double b, double tol) { return Gk_Domain(std::min(a, b), std::max(a, b), tol); }

}  // namespace

VELTBox::~VELTBox() = default;

// ---------------------------------------------------------------------------------------
// VELTBox3D

VELTBox3D::VELTBox3D() : m_tol(Gk_Def::FuzzKnot) {}

// Set stores tol again and builds the axes; its result is dropped because it only ever returns
// Success.
VELTBox3D::VELTBox3D(const VELTPoint3D& a, const VELTPoint3D& b, double tol) : m_tol(tol) {
  (void)Set(a, b, tol);
}

VELTBox3D::~VELTBox3D() = default;

// Each axis gets a default Gk_Domain; m_tol is kept, so a later apply still uses it.
VELTResult VELTBox3D::Reset() {
  m_x = Gk_Domain();
  m_y = Gk_Domain();
  m_z = Gk_Domain();
  return VELTResult::Success;
}

// Each axis domain is widened by e; the result is true whatever the domains do.
bool VELTBox3D::expand(double e) {
  m_x.expand(e);
  m_y.expand(e);
  m_z.expand(e);
  return true;
}

int VELTBox3D::GetDimension() const { return 3; }

// Between orders each pair of coordinates, so the corners may come in any order: a = (3, 0, 5) and
// b = (1, 2, 5) give x [1, 3], y [0, 2] and z [5, 5].
VELTResult VELTBox3D::Set(const VELTPoint3D& a, const VELTPoint3D& b, double tol) {
  m_tol = tol;
  m_x = Between(a.X(), b.X(), tol);
  m_y = Between(a.Y(), b.Y(), tol);
  m_z = Between(a.Z(), b.Z(), tol);
  return VELTResult::Success;
}

bool VELTBox3D::ExtendTo(const VELTBox3D& other) {
  // Every axis, not only up to the first that moves.
  const bool x = m_x.extend(other.m_x);
  const bool y = m_y.extend(other.m_y);
  const bool z = m_z.extend(other.m_z);
  // True when the extend of at least one axis reported a change.
  return x || y || z;
}

// Same per-axis pattern as the box overload, with the point's coordinates as the values to take
// in.
bool VELTBox3D::ExtendTo(const VELTPoint3D& p) {
  const bool x = m_x.extend(p.X());
  const bool y = m_y.extend(p.Y());
  const bool z = m_z.extend(p.Z());
  return x || y || z;
}

VELTPoint3D VELTBox3D::low() const { return VELTPoint3D(m_x.low(), m_y.low(), m_z.low()); }

VELTPoint3D VELTBox3D::high() const { return VELTPoint3D(m_x.high(), m_y.high(), m_z.high()); }

// Distance between the two corners: low (0, 0, 0) and high (3, 4, 0) give 5.
double VELTBox3D::diagonal() const { return (low() - high()).Length(); }

void VELTBox3D::apply(const VELTMorph3D& m) {
  // An empty axis has no corner coordinate: transforming its 0 would invent an extent.
  if (HasEmptyAxis()) return;
  // Set reorders the images, so a mirror still leaves low below high: x -> -x maps the x range [1,
  // 3] to the corners -1 and -3, and the rebuilt range is [-3, -1].
  VELTPoint3D a = low();
  VELTPoint3D b = high();
  a.Transform(m, false);
  b.Transform(m, false);
  (void)Set(a, b, m_tol);
}

// True only when every axis domain reports isContained against the matching axis of other.
bool VELTBox3D::isContained(const VELTBox3D& other) const {
  return m_x.isContained(other.m_x) && m_y.isContained(other.m_y) && m_z.isContained(other.m_z);
}

// Axis by axis with Gk_Domain::isSame; m_tol is not compared.
bool VELTBox3D::isEqual(const VELTBox3D& other) const {
  return m_x.isSame(other.m_x) && m_y.isSame(other.m_y) && m_z.isSame(other.m_z);
}

// ---------------------------------------------------------------------------------------
// VELTBox2D

VELTBox2D::VELTBox2D() = default;

// There is no tolerance argument; Set uses Gk_Def::FuzzKnot for both axes.
VELTBox2D::VELTBox2D(const VELTPoint2D& a, const VELTPoint2D& b) { (void)Set(a, b); }

VELTBox2D::~VELTBox2D() = default;

VELTResult VELTBox2D::Reset() {
  m_x = Gk_Domain();
  m_y = Gk_Domain();
  return VELTResult::Success;
}

bool VELTBox2D::expand(double e) {
  m_x.expand(e);
  m_y.expand(e);
  return true;
}

int VELTBox2D::GetDimension() const { return 2; }

// Unlike the 3D Set, no tolerance is stored; every axis is built with Gk_Def::FuzzKnot.
VELTResult VELTBox2D::Set(const VELTPoint2D& a, const VELTPoint2D& b) {
  m_x = Between(a.X(), b.X(), Gk_Def::FuzzKnot);
  m_y = Between(a.Y(), b.Y(), Gk_Def::FuzzKnot);
  return VELTResult::Success;
}

bool VELTBox2D::ExtendTo(const VELTBox2D& other) {
  const bool x = m_x.extend(other.m_x);
  const bool y = m_y.extend(other.m_y);
  return x || y;
}

bool VELTBox2D::ExtendTo(const VELTPoint2D& p) {
  const bool x = m_x.extend(p.X());
  const bool y = m_y.extend(p.Y());
  return x || y;
}

VELTPoint2D VELTBox2D::low() const { return VELTPoint2D(m_x.low(), m_y.low()); }

VELTPoint2D VELTBox2D::high() const { return VELTPoint2D(m_x.high(), m_y.high()); }

double VELTBox2D::diagonal() const { return (low() - high()).Length(); }

// Same empty-axis guard as the 3D apply.
void VELTBox2D::apply(const VELTMorph2D& m) {
  if (HasEmptyAxis()) return;
  VELTPoint2D a = low();
  VELTPoint2D b = high();
  // The rebuilt box again gets FuzzKnot, not any tolerance tied to the morph.
  a.Transform(m, false);
  b.Transform(m, false);
  (void)Set(a, b);
}

bool VELTBox2D::isContained(const VELTBox2D& other) const {
  return m_x.isContained(other.m_x) && m_y.isContained(other.m_y);
}

bool VELTBox2D::isEqual(const VELTBox2D& other) const { return m_x.isSame(other.m_x) && m_y.isSame(other.m_y); }
