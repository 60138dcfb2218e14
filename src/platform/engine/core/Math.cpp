/*
 * Rotation, interpolation and matrix math behind the value types. Quaternions are built from half
 * angles and composed right to left, and the Euler conversion in each direction depends on the
 * same yaw, pitch, roll order. Matrices are filled by column and act on column vectors, so a
 * product applies its right operand first. Degenerate input mostly falls back to an identity or a
 * plain linear blend instead of dividing by almost zero.
 */
#include "platform/engine/core/Math.h"

#include <algorithm>

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  // A quaternion holds half the angle: 90 degrees about +Y gives y and w both about 0.707.
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) *
         AngleAxis(zDeg, Vector3::Forward());
}

Quaternion Quaternion::Normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-9f) return Identity();
  return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  // Normalized() turns a tiny vector into zero, so a forward without direction ends here as no
  // rotation.
  if (f.SqrMagnitude() < 1e-12f) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3::Forward(), f);  // looking straight up/down
  r = r.Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times the component it takes from the square root, chosen to be
  // well away from zero. A half turn about Y has trace -1, which would make the first divisor 0;
  // the m11 branch gets s = 4 and y = 1.
  if (trace > 0.f) {
    float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = Clamp01(t);
  // In double, with the angle from atan2: nearly parallel vectors (the end of a glide) keep
  // closing the angle instead of rounding it to zero.
  double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
  double la = std::sqrt(ax * ax + ay * ay + az * az), lb = std::sqrt(bx * bx + by * by + bz * bz);
  // A vector of almost no length has no direction to turn from or towards.
  if (la < 1e-9 || lb < 1e-9) return Lerp(a, b, t);
  double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
  double sinLen = std::sqrt(cx * cx + cy * cy + cz * cz), cosLen = ax * bx + ay * by + az * bz;
  double angle = std::atan2(sinLen, cosLen);
  double length = la + (lb - la) * t;
  // The same direction: only the length changes.
  if (sinLen < 1e-12 && cosLen > 0) return Lerp(a, b, t);
  // The unit vector in the plane of a and b, at right angles to a, towards b.
  double ux = ax / la, uy = ay / la, uz = az / la;
  // Takes from b's unit vector its part along a. What remains has the sine of the angle as its
  // length, which is divided out below.
  double px = bx / lb - ux * (cosLen / (la * lb)), py = by / lb - uy * (cosLen / (la * lb)),
         pz = bz / lb - uz * (cosLen / (la * lb));
  double pl = std::sqrt(px * px + py * py + pz * pz);
  if (pl < 1e-12) {
    // Opposite directions: turn through any axis at right angles to a.
    px = -uy, py = ux, pz = 0;
    // When a lies along Z the vector just built is zero, so X serves as the right angle.
    if (std::fabs(ux) < 1e-9 && std::fabs(uy) < 1e-9) px = 1, py = 0;
    pl = std::sqrt(px * px + py * py + pz * pz);
  }
  // For (2,0,0) to (0,4,0) at t = 0.5, the turn is 45 degrees and the length 3, giving about
  // (2.12, 2.12, 0).
  double turn = angle * t, c = std::cos(turn), s = std::sin(turn) / pl;
  return Vector3(static_cast<float>((ux * c + px * s) * length),
                 static_cast<float>((uy * c + py * s) * length),
                 static_cast<float>((uz * c + pz * s) * length));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
  if (cosom < 0.f) {
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float k0 = 1.f - t, k1 = t;
  // Closer than this the sine nears zero, so the linear weights stay and Normalized() restores
  // unit length.
  if (cosom < 0.9995f) {
    float omega = std::acos(cosom);
    float sinom = std::sin(omega);
    k0 = std::sin((1.f - t) * omega) / sinom;
    k1 = std::sin(t * omega) / sinom;
  }
  return Quaternion{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}
      .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  // Rounding can push the dot product past 1, where acos would give NaN. The result lies in
  // 0..180.
  return 2.f * std::acos(std::min(d, 1.f)) * kRad2Deg;
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  Vector3 f = *this * Vector3::Forward();
  Vector3 u = *this * Vector3::Up();
  Vector3 r = *this * Vector3::Right();
  // Pitch comes out only within -90..90, so Euler(100, 0, 0) reads back as about (80, 180, 180),
  // the same rotation.
  float ex = std::asin(Clamp(-f.y, -1.f, 1.f));
  float ey, ez;
  // Beyond about 89 degrees of pitch, yaw and roll turn about nearly the same axis, so roll is set
  // to 0 and yaw takes the whole turn.
  if (std::fabs(f.y) < 0.9999f) {
    ey = std::atan2(f.x, f.z);
    ez = std::atan2(r.y, u.y);
  } else {
    ey = std::atan2(-r.z, r.x);
    ez = 0.f;
  }
  auto wrap = [](float deg) { return deg < 0.f ? deg + 360.f : deg; };
  return {wrap(ex * kRad2Deg), wrap(ey * kRad2Deg), wrap(ez * kRad2Deg)};
}

Matrix4 Matrix4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4 r;
  // The images of the scaled axes are the matrix columns, so a point is scaled, then rotated, then
  // moved.
  Vector3 cx = q * Vector3{s.x, 0, 0}, cy = q * Vector3{0, s.y, 0}, cz = q * Vector3{0, 0, s.z};
  float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
  std::copy(v, v + 16, r.m);
  return r;
}

Matrix4 Matrix4::Translate(Vector3 t) {
  return TRS(t, Quaternion::Identity(), Vector3::One());
}

Matrix4 Matrix4::Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
  // Camera space looks along +Z; clip space wants -Z, so z is negated here.
  Matrix4 r;
  float f = 1.f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  std::fill(r.m, r.m + 16, 0.f);
  r.At(0, 0) = f / aspect;
  r.At(1, 1) = f;
  // Depth runs from -1 at nearZ to 1 at farZ after the division by w, which row 3 sets to z. With
  // planes 1 and 3 the terms are 2 and -3: z = 1 gives -1, z = 3 gives 3 / 3 = 1.
  r.At(2, 2) = (farZ + nearZ) / (farZ - nearZ);
  r.At(2, 3) = -2.f * farZ * nearZ / (farZ - nearZ);
  r.At(3, 2) = 1.f;
  return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0.f;
      for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
      r.At(row, c) = s;
    }
  return r;
}

// Skips the bottom row and does no division by w, so it suits affine matrices, not a Perspective
// one.
Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
          At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
          At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out the translation column: for directions and offsets, not positions.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4 Matrix4::InverseAffine() const {
  // Invert the upper 3x3 by cofactors, then the translation.
  float a = At(0, 0), b = At(0, 1), c = At(0, 2);
  float d = At(1, 0), e = At(1, 1), f = At(1, 2);
  float g = At(2, 0), h = At(2, 1), i = At(2, 2);
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Matrix4 r;
  // A flattened matrix has no inverse; r is still the identity here and is returned as such.
  if (std::fabs(det) < 1e-20f) return r;
  float inv = 1.f / det;
  r.At(0, 0) = A * inv;
  r.At(0, 1) = -(b * i - c * h) * inv;
  r.At(0, 2) = (b * f - c * e) * inv;
  r.At(1, 0) = B * inv;
  r.At(1, 1) = (a * i - c * g) * inv;
  r.At(1, 2) = -(a * f - c * d) * inv;
  r.At(2, 0) = C * inv;
  r.At(2, 1) = -(a * h - b * g) * inv;
  r.At(2, 2) = (a * e - b * d) * inv;
  Vector3 t{At(0, 3), At(1, 3), At(2, 3)};
  // Undoing p' = M * p + t gives p = inverse(M) * p' - inverse(M) * t, hence the negated result.
  // Scale 2 with a move of (4, 0, 0) inverts to scale 0.5 with (-2, 0, 0).
  Vector3 it = r.MultiplyVector(t);
  r.At(0, 3) = -it.x;
  r.At(1, 3) = -it.y;
  r.At(2, 3) = -it.z;
  return r;
}

}  // namespace engine
