#ifndef VELTBASE_GK_FUNC_H
#define VELTBASE_GK_FUNC_H

// Small numeric helpers shared by the geometry and parsing code: angles, rounding,
// tolerant comparisons, binomial coefficients. All static and stateless; safe from any
// thread.

#include <VELTBase/VELTBaseExport.h>

class VELTBASE_EXPORT Gk_Func {
 public:
  Gk_Func() = delete;

  // abs(INT_MIN) gives INT_MAX (the true value does not fit).
  static int abs(int n);
  static double abs(double x);
  static double sqr(double x) { return x * x; }
  // 1 when x > 0, otherwise -1 (also for 0).
  static int sign(double x) { return x > 0 ? 1 : -1; }
  static bool isEven(int n) { return n % 2 == 0; }
  static bool isOdd(int n) { return n % 2 != 0; }
  // !a or b.
  static bool implies(int a, int b) { return !a || b; }
  // n rounded up to a multiple of 8; values above 2147483640 give 2147483640.
  static int dalign(int n);

  // Radians to degrees and back, with pi = 3.141592653589793.
  static double degree(double r);
  static double radian(double d);
  // The angle of (x, y) in [0, 2 pi): 0 when within 1e-10 of 0.
  static double atan2(double y, double x);

  // n over k in doubles; 0 when n < k or k < 0.
  static double binCoeff(int n, int k);
  // floor(x) + step x floor((x - floor(x)) / step + 0.5); x itself for a step of 0.
  static double round(double x, double step);
  // t when t is within 1e-10 of 0 or 1; otherwise t a / (b - (b - a) t).
  static double projectConvexRatio(double t, double a, double b);

  // |a - b| <= tol.
  static bool equal(float a, float b, float tol);
  static bool equal(double a, double b, double tol);
  // a <= b + tol.
  static bool lesseq(double a, double b, double tol) { return a <= b + tol; }
  // v is below both a and b.
  static bool notInRange(int a, int v, int b) { return v < a && v < b; }
  // Walks both texts: true as soon as either shows `stop`, false at the first
  // difference; when one ends, true only when both end there. False for a null text.
  static bool compare(const char* a, const char* b, char stop);
};

#endif
