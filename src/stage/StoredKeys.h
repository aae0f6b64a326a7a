#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/PreferenceStore.h"

namespace mudtruck {

// Every value the game keeps between scenes and runs, in one table. Code reads and writes the
// store only through these keys, so a misspelt key is a compile error, not a lost setting.
//
// A key knows its stored name, its type (the template argument), what an absent key reads as,
// and who writes it. Composed keys add a number ("Level" + 2 is "Level2") or an object's name.
template <class T>
struct StoredKey {
    std::string_view name;
    T absent;
    std::string_view writtenBy;
};

// A key whose name is a fixed prefix followed by a decimal number, no separator, no zeros.
template <class T>
struct NumberedKey {
    std::string_view prefix;
    T absent;
    std::string_view writtenBy;
};

// A key whose whole name is given by the caller (a trailer's object name).
template <class T>
struct NamedKey {
    T absent;
    std::string_view writtenBy;
};

namespace keys {

// name, absent value, writers
inline constexpr StoredKey<int32_t> Stage{"Stage", 0, "stage select; stage controller"};
inline constexpr NumberedKey<int32_t> Level{"Level", 0,
                                            "main menu first run; stage controller; tutorial"};
inline constexpr StoredKey<int32_t> LoadLevel{"LoadLevel", 0, "stage controller; main menu"};
inline constexpr StoredKey<int32_t> PlayedLastlevel{"PlayedLastlevel", 0, "stage controller"};
inline constexpr StoredKey<int32_t> Money{"Money", 0, "stage controller"};
inline constexpr StoredKey<int32_t> CheckPoint{"CheckPoint", 0,
                                               "stage controller; deleted by the save game"};
inline constexpr StoredKey<float> PPX{"PPX", 0.0f, "save game"};
inline constexpr StoredKey<float> PPY{"PPY", 0.0f, "save game"};
inline constexpr StoredKey<float> PPZ{"PPZ", 0.0f, "save game"};
inline constexpr StoredKey<float> PRX{"PRX", 0.0f, "save game"};
inline constexpr StoredKey<float> PRY{"PRY", 0.0f, "save game"};
inline constexpr StoredKey<float> PRZ{"PRZ", 0.0f, "save game"};
inline constexpr NamedKey<int32_t> TrailerIndex{0, "save game"};
inline constexpr NumberedKey<float> TPX{"TPX", 0.0f, "save game"};
inline constexpr NumberedKey<float> TPY{"TPY", 0.0f, "save game"};
inline constexpr NumberedKey<float> TPZ{"TPZ", 0.0f, "save game"};
inline constexpr NumberedKey<float> TRX{"TRX", 0.0f, "save game"};
inline constexpr NumberedKey<float> TRY{"TRY", 0.0f, "save game"};
inline constexpr NumberedKey<float> TRZ{"TRZ", 0.0f, "save game"};
inline constexpr StoredKey<int32_t> Qlty{"Qlty", 0, "main menu first run; options"};
inline constexpr StoredKey<int32_t> Vlm{"Vlm", 0, "main menu first run; options"};
inline constexpr StoredKey<int32_t> Vbr{"Vbr", 0, "main menu first run; options"};
inline constexpr StoredKey<int32_t> Steer{"Steer", 0, "main menu first run; options"};
inline constexpr StoredKey<float> Sens{"Sens", 0.0f, "main menu first run; options"};
inline constexpr StoredKey<int32_t> InAd{"InAd", 0, "in-house advert"};
inline constexpr StoredKey<int32_t> neverrate{"neverrate", 0, "rating prompt"};

}  // namespace keys

// The game's only way into the preference store.
class Stored {
public:
    static int32_t Get(const StoredKey<int32_t>& key) {
        return platform::PreferenceStore::GetInt(key.name, key.absent);
    }
    static float Get(const StoredKey<float>& key) {
        return platform::PreferenceStore::GetFloat(key.name, key.absent);
    }
    static void Set(const StoredKey<int32_t>& key, int32_t value) {
        platform::PreferenceStore::SetInt(key.name, value);
    }
    static void Set(const StoredKey<float>& key, float value) {
        platform::PreferenceStore::SetFloat(key.name, value);
    }
    template <class T>
    static bool Has(const StoredKey<T>& key) {
        return platform::PreferenceStore::HasKey(key.name);
    }
    template <class T>
    static void Delete(const StoredKey<T>& key) {
        platform::PreferenceStore::DeleteKey(key.name);
    }

    template <class T>
    static T Get(const NumberedKey<T>& key, int32_t number) {
        return Get(StoredKey<T>{Name(key, number), key.absent, key.writtenBy});
    }
    template <class T>
    static void Set(const NumberedKey<T>& key, int32_t number, T value) {
        Set(StoredKey<T>{Name(key, number), key.absent, key.writtenBy}, value);
    }
    template <class T>
    static bool Has(const NumberedKey<T>& key, int32_t number) {
        return platform::PreferenceStore::HasKey(Name(key, number));
    }

    static int32_t Get(const NamedKey<int32_t>& key, std::string_view name) {
        return platform::PreferenceStore::GetInt(name, key.absent);
    }
    static void Set(const NamedKey<int32_t>&, std::string_view name, int32_t value) {
        platform::PreferenceStore::SetInt(name, value);
    }
    static bool Has(const NamedKey<int32_t>&, std::string_view name) {
        return platform::PreferenceStore::HasKey(name);
    }

    // The developer reset of the main menu.
    static void EraseAll() { platform::PreferenceStore::DeleteAll(); }

    template <class T>
    static std::string Name(const NumberedKey<T>& key, int32_t number) {
        return std::string(key.prefix) + std::to_string(number);
    }
};

}  // namespace mudtruck
