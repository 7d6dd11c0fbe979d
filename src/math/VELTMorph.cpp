#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_Func.h>
#include <VELTBase/VELTAffine.h>
#include <VELTBase/VELTMorph.h>
#include <VELTBase/VELTPoint.h>
#include <VELTBase/VELTStreamFormatter.h>

#include <cmath>

VELTMorph::~VELTMorph() = default;

void VELTMorph::setScale(double f) {
  scale *= f;
  scaleIsOne = Gk_Func::equal(scale, 1.0, Gk_Def::FuzzReal);
}

bool VELTMorph::Inverse(VELTMorph& out) const {
  const VELTAffine& a = GetAffine();
  const int n = a.GetSize();
  if (out.GetAffine().GetSize() != n) return false;
  if (scale == 0.0 || !std::isfinite(scale)) return false;

  // Singular relative to the size of the entries: the determinant of an n x n matrix
  // scales with the n-th power of its entries, so a rank-deficient matrix whose
  // determinant is only rounding noise is caught whatever its units.
  const double* m = a.GetElements();
  double largest = 0.0;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) largest = std::fmax(largest, std::fabs(m[r * 3 + c]));
  }
  const double determinant = a.Determinant();
  if (!(std::fabs(determinant) > Gk_Def::FuzzReal * std::pow(largest, n)) || !std::isfinite(determinant)) {
    return false;
  }

  // Read what is needed from this morph before `out`, which may be this one, changes.
  const VELTPoint& t = GetTranslation();
  double translation[3] = {0.0, 0.0, 0.0};
  for (int i = 0; i < n; ++i) translation[i] = t[i];
  const double s = scale;

  // p = s A q + t  <=>  q = (1/s) A^-1 p - A^-1 t / s.
  VELTAffine& inverse = out.GetAffine();
  a.GetInverse(inverse);
  const double* im = inverse.GetElements();
  VELTPoint& outT = out.GetTranslation();
  for (int r = 0; r < n; ++r) {
    double sum = 0.0;
    for (int c = 0; c < n; ++c) sum += im[r * 3 + c] * translation[c];
    outT[r] = -sum / s;
  }
  out.scale = 1.0 / s;
  out.fixMorphFlags();
  return true;
}

bool VELTMorph::Multiply(const VELTMorph& other, VELTMorph& out) const {
  const VELTAffine& a = GetAffine();
  const VELTAffine& b = other.GetAffine();
  const int n = a.GetSize();
  if (b.GetSize() != n || out.GetAffine().GetSize() != n) return false;

  // `out` may be either operand: everything that reads them comes first.
  const double* bm = b.GetElements();
  const VELTPoint& t = GetTranslation();
  const VELTPoint& otherT = other.GetTranslation();
  double translation[3] = {0.0, 0.0, 0.0};
  for (int r = 0; r < n; ++r) {
    double sum = 0.0;
    for (int c = 0; c < n; ++c) sum += bm[r * 3 + c] * t[c];
    translation[r] = other.scale * sum + otherT[r];
  }
  const double product = other.scale * scale;

  b.Multiply(a, out.GetAffine());
  VELTPoint& outT = out.GetTranslation();
  for (int r = 0; r < n; ++r) outT[r] = translation[r];
  out.scale = product;
  out.fixMorphFlags();
  return true;
}

bool VELTMorph::isEqual(const VELTMorph& other) const {
  const VELTAffine& a = GetAffine();
  const int n = a.GetSize();
  if (other.GetAffine().GetSize() != n) return false;
  if (!Gk_Func::equal(scale, other.scale, Gk_Def::FuzzReal)) return false;
  const VELTPoint& t = GetTranslation();
  const VELTPoint& otherT = other.GetTranslation();
  for (int i = 0; i < n; ++i) {
    if (!Gk_Func::equal(t[i], otherT[i], Gk_Def::FuzzPos)) return false;
  }
  return a == other.GetAffine();
}

bool VELTMorph::isMirror() const { return GetAffine().Determinant() < 0.0; }

void VELTMorph::fixMorphFlags() {
  scaleIsOne = scale == 1.0;
  affineIsIdentity = GetAffine().IsIdentity();
  translationIsZero = Gk_Func::equal(GetTranslation().Length(), 0.0, Gk_Def::FuzzPos);
}

VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const VELTMorph& morph) {
  VELTStreamFormatter::VELTStreamFormatterMargin* margin = f.margin.Get();
  f << "{ " << f.newline;
  if (margin != nullptr) margin->incr();
  f << f.margin << "Affine:" << f.newline;
  f << morph.GetAffine();
  f << f.margin << "Translation: " << morph.GetTranslation() << f.newline;
  f << f.margin << "Scale: " << morph.scale << f.newline;
  if (margin != nullptr) margin->decr();
  f << f.margin << "}" << f.newline;
  return f;
}
