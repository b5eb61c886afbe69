#pragma once

// What the Open command tells the user when the file did not give all five values: the reading
// rules keep the old value of each one not read, which would otherwise look like a success.

#include <optional>
#include <string>

// How many values were read and which kept their old ones; nothing when all five were read.
//   5 -> nothing
//   3 -> "ファイルから読めた数値は 5 個のうち 3 個です。次の値は前のままです:\n"
//        "ドナー密度 N_D の指数、電極面積 S"
//   0 -> "ファイルから読めた数値は 5 個のうち 0 個です。次の値は前のままです:\n"
//        "ドナー密度 N_D の仮数、比誘電率 ε、拡散電位 V_d、ドナー密度 N_D の指数、電極面積 S"
std::optional<std::string> UnreadValuesNotice(int valuesRead);
