#pragma once
// The two arithmetic procedures the game and the mesh editor share.
namespace kelvo {

// (x, y, z) := a x b.
inline void crossProduct(float& x, float& y, float& z, float ax, float ay, float az, float bx, float by,
                         float bz) {
    x = ay * bz - az * by;
    y = az * bx - ax * bz;
    z = ax * by - ay * bx;
}

// 1 when n is 0; otherwise base multiplied onto itself round-half-even(n - 1) more times, so base^n
// for whole n >= 1 and base itself for every other n below 1.5. An overflow (or an exponent that
// does not fit 32 bits) shows the runtime's critical message box and gives 0.
float SngRoot(float base, float n);
inline float powerSingle(float base, float n) { return SngRoot(base, n); }

}  // namespace kelvo
