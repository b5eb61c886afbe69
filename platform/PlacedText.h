#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A text whose length is worked out beforehand, written through a pointer: into room on the
// stack when it is short, as the number texts are, and made a string once at the end, so that no
// character is appended to a string one at a time.
class PlacedText {
public:
    explicit PlacedText(std::size_t textLength) : length(textLength) {
        if (length > sizeof room) {
            heap.resize(length);
        }
    }

    char* Start() { return length > sizeof room ? heap.data() : room; }

    std::string Take() {
        return length > sizeof room ? std::move(heap) : std::string(room, length);
    }

private:
    std::size_t length;
    char room[48];
    std::string heap;
};

inline char* Put(char* out, std::string_view text) {
    return text.copy(out, text.size()) + out;
}
