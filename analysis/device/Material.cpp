#include "analysis/device/Material.h"

#include "analysis/device/DeviceError.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// The sources of each group are in the header.
constexpr double kAnataseMeanPermittivity = (2.0 * 45.1 + 22.7) / 3.0;
constexpr double kHematiteMeanPermittivity = (2.0 * 26.41 + 17.84) / 3.0;

const std::array<Material, 12> kMaterials{{
    {"Si", "Si", {11.7, 3.2e19, 1.8e19, 1400.0, 450.0}},
    {"Ge", "Ge", {16.2, 1.0e19, 5.0e18, 3900.0, 1900.0}},
    {"GaAs", "GaAs", {12.9, 4.7e17, 9.0e18, 8500.0, 400.0}},
    {"InP", "InP", {12.5, 5.7e17, 1.1e19, 5400.0, 200.0}},
    {"GaN", "GaN", {8.9, 2.3e18, 4.6e19, 1000.0, 200.0}},
    {"4H-SiC", "4H-SiC", {9.7, 1.69e19, 2.49e19, 900.0, 120.0}},
    {"CdTe", "CdTe", {9.4, 8.0e17, 1.8e19, 320.0, 40.0}},
    {"CIGS", "CIGS", {13.6, 2.2e18, 1.8e19, 100.0, 25.0}},
    {"ZnO", "ZnO", {9.0, 2.2e18, 1.8e19, 100.0, 25.0}},
    {"TiO₂", "TiO2", {kAnataseMeanPermittivity, {}, {}, {}, {}}},
    {"α-Fe₂O₃", "Fe2O3", {kHematiteMeanPermittivity, {}, {}, {}, {}}},
    {"other", "other", {}},
}};

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

template <typename T>
std::optional<T> Either(const std::optional<T>& given, const std::optional<T>& preset) {
    return given ? given : preset;
}

} // namespace

std::span<const Material> KnownMaterials() {
    return kMaterials;
}

const Material& MaterialNamed(std::string_view name) {
    for (const Material& material : kMaterials) {
        if (SameName(name, material.name) || SameName(name, material.asciiName)) {
            return material;
        }
    }
    throw EDeviceError("材料「" + std::string(name) + "」は知りません (" + MaterialNamesText() +
                       ")");
}

std::string MaterialNamesText() {
    std::string text;
    for (const Material& material : kMaterials) {
        text += (text.empty() ? "" : ", ") + std::string(material.asciiName);
    }
    return text;
}

MaterialParameters WithOverrides(const MaterialParameters& preset,
                                 const MaterialParameters& given) {
    return {Either(given.relativePermittivity, preset.relativePermittivity),
            Either(given.conductionDensity300K, preset.conductionDensity300K),
            Either(given.valenceDensity300K, preset.valenceDensity300K),
            Either(given.electronMobility, preset.electronMobility),
            Either(given.holeMobility, preset.holeMobility)};
}
