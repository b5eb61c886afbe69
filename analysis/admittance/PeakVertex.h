#pragma once

// The top of a peak between measured points: the vertex of the least-squares parabola
//   y = c0 + c1 u + c2 u²,   u = x − x_top,
// through the points around it, u* = −c1 / (2 c2), with ∂u*/∂yⱼ for the delta method:
// (c0, c1, c2) = P y with P = (AᵀA)⁻¹Aᵀ the least-squares solution, so
//   ∂u*/∂yⱼ = −P₁ⱼ / (2 c2) + c1 P₂ⱼ / (2 c2²).
//
//   (−1, 0), (0, 1), (1, 0)          -> u* = 0, the height 1
//   (−1, 0), (0, 1), (1, 0.5)        -> u* = 1/6 (the parabola through three points)
//   a straight line or a valley      -> none

#include <optional>
#include <span>
#include <vector>

struct PeakVertex {
    double position;             // x of the vertex
    double height;               // y there
    std::vector<double> byValue; // ∂(position)/∂yⱼ, one per point
};

// At least three points of distinct x; none unless c2 < 0 and the vertex lies within the x given.
std::optional<PeakVertex> VertexOf(std::span<const double> x, std::span<const double> y,
                                   double xTop);
