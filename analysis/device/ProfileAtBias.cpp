#include "analysis/device/ProfileAtBias.h"

#include "analysis/device/DeviceError.h"
#include "platform/DecimalTexts.h"

#include <algorithm>

namespace {

constexpr int kMessageDigits = 4;

std::string Volts(double value) {
    return GeneralText(value, kMessageDigits) + " V";
}

} // namespace

ProfileReading ProfileAtBias(const DopingProfile& profile, double bias) {
    const std::vector<ProfilePoint>& points = profile.points;
    if (points.empty()) {
        throw EDeviceError("プロファイルの点がないため、バイアス " + Volts(bias) +
                           " の N_CV と W を読めません");
    }
    if (bias < points.front().voltage || bias > points.back().voltage) {
        throw EDeviceError("バイアス " + Volts(bias) + " はプロファイルの範囲 (" +
                           GeneralText(points.front().voltage, kMessageDigits) + "〜" +
                           Volts(points.back().voltage) + ") の外です");
    }
    const auto above = std::lower_bound(
        points.begin(), points.end(), bias,
        [](const ProfilePoint& point, double voltage) { return point.voltage < voltage; });
    const ProfilePoint& high = *above;
    const ProfilePoint& low = high.voltage == bias || above == points.begin() ? high : *(above - 1);
    if (!low.density || !high.density) {
        throw EDeviceError("バイアス " + Volts(bias) +
                           " ではプロファイルに N_CV がありません (1/C² の傾きが負でない区間)");
    }
    if (low.voltage == high.voltage) {
        return {high.depthNm, *high.density};
    }
    const double share = (bias - low.voltage) / (high.voltage - low.voltage);
    return {low.depthNm + share * (high.depthNm - low.depthNm),
            *low.density + share * (*high.density - *low.density)};
}
