// Placing model points: VELTPoint3D::Transform with a general VELTMorph3D (rotation,
// scale and translation) beside a hand-written 3x3 matrix and translation loop, both in
// place over the same ten million points.

#include <VELTBase/VELTAffine3D.h>
#include <VELTBase/VELTMorph3D.h>
#include <VELTBase/VELTPoint3D.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

const int kPoints = 10000000;

// The storage of a point's coordinates, reached through a pointer to the protected
// member, so that the hand loop reads and writes the very doubles the point holds.
struct CoordinateAccess : VELTPoint3D {
  static double* Of(VELTPoint3D& p) { return p.*(&CoordinateAccess::m_coords); }
};

std::vector<VELTPoint3D>& Points() {
  static std::vector<VELTPoint3D> points = [] {
    std::vector<VELTPoint3D> v;
    v.reserve(kPoints);
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
    for (int i = 0; i < kPoints; ++i) v.emplace_back(coordinate(rng), coordinate(rng), coordinate(rng));
    return v;
  }();
  return points;
}

// A rotation about (1, 2, 3) by 0.5, scale 0.8 and a translation: every part in use.
// With a scale below 1 repeated placing converges to a fixed point instead of growing.
const VELTMorph3D& Morph() {
  static const VELTMorph3D morph = [] {
    const VELTMorph3D rotation(VELTPoint3D(1, 2, 3), 0.5);
    return VELTMorph3D(rotation.affine(), VELTPoint3D(10, -20, 30), 0.8);
  }();
  return morph;
}

// The hand loop's matrix: scale times the affine part, and the translation.
struct HandPlacement {
  double m[9];
  double t[3];
};

HandPlacement Hand() {
  const VELTMorph3D& morph = Morph();
  HandPlacement h;
  const double* a = morph.affine().GetElements();
  for (int i = 0; i < 9; ++i) h.m[i] = morph.scale * a[i];
  h.t[0] = morph.translation().X();
  h.t[1] = morph.translation().Y();
  h.t[2] = morph.translation().Z();
  return h;
}

inline void PlaceByHand(const HandPlacement& h, double* p) {
  const double x = p[0], y = p[1], z = p[2];
  p[0] = h.m[0] * x + h.m[1] * y + h.m[2] * z + h.t[0];
  p[1] = h.m[3] * x + h.m[4] * y + h.m[5] * z + h.t[1];
  p[2] = h.m[6] * x + h.m[7] * y + h.m[8] * z + h.t[2];
}

// Both ways place a sample alike (up to the rounding of folding the scale into the
// matrix); a benchmark of a wrong result would be worthless.
bool SameResults() {
  const HandPlacement h = Hand();
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
  for (int i = 0; i < 1000; ++i) {
    VELTPoint3D a(coordinate(rng), coordinate(rng), coordinate(rng));
    VELTPoint3D b(a);
    a.Transform(Morph(), false);
    PlaceByHand(h, CoordinateAccess::Of(b));
    if (std::fabs(a.X() - b.X()) > 1e-9 || std::fabs(a.Y() - b.Y()) > 1e-9 || std::fabs(a.Z() - b.Z()) > 1e-9) {
      return false;
    }
  }
  return true;
}

void BM_VeltMorphTransform(benchmark::State& state) {
  if (!SameResults()) {
    state.SkipWithError("the morph and the hand loop disagree");
    return;
  }
  std::vector<VELTPoint3D>& points = Points();
  const VELTMorph3D& morph = Morph();
  for (auto _ : state) {
    for (VELTPoint3D& p : points) p.Transform(morph, false);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_VeltMorphTransform)->Unit(benchmark::kMillisecond);

// The whole array in one call.
void BM_VeltMorphTransformPoints(benchmark::State& state) {
  std::vector<VELTPoint3D>& points = Points();
  const VELTMorph3D& morph = Morph();
  for (auto _ : state) {
    morph.TransformPoints(points.data(), static_cast<int>(points.size()), false);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_VeltMorphTransformPoints)->Unit(benchmark::kMillisecond);

void BM_HandMorphTransform(benchmark::State& state) {
  std::vector<VELTPoint3D>& points = Points();
  const HandPlacement h = Hand();
  for (auto _ : state) {
    for (VELTPoint3D& p : points) PlaceByHand(h, CoordinateAccess::Of(p));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_HandMorphTransform)->Unit(benchmark::kMillisecond);

}  // namespace
