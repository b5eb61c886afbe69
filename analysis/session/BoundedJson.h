#pragma once

// JSON read with bounds set before anything is built, so that no file can make the reader
// recurse, allocate or work without limit: its size, the depth of nesting, the number of values
// and the length of each string and name. nlohmann's parser itself keeps its nesting on a heap
// stack, so the bounds are ours: a first pass over the bytes with a SAX reader counts them and
// stops at the first one exceeded, and only then is the document built.
//
//   "{\"a\": [1, 2]}"          -> the object
//   64 × "[" …                 -> ESessionError "入れ子が深すぎます (32 段まで)"
//   "{\"a\": 1"                -> ESessionError "JSON として読めません: … (8 バイト目)"
//   "{\"a\": 1, \"a\": 2}"     -> ESessionError "名前「a」が一つのオブジェクトに二度あります"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string_view>

struct JsonBounds {
    std::size_t bytes = 0;
    std::size_t depth = 0;
    std::size_t values = 0;      // every number, string, boolean, null, object and array
    std::size_t stringBytes = 0; // one string or name
};

// Raises ESessionError naming the bound exceeded or where the text stops being JSON.
nlohmann::json ReadBoundedJson(std::string_view text, const JsonBounds& bounds);

// The first pass alone: raises as ReadBoundedJson does, builds nothing.
void CheckJsonBounds(std::string_view text, const JsonBounds& bounds);
