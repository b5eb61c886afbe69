#pragma once

#include "platform/NumberSettings.h"

#include <string_view>

// Converts a field's text to the nearest double (correctly rounded).
//
// The text: spaces (not tabs) around it are ignored; then an optional "+" or "-"; then decimal
// digits with at most one decimal separator, the one of the settings, where a digit or the
// separator must be present; then an optional exponent: "E" or "e", an optional sign and digits,
// taken only while the exponent read so far is below 500. Nothing else may follow: no thousands
// separators, no words for infinity or not-a-number, no hexadecimal. A text that breaks these rules
// raises EConvertError with the whole text. A magnitude beyond the double range raises EOverflow;
// one below it gives 0 or the nearest subnormal, with the sign, and no message. An empty decimal
// separator in the settings means the text cannot hold one.
//
// With the default settings (decimal separator "."):
//   "11.9"            -> 11.9
//   "  -1.5E3  "      -> -1500
//   "+.5"             -> 0.5
//   "5."              -> 5
//   "."               -> 0                 a lone separator reads as 0
//   "-."              -> -0
//   "-0"              -> -0
//   "1e0001"          -> 10
//   "1E+2"            -> 100
//   "1e-400"          -> 0
//   "-1e-400"         -> -0
//   "4.9e-324"        -> 4.9406564584124654e-324   the nearest subnormal
//   "2e-324"          -> 0                 below half the smallest subnormal
//   "1.7976931348623158e308" -> 1.7976931348623157e308
//   "1e400"           -> EOverflow
//   "1e500"           -> EOverflow
//   "1e4999"          -> EOverflow
//   "1.7976931348623159e308" -> EOverflow
//   "1e5000"          -> EConvertError("1e5000")  the exponent stops at 500, a digit is left over
//   ""                -> EConvertError("")
//   "   "             -> EConvertError("   ")
//   "abc"             -> EConvertError("abc")
//   "1e"              -> EConvertError("1e")
//   "1e+"             -> EConvertError("1e+")
//   "e5"              -> EConvertError("e5")
//   "+"               -> EConvertError("+")
//   "1.2.3"           -> EConvertError("1.2.3")
//   "1,000"           -> EConvertError("1,000")
//   "1 000"           -> EConvertError("1 000")
//   "\t1"             -> EConvertError("\t1")
//   "1f"              -> EConvertError("1f")
//   "inf"             -> EConvertError("inf")
//   "nan"             -> EConvertError("nan")
//   "0x10"            -> EConvertError("0x10")
//   "--1"             -> EConvertError("--1")
// With the decimal separator ",":
//   "11,9"            -> 11.9
//   ","               -> 0
//   "-,"              -> -0
//   "-1,5e-3"         -> -0.0015
//   "11.9"            -> EConvertError("11.9")
double TextToNumber(std::string_view text, const NumberSettings& settings);
