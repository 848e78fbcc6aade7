#pragma once

#include <cstdint>
#include <cstring>

namespace vl::lane
{
// Eight float or int lanes, one per layer of the wall, held as two four-lane vectors of the
// vector extension that GCC and Clang share. Four lanes map straight onto SSE2 and NEON
// registers on every target the plug-in is built for. Lane-wise +, -, *, / and comparisons
// round exactly as the scalar operations do; no fused multiply-add is formed because the
// project compiles with -ffp-contract=off.
constexpr int width = 8;

typedef float Float4 __attribute__ ((vector_size (16)));
typedef std::int32_t Int4 __attribute__ ((vector_size (16)));

struct Ints
{
    Int4 lo {}, hi {};

    std::int32_t operator[] (int k) const noexcept { return k < 4 ? lo[k] : hi[k - 4]; }
};

struct Floats
{
    Float4 lo {}, hi {};

    float operator[] (int k) const noexcept { return k < 4 ? lo[k] : hi[k - 4]; }
};

// Builds a vector from a scalar per lane, fn(0) to fn(7), in registers. (Writing lanes one
// by one through memory and then reading the whole vector back stalls the processor.)
template <typename Fn>
inline Floats fromLanes (Fn&& fn) noexcept
{
    return { Float4 { fn (0), fn (1), fn (2), fn (3) }, Float4 { fn (4), fn (5), fn (6), fn (7) } };
}

template <typename Fn>
inline Ints intsFromLanes (Fn&& fn) noexcept
{
    return { Int4 { fn (0), fn (1), fn (2), fn (3) }, Int4 { fn (4), fn (5), fn (6), fn (7) } };
}

inline Floats splat (float v) noexcept { return { Float4 {} + v, Float4 {} + v }; }
inline Ints splat (std::int32_t v) noexcept { return { Int4 {} + v, Int4 {} + v }; }

#define VL_LANE_BINARY(Type, op)                                                                          \
    inline Type operator op (Type a, Type b) noexcept { return { a.lo op b.lo, a.hi op b.hi }; }
#define VL_LANE_COMPARE(Type, op)                                                                         \
    inline Ints operator op (Type a, Type b) noexcept { return { a.lo op b.lo, a.hi op b.hi }; }

VL_LANE_BINARY (Floats, +)
VL_LANE_BINARY (Floats, -)
VL_LANE_BINARY (Floats, *)
VL_LANE_BINARY (Floats, /)
VL_LANE_COMPARE (Floats, <)
VL_LANE_COMPARE (Floats, >=)
VL_LANE_BINARY (Ints, +)
VL_LANE_BINARY (Ints, -)
VL_LANE_BINARY (Ints, &)
VL_LANE_BINARY (Ints, |)
VL_LANE_COMPARE (Ints, >=)
VL_LANE_COMPARE (Ints, ==)

#undef VL_LANE_BINARY
#undef VL_LANE_COMPARE

// A scalar operand stands for the same value in every lane.
inline Floats operator+ (Floats a, float b) noexcept { return a + splat (b); }
inline Floats operator- (Floats a, float b) noexcept { return a - splat (b); }
inline Floats operator* (Floats a, float b) noexcept { return a * splat (b); }
inline Floats operator/ (Floats a, float b) noexcept { return a / splat (b); }
inline Floats operator+ (float a, Floats b) noexcept { return splat (a) + b; }
inline Floats operator- (float a, Floats b) noexcept { return splat (a) - b; }
inline Floats operator* (float a, Floats b) noexcept { return splat (a) * b; }
inline Ints operator< (Floats a, float b) noexcept { return a < splat (b); }
inline Ints operator>= (Floats a, float b) noexcept { return a >= splat (b); }
inline Ints operator+ (Ints a, std::int32_t b) noexcept { return a + splat (b); }
inline Ints operator- (Ints a, std::int32_t b) noexcept { return a - splat (b); }
inline Ints operator== (Ints a, std::int32_t b) noexcept { return a == splat (b); }
inline Ints operator>= (Ints a, std::int32_t b) noexcept { return a >= splat (b); }
inline Ints operator~ (Ints a) noexcept { return { ~a.lo, ~a.hi }; }

// Comparisons give -1 (all bits set) in the lanes where they hold and 0 elsewhere.
inline Floats select (Ints mask, Floats ifTrue, Floats ifFalse) noexcept
{
    auto pick = [] (Int4 m, Float4 t, Float4 f) { return (Float4) ((m & (Int4) t) | (~m & (Int4) f)); };
    return { pick (mask.lo, ifTrue.lo, ifFalse.lo), pick (mask.hi, ifTrue.hi, ifFalse.hi) };
}

inline Ints select (Ints mask, Ints ifTrue, Ints ifFalse) noexcept
{
    return (mask & ifTrue) | (~mask & ifFalse);
}

// Clears the sign bit, as std::fabs does.
inline Floats abs (Floats v) noexcept
{
    return { (Float4) ((Int4) v.lo & 0x7fffffff), (Float4) ((Int4) v.hi & 0x7fffffff) };
}

// Truncation towards zero, as static_cast<int> does, and back.
inline Ints truncate (Floats v) noexcept
{
    return { __builtin_convertvector (v.lo, Int4), __builtin_convertvector (v.hi, Int4) };
}

inline Floats toFloats (Ints v) noexcept
{
    return { __builtin_convertvector (v.lo, Float4), __builtin_convertvector (v.hi, Float4) };
}

// Four floats from memory, without any alignment requirement.
inline Float4 load4 (const float* p) noexcept
{
    Float4 v;
    std::memcpy (&v, p, sizeof v);
    return v;
}

// Eight floats to and from a plain array.
inline Floats load8 (const float* p) noexcept { return { load4 (p), load4 (p + 4) }; }

inline void store8 (Floats v, float* p) noexcept
{
    std::memcpy (p, &v.lo, sizeof v.lo);
    std::memcpy (p + 4, &v.hi, sizeof v.hi);
}

// Rows r0..r3 in, columns out: c0 = { r0[0], r1[0], r2[0], r3[0] } and so on.
inline void transpose (Float4 r0, Float4 r1, Float4 r2, Float4 r3,
                       Float4& c0, Float4& c1, Float4& c2, Float4& c3) noexcept
{
    const Float4 t0 = __builtin_shufflevector (r0, r1, 0, 4, 1, 5);
    const Float4 t1 = __builtin_shufflevector (r2, r3, 0, 4, 1, 5);
    const Float4 t2 = __builtin_shufflevector (r0, r1, 2, 6, 3, 7);
    const Float4 t3 = __builtin_shufflevector (r2, r3, 2, 6, 3, 7);
    c0 = __builtin_shufflevector (t0, t1, 0, 1, 4, 5);
    c1 = __builtin_shufflevector (t0, t1, 2, 3, 6, 7);
    c2 = __builtin_shufflevector (t2, t3, 0, 1, 4, 5);
    c3 = __builtin_shufflevector (t2, t3, 2, 3, 6, 7);
}

inline bool any (Ints mask) noexcept
{
    const Int4 m = mask.lo | mask.hi;
    std::uint64_t halves[2];
    std::memcpy (halves, &m, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}
} // namespace vl::lane
