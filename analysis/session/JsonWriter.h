#pragma once

// A JSON text written as it goes: objects with one member a line, indented by two spaces per
// level; arrays of numbers or of strings on one line, arrays of objects one a line. Numbers are
// the shortest text that reads back to the same double (ShortestText), so a value read again is
// bit for bit the value written; -0 is written "-0.0", since a reader may take "-0" for the
// integer 0. Strings are UTF-8 with the escapes RFC 8259 requires; a byte that is no UTF-8 is
// written as U+FFFD.
//   {"a": [1, 0.1, -0.0], "b": "x\"y"} is written as
//   {
//     "a": [1, 0.1, -0.0],
//     "b": "x\"y"
//   }

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The member's name, before its value.
    void Key(std::string_view name);
    // Raises ESessionError for infinity and not-a-number, which JSON cannot hold.
    void Number(double value);
    void Integer(std::int64_t value);
    void Boolean(bool value);
    void String(std::string_view text);
    void Null();

    // The text written so far, with a line end after the outermost value.
    std::string Text() const { return text + "\n"; }

private:
    struct Level {
        bool array = false;
        bool empty = true;
        bool lines = false; // members or elements on lines of their own
    };
    // Before a value: the comma and line break its place needs.
    void Before(bool opensLevel);
    void NewLine();

    std::string text;
    std::vector<Level> levels;
    bool afterKey = false;
};
