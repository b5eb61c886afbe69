#pragma once

// Sixteen bytes handled at once, in GCC's and Clang's vector type: it becomes SSE2 code on x86-64
// and NEON on ARM, with no intrinsics of either. Comparisons give 0xFF in the lanes where they
// hold, 0 elsewhere.
using ByteBlock = unsigned char __attribute__((vector_size(16)));
