#include "analysis/session/BoundedJson.h"

#include "analysis/session/SessionError.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// nlohmann's message without its prefix, with the place it gives:
//   "[json.exception.parse_error.101] parse error at line 1, column 8: syntax error while parsing
//   object - unexpected end of input; expected '}'" -> " (1 行 8 列): unexpected end of input;
//   expected '}'"
std::string PlainMessage(std::string what) {
    const std::size_t bracket = what.find("] ");
    if (bracket != std::string::npos) {
        what.erase(0, bracket + 2);
    }
    std::string place;
    const std::string at = "parse error at line ";
    if (what.rfind(at, 0) == 0) {
        const std::size_t comma = what.find(", column ");
        const std::size_t colon = what.find(": ");
        if (comma != std::string::npos && colon != std::string::npos && comma < colon) {
            place = " (" + what.substr(at.size(), comma - at.size()) + " 行 " +
                    what.substr(comma + 9, colon - comma - 9) + " 列)";
            what.erase(0, colon + 2);
        }
    }
    const std::size_t dash = what.find(" - ");
    if (what.rfind("syntax error while parsing ", 0) == 0 && dash != std::string::npos) {
        what.erase(0, dash + 3);
    }
    return place + ": " + what;
}

// Counts what the bounds limit and refuses a name given twice in one object, which nlohmann
// would silently take the last of.
class BoundsCheck : public nlohmann::json_sax<Json> {
public:
    explicit BoundsCheck(const JsonBounds& limits) : bounds(limits) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t& text) override { return Text(text) && Value(); }
    bool binary(binary_t&) override { return Fail("JSON に二進データは書けません"); }
    bool start_object(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        if (!Text(name)) {
            return false;
        }
        if (!names.back().insert(name).second) {
            return Fail("名前「" + name + "」が一つのオブジェクトに二度あります");
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& error) override {
        return Fail("JSON として読めません" + PlainMessage(error.what()));
    }

    const std::string& Failure() const { return failure; }

private:
    bool Fail(std::string message) {
        if (failure.empty()) {
            failure = std::move(message);
        }
        return false;
    }
    bool Value() {
        if (++values > bounds.values) {
            return Fail("値が多すぎます (" + std::to_string(bounds.values) + " 個まで)");
        }
        return true;
    }
    bool Text(const std::string& text) {
        if (text.size() > bounds.stringBytes) {
            return Fail("文字列が長すぎます (" + std::to_string(bounds.stringBytes) +
                        " バイトまで)");
        }
        return true;
    }
    bool Open() {
        if (names.size() >= bounds.depth) {
            return Fail("入れ子が深すぎます (" + std::to_string(bounds.depth) + " 段まで)");
        }
        names.emplace_back(); // an array's stays empty
        return Value();
    }
    bool Close() {
        names.pop_back();
        return true;
    }

    JsonBounds bounds;
    std::size_t values = 0;
    std::vector<std::set<std::string>> names; // of each open object or array
    std::string failure;
};

} // namespace

void CheckJsonBounds(std::string_view text, const JsonBounds& bounds) {
    if (text.size() > bounds.bytes) {
        throw ESessionError("ファイルが大きすぎます (" + std::to_string(text.size()) + " バイト、" +
                            std::to_string(bounds.bytes) + " バイトまで)");
    }
    BoundsCheck check(bounds);
    if (!Json::sax_parse(text.begin(), text.end(), &check)) {
        throw ESessionError(check.Failure().empty() ? "JSON として読めません" : check.Failure());
    }
}

Json ReadBoundedJson(std::string_view text, const JsonBounds& bounds) {
    CheckJsonBounds(text, bounds);
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& error) {
        throw ESessionError("JSON として読めません" + PlainMessage(error.what()));
    }
}
