#include "analysis/admittance/PeakVertex.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// The inverse of a symmetric positive definite 3×3 matrix by its adjugate; none when singular.
std::optional<Matrix> Inverse(const Matrix& m) {
    Matrix adjugate{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int r0 = (column + 1) % 3, r1 = (column + 2) % 3;
            const int c0 = (row + 1) % 3, c1 = (row + 2) % 3;
            adjugate[row][column] = m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0];
        }
    }
    const double determinant =
        m[0][0] * adjugate[0][0] + m[0][1] * adjugate[1][0] + m[0][2] * adjugate[2][0];
    if (!(std::fabs(determinant) > 0.0)) {
        return std::nullopt;
    }
    for (auto& row : adjugate) {
        for (double& value : row) {
            value /= determinant;
        }
    }
    return adjugate;
}

} // namespace

std::optional<PeakVertex> VertexOf(std::span<const double> x, std::span<const double> y,
                                   double xTop) {
    Matrix normal{};
    for (const double position : x) {
        const double u = position - xTop;
        const std::array<double, 3> powers{1.0, u, u * u};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                normal[row][column] += powers[row] * powers[column];
            }
        }
    }
    const std::optional<Matrix> inverse = Inverse(normal);
    if (!inverse) {
        return std::nullopt;
    }
    // P = (AᵀA)⁻¹Aᵀ, one column per point.
    std::vector<std::array<double, 3>> solution(x.size());
    std::array<double, 3> coefficients{};
    for (std::size_t point = 0; point < x.size(); ++point) {
        const double u = x[point] - xTop;
        for (int row = 0; row < 3; ++row) {
            solution[point][row] =
                (*inverse)[row][0] + (*inverse)[row][1] * u + (*inverse)[row][2] * u * u;
            coefficients[row] += solution[point][row] * y[point];
        }
    }
    const auto [c0, c1, c2] = coefficients;
    const double vertex = -c1 / (2.0 * c2);
    const auto [lowest, highest] = std::minmax_element(x.begin(), x.end());
    if (!(c2 < 0.0) || !(xTop + vertex >= *lowest) || !(xTop + vertex <= *highest)) {
        return std::nullopt;
    }
    PeakVertex result{xTop + vertex, c0 + c1 * vertex + c2 * vertex * vertex, {}};
    for (const auto& column : solution) {
        result.byValue.push_back(-column[1] / (2.0 * c2) + c1 * column[2] / (2.0 * c2 * c2));
    }
    return result;
}
