#pragma once
// The few functions beyond + - * / and square roots that the photo reader
// needs, computed from those alone so that every build gives the same bits:
// the C libraries of Linux (64 and 32 bits), Windows and WebAssembly each
// round their own cbrt, pow, exp, log and hypot differently in the last
// place, and the reader's answers (which sticker is least sure, which of
// two close readings wins) must not depend on where it runs. IEEE 754
// rounds + - * / and the square root exactly, so with SSE2 arithmetic on
// 32-bit x86 and no fused multiply-adds (scan/CMakeLists.txt), code built
// on them computes alike everywhere.
//
// Each works in double precision, well beyond the float results it gives,
// on the domain the reader uses: positive, finite arguments.

namespace vestrel::scan::exact {

// The cube root of x > 0.
float cubeRoot(float x);

// x to the power y, for x > 0; 0 for x <= 0.
float power(float x, float y);

// e to the x, and the natural logarithm of x > 0.
float exponential(float x);
float logarithm(float x);

// The length of (x, y).
double length(double x, double y);

}  // namespace vestrel::scan::exact
