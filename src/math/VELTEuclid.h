#ifndef VELTBASE_MATH_VELTEUCLID_H
#define VELTBASE_MATH_VELTEUCLID_H

// The Euclidean length of up to three doubles. In the ordinary range it is exactly the
// square root of the sum of squares; when the squares would overflow or fall below the
// normal range the components are scaled by the largest first, so that huge vectors do
// not get an infinite length and tiny ones a length of 0.

#include <algorithm>
#include <cmath>

inline double veltEuclidLength(const double* v, int n) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += v[i] * v[i];
  if ((sum > 1e-290 && sum < 1e290) || std::isnan(sum)) return std::sqrt(sum);
  double scale = 0.0;
  for (int i = 0; i < n; ++i) scale = std::max(scale, std::fabs(v[i]));
  if (scale == 0.0 || std::isinf(scale)) return scale;
  double scaled = 0.0;
  for (int i = 0; i < n; ++i) scaled += (v[i] / scale) * (v[i] / scale);
  return scale * std::sqrt(scaled);
}

#endif
