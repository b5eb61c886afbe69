#include "analysis/session/SessionFile.h"

#include "analysis/session/JsonWriter.h"
#include "analysis/session/SessionError.h"
#include "analysis/session/SessionFields.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

using Json = nlohmann::json;

template <typename T>
concept Described = requires(T& value) {
    Describe(value, [](const char*, auto&) {});
};

template <typename T>
concept Named = requires {
    EnumNames<T>::names;
};

// --- writing

void Write(JsonWriter& out, double value) {
    out.Number(value);
}
void Write(JsonWriter& out, bool value) {
    out.Boolean(value);
}
void Write(JsonWriter& out, int value) {
    out.Integer(value);
}
void Write(JsonWriter& out, std::size_t value) {
    out.Integer(static_cast<std::int64_t>(value));
}
void Write(JsonWriter& out, const std::string& value) {
    out.String(value);
}
void Write(JsonWriter& out, char value) {
    out.String(std::string(1, value));
}

template <Named E> void Write(JsonWriter& out, E value) {
    for (const auto& [known, name] : EnumNames<E>::names) {
        if (known == value) {
            out.String(name);
            return;
        }
    }
    throw ESessionError("名前のない値は書けません");
}

template <typename T> void Write(JsonWriter& out, const std::vector<T>& values);
template <Described T> void Write(JsonWriter& out, const T& value);

void Write(JsonWriter& out, const MeasuredRows& rows) {
    out.BeginObject();
    const auto column = [&](const char* name, auto member) {
        out.Key(name);
        out.BeginArray();
        for (const MeasuredRow& row : rows) {
            Write(out, row.*member);
        }
        out.EndArray();
    };
    column("line", &MeasuredRow::line);
    column("V", &MeasuredRow::voltage);
    column("C", &MeasuredRow::capacitance);
    if (!rows.Losses().empty()) { // G, R_p, D or R_s in S or Ω; null for a row without one
        out.Key("loss");
        out.BeginArray();
        for (const double loss : rows.Losses()) {
            if (std::isfinite(loss)) {
                out.Number(loss);
            } else {
                out.Null();
            }
        }
        out.EndArray();
    }
    out.EndObject();
}

template <typename T> void Write(JsonWriter& out, const std::vector<T>& values) {
    out.BeginArray();
    for (const T& value : values) {
        Write(out, value);
    }
    out.EndArray();
}

// Each member under its name; an optional one that holds nothing is left out.
template <Described T> void WriteMembers(JsonWriter& out, const T& value) {
    Describe(value, [&out](const char* name, const auto& member) {
        if constexpr (requires { member.has_value(); }) {
            if (member) {
                out.Key(name);
                Write(out, *member);
            }
        } else {
            out.Key(name);
            Write(out, member);
        }
    });
}

template <Described T> void Write(JsonWriter& out, const T& value) {
    out.BeginObject();
    WriteMembers(out, value);
    out.EndObject();
}

// --- reading

[[noreturn]] void Wrong(const std::string& place, const std::string& what) {
    throw ESessionError(place + " は" + what);
}

std::string Member(const std::string& place, const char* name) {
    return place.empty() ? name : place + "." + name;
}

void Read(const Json& json, double& value, const std::string& place) {
    if (!json.is_number()) {
        Wrong(place, "数ではありません");
    }
    value = json.get<double>(); // finite: the parser refuses a number beyond the double range
}

template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) void Read(const Json& json, T& value,
                                                                     const std::string& place) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            value = static_cast<T>(number);
            return;
        }
    } else if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if (number >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
            (number < 0 || static_cast<std::uint64_t>(number) <=
                               static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
            value = static_cast<T>(number);
            return;
        }
    }
    Wrong(place, "範囲内の整数ではありません");
}

void Read(const Json& json, bool& value, const std::string& place) {
    if (!json.is_boolean()) {
        Wrong(place, "真偽値ではありません");
    }
    value = json.get<bool>();
}

void Read(const Json& json, std::string& value, const std::string& place) {
    if (!json.is_string()) {
        Wrong(place, "文字列ではありません");
    }
    value = json.get<std::string>();
}

void Read(const Json& json, char& value, const std::string& place) {
    std::string text;
    Read(json, text, place);
    if (text != "." && text != ",") {
        Wrong(place, "\".\" か \",\" ではありません");
    }
    value = text.front();
}

template <Named E> void Read(const Json& json, E& value, const std::string& place) {
    std::string text;
    Read(json, text, place);
    for (const auto& [known, name] : EnumNames<E>::names) {
        if (name == text) {
            value = known;
            return;
        }
    }
    Wrong(place, "知らない名前「" + text + "」です");
}

template <typename T> void Read(const Json& json, std::vector<T>& values, const std::string& place);
template <Described T> void Read(const Json& json, T& value, const std::string& place);

template <typename T>
void Read(const Json& json, std::optional<T>& value, const std::string& place) {
    if (json.is_null()) {
        value.reset();
        return;
    }
    T read{};
    Read(json, read, place);
    value = std::move(read);
}

const Json& Required(const Json& json, const char* name, const std::string& place) {
    const auto found = json.find(name);
    if (found == json.end()) {
        throw ESessionError(Member(place, name) + " がありません");
    }
    return *found;
}

// The rows as a file gives them: each on a line after the one before.
void Read(const Json& json, MeasuredRows& rows, const std::string& place) {
    if (!json.is_object()) {
        Wrong(place, "オブジェクトではありません");
    }
    const Json& lines = Required(json, "line", place);
    const Json& voltages = Required(json, "V", place);
    const Json& capacitances = Required(json, "C", place);
    for (const auto& [column, name] :
         {std::pair{&lines, "line"}, {&voltages, "V"}, {&capacitances, "C"}}) {
        if (!column->is_array()) {
            Wrong(Member(place, name), "配列ではありません");
        }
    }
    if (voltages.size() != lines.size() || capacitances.size() != lines.size()) {
        Wrong(place, "「line」「V」「C」の長さが違います");
    }
    const auto lossAt = json.find("loss"); // an older file, or rows without losses: none
    const bool withLoss = lossAt != json.end();
    if (withLoss && (!lossAt->is_array() || lossAt->size() != lines.size())) {
        Wrong(Member(place, "loss"), "「line」と同じ長さの配列ではありません");
    }
    rows = MeasuredRows();
    rows.reserve(lines.size());
    int previous = 0;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const std::string index = "[" + std::to_string(at) + "]";
        MeasuredRow row;
        Read(lines[at], row.line, Member(place, "line") + index);
        if (row.line <= previous) {
            Wrong(Member(place, "line") + index,
                  at == 0 ? "正の行番号ではありません" : "前の行の番号より大きくありません");
        }
        previous = row.line;
        Read(voltages[at], row.voltage, Member(place, "V") + index);
        Read(capacitances[at], row.capacitance, Member(place, "C") + index);
        if (withLoss) {
            std::optional<double> loss;
            Read((*lossAt)[at], loss, Member(place, "loss") + index);
            row.loss = loss.value_or(std::numeric_limits<double>::quiet_NaN());
        }
        rows.push_back(row);
    }
}

template <typename T>
void Read(const Json& json, std::vector<T>& values, const std::string& place) {
    if (!json.is_array()) {
        Wrong(place, "配列ではありません");
    }
    values.assign(json.size(), T{});
    for (std::size_t at = 0; at < values.size(); ++at) {
        Read(json[at], values[at], place + "[" + std::to_string(at) + "]");
    }
}

template <Described T> void Read(const Json& json, T& value, const std::string& place) {
    if (!json.is_object()) {
        Wrong(place.empty() ? std::string("ファイル全体") : place, "オブジェクトではありません");
    }
    Describe(value, [&json, &place](const char* name, auto& member) {
        const auto found = json.find(name);
        if (found == json.end()) {
            return; // written by an older version: the default stands
        }
        Read(*found, member, Member(place, name));
    });
}

} // namespace

namespace {

// Identities and styles are counted up from these when curves are added, so they stay far
// from the end of int.
constexpr int kLargestIdentity = 1'000'000'000;

[[noreturn]] void Unusable(const std::string& what) {
    throw ESessionError(what);
}

void CheckCurve(const SavedCurve& curve, const std::string& place,
                const std::vector<SourceFile>& sources) {
    if (curve.measured.rows.empty()) {
        Unusable(place + ".measured.rows に行がありません");
    }
    if (std::none_of(sources.begin(), sources.end(),
                     [&curve](const SourceFile& source) { return source.id == curve.source; })) {
        Unusable(place + ".source の " + std::to_string(curve.source) + " は sources にありません");
    }
    if (curve.style < 0 || curve.style > kLargestIdentity || !(curve.areaMm2 >= 0.0)) {
        Unusable(place + " の style は 0〜" + std::to_string(kLargestIdentity) +
                 "、area_mm2 は負でない数でなければなりません");
    }
    if (curve.colourShare && !(*curve.colourShare >= 0.0 && *curve.colourShare <= 1.0)) {
        Unusable(place + ".colour_share は 0〜1 でなければなりません");
    }
}

// What the analysis needs beyond the types: every curve made of its rows and of a source.
void CheckUsable(const SessionData& session) {
    if (!IsProfileWindow(session.profileWindow)) {
        Unusable("profile_window は 3〜21 の奇数でなければなりません");
    }
    if (!(session.permittivity >= 0.0) || !(session.defaultAreaMm2 >= 0.0)) {
        Unusable("permittivity と default_area_mm2 は負の数ではいけません");
    }
    if (session.selected > 0 && session.selected >= session.curves.size()) {
        Unusable("selected の曲線 " + std::to_string(session.selected) + " がありません");
    }
    for (std::size_t at = 0; at < session.sources.size(); ++at) {
        const int id = session.sources[at].id;
        if (id < 0 || id > kLargestIdentity) {
            Unusable("sources[" + std::to_string(at) + "].id は 0〜" +
                     std::to_string(kLargestIdentity) + " でなければなりません");
        }
    }
    for (std::size_t at = 0; at < session.curves.size(); ++at) {
        CheckCurve(session.curves[at], "curves[" + std::to_string(at) + "]", session.sources);
    }
}

} // namespace

std::string WriteSession(const SessionData& session) {
    JsonWriter out;
    out.BeginObject();
    out.Key("format");
    out.String(kSessionFormat);
    out.Key("version");
    out.Integer(kSessionVersion);
    WriteMembers(out, session);
    out.EndObject();
    std::string text = out.Text();
    try {
        CheckJsonBounds(text, kSessionBounds);
    } catch (const ESessionError& failure) {
        throw ESessionError("解析が大きすぎて保存できません: " + failure.Message());
    }
    return text;
}

SessionData ReadSession(std::string_view text) {
    const Json json = ReadBoundedJson(text, kSessionBounds);
    if (!json.is_object()) {
        Unusable("ファイル全体が JSON のオブジェクトではありません");
    }
    std::string format;
    const auto formatMember = json.find("format");
    if (formatMember == json.end() || !formatMember->is_string() ||
        (format = formatMember->get<std::string>()) != kSessionFormat) {
        Unusable(std::string("format が \"") + kSessionFormat +
                 "\" ではなく、解析ファイルではありません");
    }
    SessionData session;
    Read(Required(json, "version", ""), session.version, "version");
    if (session.version > kSessionVersion) {
        Unusable("この解析ファイルは版 " + std::to_string(session.version) +
                 " で、このプログラムが読めるのは版 " + std::to_string(kSessionVersion) +
                 " までです");
    }
    if (session.version < 1) {
        Unusable("version は 1 以上でなければなりません");
    }
    Read(json, session, "");
    session.version = kSessionVersion;
    CheckUsable(session);
    return session;
}

SourceFingerprint SourceFingerprintOf(std::string_view bytes) {
    // FNV-1a, 64 bits: offset basis 14695981039346656037, prime 2^40 + 2^8 + 0xb3.
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3u;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int digit = 15; digit >= 0; --digit, hash >>= 4) {
        text[static_cast<std::size_t>(digit)] = kHex[hash & 0xF];
    }
    return {bytes.size(), text};
}
