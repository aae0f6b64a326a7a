/*
 * Keeps typed preferences in one sorted map and converts them to and from a versioned JSON
 * document with one section per type. The setters go through `Set`, whose result tells
 * `PreferenceStore` whether a save is due. Loading first rejects a document that is unusable as a
 * whole, then passes each section to the adder for its type. The sections fill the same object in
 * turn, which is how a key repeated across them is noticed.
 */
#include "platform/storage/PreferenceData.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/storage/JsonText.h"

namespace platform {

namespace {

using nlohmann::json;

// Floats are compared by bits. With `==`, storing the same NaN twice would count as a change each
// time, and going from 0.0 to -0.0 would count as none. The index check comes first so that
// `std::get<float>(b)` cannot throw.
bool SameValue(const auto& a, const auto& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* value = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*value) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// Quotes and escapes text for a message; the replace handler keeps ill-formed UTF-8 from throwing.
std::string Quote(const std::string& text) {
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// JSON has no NaN or infinity, so those are spelled as strings.
json FloatToJson(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "inf" : "-inf";
    }
    // The shortest decimal form of the float ("0.8", not "0.800000011920929") when it survives
    // the trip through a double; the exact double otherwise.
    std::array<char, 32> text{};
    // `to_chars` writes no terminating zero, so `written.ptr` marks where the digits end for the
    // parse back.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double shortest = 0.0;
    std::from_chars(text.data(), written.ptr, shortest);
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // Repeats what loading does, narrowing the double to a float, and accepts the short form only
    // if the same bits return. For 0.8f the text "0.8" becomes the double 0.8, which narrows to
    // 0.8f again.
    if (std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) == bits) {
        return shortest;
    }
    return static_cast<double>(value);
}

// Takes whole numbers from -2147483648 to 2147483647. A value written as 3.0 is a JSON float and
// is refused.
bool AddInt(PreferenceData& data, const std::string& key, const json& value) {
    if (!value.is_number_integer()) {
        return false;
    }
    // Large unsigned values are compared before any signed conversion: 18446744073709551615 read
    // as `int64_t` would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
    } else {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
    }
    data.SetInt(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
    return true;
}

// Reverses the spellings `FloatToJson` uses. The match is exact, so "NaN" or "Infinity" gives
// nullopt and the entry is dropped.
std::optional<float> SpecialFloat(const std::string& text) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (text == "nan") {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (text == "inf" || text == "-inf") {
        return text == "inf" ? kInfinity : -kInfinity;
    }
    return std::nullopt;
}

// Whole numbers such as 3 are accepted as floats too, while 1e39 is refused because it does not
// fit a finite float.
std::optional<float> FloatFromJson(const json& value) {
    if (value.is_string()) {
        return SpecialFloat(value.get_ref<const std::string&>());
    }
    return JsonText::ToFloat(value);
}

bool AddFloat(PreferenceData& data, const std::string& key, const json& value) {
    const std::optional<float> number = FloatFromJson(value);
    if (number) {
        data.SetFloat(key, *number);
    }
    return number.has_value();
}

bool AddString(PreferenceData& data, const std::string& key, const json& value) {
    if (!value.is_string()) {
        return false;
    }
    data.SetString(key, value.get_ref<const std::string&>());
    return true;
}

using Adder = bool (*)(PreferenceData&, const std::string&, const json&);

// Takes every usable entry of one section; each unusable one is left out and noted in
// `dropped`, so one bad value costs only that value. A missing section is just empty.
void ReadSection(const json& root, const std::string& name, std::string_view typeName, Adder add,
                 PreferenceData& data, std::vector<std::string>& dropped) {
    const auto section = root.find(name);
    if (section == root.end()) {
        return;
    }
    if (!section->is_object()) {
        dropped.push_back(Quote(name) + " is not an object");
        return;
    }
    for (const auto& [key, value] : section->items()) {
        // The section read first wins: a key in both "ints" and "floats" keeps its integer. A key
        // whose earlier entry was refused was never stored, so a later section can still supply
        // it.
        if (data.HasKey(key)) {
            dropped.push_back("key " + Quote(key) + " appears in more than one section");
        } else if (!add(data, key, value)) {
            dropped.push_back(Quote(name) + "." + Quote(key) + " is not " + std::string(typeName));
        }
    }
}

}  // namespace

// Matches the stored type exactly and converts nothing: an int 3 asked for as a float gives the
// fallback.
template <typename T>
T PreferenceData::Get(std::string_view key, T fallback) const {
    const auto entry = values_.find(key);
    if (entry == values_.end()) {
        return fallback;
    }
    const T* value = std::get_if<T>(&entry->second);
    return value != nullptr ? *value : fallback;
}

std::int32_t PreferenceData::GetInt(std::string_view key, std::int32_t fallback) const {
    return Get(key, fallback);
}

float PreferenceData::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string PreferenceData::GetString(std::string_view key, std::string_view fallback) const {
    // The fallback becomes a `std::string` so that `T` is deduced as a type the variant holds.
    return Get(key, std::string(fallback));
}

// Returns true for a new key, another type or another value. Storing an equal value returns false,
// so it causes no save.
bool PreferenceData::Set(std::string_view key, Value value) {
    const auto entry = values_.find(key);
    if (entry == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        return true;
    }
    if (SameValue(entry->second, value)) {
        return false;
    }
    entry->second = std::move(value);
    return true;
}

bool PreferenceData::SetInt(std::string_view key, std::int32_t value) {
    return Set(key, value);
}

bool PreferenceData::SetFloat(std::string_view key, float value) {
    return Set(key, value);
}

bool PreferenceData::SetString(std::string_view key, std::string_view value) {
    return Set(key, std::string(value));
}

bool PreferenceData::HasKey(std::string_view key) const {
    return values_.contains(key);
}

bool PreferenceData::DeleteKey(std::string_view key) {
    const auto entry = values_.find(key);
    if (entry == values_.end()) {
        return false;
    }
    values_.erase(entry);
    return true;
}

// Clearing an empty store reports no change.
bool PreferenceData::DeleteAll() {
    const bool hadAny = !values_.empty();
    values_.clear();
    return hadAny;
}

std::string PreferenceData::ToJson() const {
    // The three sections are created up front, so they appear in the file even when empty.
    json root = {{"version", kVersion},
                 {"ints", json::object()},
                 {"floats", json::object()},
                 {"strings", json::object()}};
    // The held type picks the section, so a key is written to one section only, as `ReadSection`
    // requires.
    for (const auto& [key, value] : values_) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            root["ints"][key] = *number;
        } else if (const auto* real = std::get_if<float>(&value)) {
            root["floats"][key] = FloatToJson(*real);
        } else {
            root["strings"][key] = std::get<std::string>(value);
        }
    }
    // Without the replace handler, `dump` would throw on a string holding ill-formed UTF-8 and the
    // save would fail.
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// When the result is a string, nothing has been added to `dropped`, since only `ReadSection`
// appends to it.
std::variant<PreferenceData, std::string> PreferenceData::FromJson(
    std::string_view text, std::vector<std::string>& dropped) {
    std::string problem;
    const std::optional<json> root = JsonText::Parse(text, problem);
    if (!root) {
        return problem;
    }
    if (!root->is_object()) {
        return "the top level is not an object";
    }
    const auto version = root->find("version");
    // The comparison is by JSON value, so the string "1" does not match the number 1.
    if (version == root->end() || *version != kVersion) {
        return "missing or unsupported \"version\" (expected " + std::to_string(kVersion) + ")";
    }
    PreferenceData data;
    // The order of these calls decides which section keeps a key that appears in several.
    ReadSection(*root, "ints", "a 32-bit integer", AddInt, data, dropped);
    ReadSection(*root, "floats", "a number", AddFloat, data, dropped);
    ReadSection(*root, "strings", "a string", AddString, data, dropped);
    return data;
}

}  // namespace platform
