/*
 * Small numeric and text helpers that keep their results inside the int range or return defined
 * values at edge inputs. Angles from atan2 are mapped to [0, 2π) with near-zero values snapped to
 * 0. Binomial coefficients are built as a running product in double, which can end up infinite.
 * compare stops at a caller-given stop character.
 */
#include <VELTBase/Gk_Func.h>

#include <climits>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kNearZero = 1e-10;

}  // namespace

int Gk_Func::abs(int n) {
  // INT_MIN has no positive int counterpart, so it maps to INT_MAX rather than overflowing.
  if (n == INT_MIN) return INT_MAX;
  return n < 0 ? -n : n;
}

double Gk_Func::abs(double x) { return std::fabs(x); }

int Gk_Func::dalign(int n) {
  // This is the largest multiple of 8 in int; adding 7 to anything above it would wrap.
  constexpr int kLargest = INT_MAX & ~7;
  if (n > kLargest) return kLargest;
  // Two's complement rounding up, also right for negative n.
  return static_cast<int>((static_cast<unsigned>(n) + 7u) & ~7u);
}

double Gk_Func::degree(double r) { return r * 180.0 / kPi; }

double Gk_Func::radian(double d) { return kPi * d / 180.0; }

double Gk_Func::atan2(double y, double x) {
  double angle = std::atan2(y, x);
  // Tiny angles of either sign become exactly 0, so a value just below zero does not turn into
  // nearly 2π.
  if (std::fabs(angle) < kNearZero) return 0.0;
  if (angle < 0.0) angle += 2.0 * kPi;
  return angle;
}

double Gk_Func::binCoeff(int n, int k) {
  if (n < k || k < 0) return 0.0;
  // The smaller of k and n-k sets the loop length. For n=5, k=2: j=2 gives 5/2 = 2.5, then j=1
  // gives 2.5 × 4 = 10.
  const long long m = k < static_cast<long long>(n) - k ? k : static_cast<long long>(n) - k;
  double result = 1.0;
  for (long long j = m; j >= 1; --j) {
    result *= static_cast<double>(static_cast<long long>(n) - m + j) / static_cast<double>(j);
    if (std::isinf(result)) break;  // stays infinite; no need to walk a huge range
  }
  return result;
}

double Gk_Func::round(double x, double step) {
  if (step == 0.0) return x;
  const double base = std::floor(x);
  // The integer part is kept and the fraction is rounded half-up to a multiple of step. For x=2.37
  // and step=0.25: floor(1.48 + 0.5) = 1, which gives 2.25.
  return base + step * std::floor((x - base) / step + 0.5);
}

double Gk_Func::projectConvexRatio(double t, double a, double b) {
  if (std::fabs(t) <= kNearZero || std::fabs(t - 1.0) <= kNearZero) return t;
  // For t=0.5, a=1, b=3: 0.5 / (3 - 2 × 0.5) = 0.25.
  return t * a / (b - (b - a) * t);
}

bool Gk_Func::equal(float a, float b, float tol) { return std::fabs(a - b) <= tol; }

bool Gk_Func::equal(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

bool Gk_Func::compare(const char* a, const char* b, char stop) {
  if (a == nullptr || b == nullptr) return false;
  for (;; ++a, ++b) {
    // This returns true as soon as either side reaches stop with no earlier difference, so
    // compare("ab.c", "ab.d", '.') is true.
    if (*a == stop || *b == stop) return true;
    if (*a != *b) return false;
    if (*a == '\0') return true;
  }
}
