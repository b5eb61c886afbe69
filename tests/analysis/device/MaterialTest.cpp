#include "analysis/device/Material.h"

#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

TEST(MaterialTest, NamedByShownOrAsciiNameInAnyCase) {
    EXPECT_EQ(MaterialNamed("si").name, "Si");
    EXPECT_EQ(MaterialNamed("4h-sic").name, "4H-SiC");
    EXPECT_EQ(MaterialNamed("Fe2O3").name, "α-Fe₂O₃");
    EXPECT_EQ(MaterialNamed("α-Fe₂O₃").asciiName, "Fe2O3");
    EXPECT_EQ(MaterialNamed("TIO2").name, "TiO₂");
    EXPECT_EQ(ThrownMessage([] { MaterialNamed("Sn"); }),
              "材料「Sn」は知りません (Si, Ge, GaAs, InP, GaN, 4H-SiC, CdTe, CIGS, ZnO, TiO2, "
              "Fe2O3, other)");
}

TEST(MaterialTest, HeaderValuesAndAbsentOnes) {
    const MaterialParameters& silicon = MaterialNamed("Si").parameters;
    EXPECT_EQ(silicon.relativePermittivity, 11.7);
    EXPECT_EQ(silicon.conductionDensity300K, 3.2e19);
    EXPECT_EQ(silicon.valenceDensity300K, 1.8e19);
    EXPECT_EQ(silicon.electronMobility, 1400.0);
    EXPECT_EQ(silicon.holeMobility, 450.0);
    const MaterialParameters& anatase = MaterialNamed("TiO2").parameters;
    EXPECT_DOUBLE_EQ(*anatase.relativePermittivity, 37.63333333333333);
    EXPECT_FALSE(anatase.conductionDensity300K || anatase.valenceDensity300K ||
                 anatase.electronMobility || anatase.holeMobility);
    const MaterialParameters& other = MaterialNamed("other").parameters;
    EXPECT_FALSE(other.relativePermittivity || other.conductionDensity300K);
    // Every material but "other" has its permittivity.
    for (const Material& material : KnownMaterials()) {
        EXPECT_EQ(material.parameters.relativePermittivity.has_value(),
                  material.asciiName != "other")
            << material.asciiName;
    }
}

TEST(MaterialTest, GivenValuesReplaceThePresetsOnes) {
    MaterialParameters given;
    given.conductionDensity300K = 2.8e19;
    given.holeMobility = 480.0;
    const MaterialParameters merged = WithOverrides(MaterialNamed("Si").parameters, given);
    EXPECT_EQ(merged.conductionDensity300K, 2.8e19);
    EXPECT_EQ(merged.holeMobility, 480.0);
    EXPECT_EQ(merged.valenceDensity300K, 1.8e19);
    EXPECT_EQ(merged.relativePermittivity, 11.7);
    EXPECT_EQ(WithOverrides(MaterialNamed("other").parameters, given).conductionDensity300K,
              2.8e19);
}
