#include "analysis/device/ProfileAtBias.h"

#include "tests/support/TableTests.h"

#include <gtest/gtest.h>

TEST(ProfileAtBiasTest, HeaderExamplesAndGaps) {
    DopingProfile profile;
    profile.points = {{-2.0, 500.0, 1e16}, {-1.0, 400.0, 2e16}, {0.0, 300.0, std::nullopt}};
    const ProfileReading between = ProfileAtBias(profile, -1.5);
    EXPECT_DOUBLE_EQ(between.depthNm, 450.0);
    EXPECT_DOUBLE_EQ(between.density, 1.5e16);
    const ProfileReading at = ProfileAtBias(profile, -1.0);
    EXPECT_EQ(at.depthNm, 400.0);
    EXPECT_EQ(at.density, 2e16);
    EXPECT_EQ(ProfileAtBias(profile, -2.0).density, 1e16);
    EXPECT_EQ(ThrownMessage([&] { ProfileAtBias(profile, 0.5); }),
              "バイアス 0.5 V はプロファイルの範囲 (-2〜0 V) の外です");
    EXPECT_EQ(ThrownMessage([&] { ProfileAtBias(profile, -0.5); }),
              "バイアス -0.5 V ではプロファイルに N_CV がありません (1/C² の傾きが負でない区間)");
    EXPECT_EQ(ThrownMessage([&] { ProfileAtBias(profile, 0.0); }),
              "バイアス 0 V ではプロファイルに N_CV がありません (1/C² の傾きが負でない区間)");
    EXPECT_EQ(ThrownMessage([&] { ProfileAtBias(DopingProfile{}, 0.0); }),
              "プロファイルの点がないため、バイアス 0 V の N_CV と W を読めません");
}
