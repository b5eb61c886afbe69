#include "paramfile/UnreadValuesNotice.h"

#include "paramfile/ParameterFile.h"

#include <array>
#include <string_view>

namespace {

// In the order of the file's lines, named as the window's labels name them.
constexpr std::array<std::string_view, kParameterCount> kValueNames = {
    "ドナー密度 N_D の仮数", "比誘電率 ε", "拡散電位 V_d", "ドナー密度 N_D の指数", "電極面積 S"};

} // namespace

std::optional<std::string> UnreadValuesNotice(int valuesRead) {
    if (valuesRead >= kParameterCount) {
        return std::nullopt;
    }
    std::string notice = "ファイルから読めた数値は " + std::to_string(kParameterCount) +
                         " 個のうち " + std::to_string(valuesRead) +
                         " 個です。次の値は前のままです:\n";
    for (int index = valuesRead; index < kParameterCount; ++index) {
        notice.append(index > valuesRead ? "、" : "").append(kValueNames[index]);
    }
    return notice;
}
