#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The preferences as a value: typed entries under case-sensitive keys, and their file form.
class PreferenceData {
public:
    static constexpr int kVersion = 1;

    // A key that is absent or holds another type gives the fallback.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;

    // Each setter replaces whatever the key held and reports whether anything changed.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Human-readable JSON; floats read back bit for bit, invalid UTF-8 is replaced.
    std::string ToJson() const;
    // The data, or a short description of what makes `json` unusable as a whole. An entry
    // that cannot be used (wrong type, out of range, a key in two sections, a section that is
    // not an object) is left out and described in `dropped`; the rest still loads.
    static std::variant<PreferenceData, std::string> FromJson(std::string_view json,
                                                              std::vector<std::string>& dropped);

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    template <typename T>
    T Get(std::string_view key, T fallback) const;
    bool Set(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace platform
