#include "platform/TextRoom.h"

std::string Spliced(const char* begin, const char* point, const char* end,
                    std::string_view separator) {
    std::string text;
    text.reserve(static_cast<std::size_t>(end - begin) - 1 + separator.size());
    text.append(begin, point).append(separator).append(point + 1, end);
    return text;
}
