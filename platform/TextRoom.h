#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Room for a number text written through a pointer, mostly in place around the digits of
// std::to_chars, and made a string once at the end: on the stack when it is short, as the number
// texts are, so that no character is appended to a string one at a time and no room is allocated
// for the usual texts.
class TextRoom {
public:
    explicit TextRoom(std::size_t size) {
        if (size > sizeof stack) {
            heap = std::make_unique_for_overwrite<char[]>(size);
        }
    }

    char* Start() { return heap ? heap.get() : stack; }

private:
    char stack[64];
    std::unique_ptr<char[]> heap;
};

// A separator of one character, the usual kind, is stored without a call of memcpy.
inline char* Put(char* out, std::string_view text) {
    if (text.size() == 1) {
        *out = text[0];
        return out + 1;
    }
    return text.copy(out, text.size()) + out;
}

// The digits of an exponent of a double (below 1000), at least `minimumDigits` of them.
inline char* PutExponent(char* out, int exponent, int minimumDigits) {
    const int digits = exponent >= 100 ? 3 : exponent >= 10 ? 2 : 1;
    for (int zero = digits; zero < minimumDigits; ++zero) {
        *out++ = '0';
    }
    if (digits == 3) {
        *out++ = static_cast<char>('0' + exponent / 100);
    }
    if (digits >= 2) {
        *out++ = static_cast<char>('0' + exponent / 10 % 10);
    }
    *out++ = static_cast<char>('0' + exponent % 10);
    return out;
}

// The text [begin, end) with its "." at `point` replaced by a separator of several characters.
std::string Spliced(const char* begin, const char* point, const char* end,
                    std::string_view separator);

// The text [begin, end) as a string, with the separator in place of its "." at `point` (none when
// `point` is null): written over the "." when the separator is one character, else copied around.
inline std::string WithSeparator(char* begin, char* point, char* end, std::string_view separator) {
    if (point != nullptr) {
        if (separator.size() != 1) {
            return Spliced(begin, point, end, separator);
        }
        *point = separator[0];
    }
    return std::string(begin, end);
}
