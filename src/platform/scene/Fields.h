/*
 * Turns a declared field into the visitor call that suits its type, so a component's single Visit
 * serves both loading and copying. FIELDS expands to one Field call for each listed member, in the
 * order written, and Field picks its branch at compile time: enums, vectors and structs are broken
 * down here, and plain values go straight to the visitor's overloads. The copier matches values by
 * position, so a class must declare the same fields in the same order on each pass.
 */
#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/FieldVisitor.h"

namespace platform {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Needs no base class: a matching Visit member is enough for a type to be nested inside a
// component's fields.
template <class T>
concept VisitableStruct = requires(T& value, FieldVisitor& visitor) {
    value.Visit(visitor);
};

// A value that scene files hold as a string and that turns the string into itself once read.
template <class T>
concept NamedByString = requires(T& value) {
    { value.sceneName() } -> std::same_as<std::string&>;
    value.Resolve();
};

// Each T gets one static RefType, whose address stays valid after the visit. JsonFieldReader
// relies on that, because its pending handles keep a pointer to it.
template <class T>
const RefType& RefTypeOf() {
    static const RefType type{&typeid(T),
                              [](GameObject& object) -> ObjectId {
                                  if constexpr (std::is_same_v<T, GameObject>) {
                                      return object.id();
                                  } else {
                                      // An object without such a component gives a default
                                      // ObjectId, so the caller has to check for it.
                                      T* component = object.GetComponent<T>();
                                      return component != nullptr ? component->id() : ObjectId{};
                                  }
                              },
                              [](Object& target) { return dynamic_cast<T*>(&target) != nullptr; }};
    return type;
}

// Declares one field to a visitor; components call it from their Visit.
template <class T>
void Field(FieldVisitor& visitor, std::string_view name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        // The enum travels as an int. A visitor that only looks leaves raw alone, and the cast
        // back then stores the value it had.
        int raw = static_cast<int>(value);
        visitor.Visit(name, raw);
        value = static_cast<T>(raw);
    } else if constexpr (IsRef<T>::value) {
        visitor.Visit(name, value, RefTypeOf<typename T::Target>());
    } else if constexpr (IsVector<T>::value) {
        // Elements of std::vector<bool> are proxies, so neither the loop's auto& nor the visitor's
        // bool& could bind to them.
        static_assert(!std::is_same_v<T, std::vector<bool>>, "use std::vector<int> for flags");
        size_t count = value.size();
        visitor.BeginList(name, count);
        // Resized before any element is visited, because a reader may keep an element's address
        // and a later resize could move it. If the default has 3 elements and the file lists 5,
        // count becomes 5 and two new elements are added; an absent list leaves count at 3.
        value.resize(count);
        for (auto& element : value) {
            Field(visitor, "", element);
        }
        visitor.EndList();
    } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
        visitor.Visit(name, static_cast<AssetRefBase&>(value));
    } else if constexpr (NamedByString<T>) {
        std::string& text = value.sceneName();
        const std::string before = text;
        visitor.Visit(name, text);
        // Resolve runs only when the visitor changed the text, so recording passes and absent
        // fields do not trigger it.
        if (text != before) {
            value.Resolve();
        }
    } else if constexpr (VisitableStruct<T>) {
        // EndStruct is paired only with a BeginStruct that returned true; a reader has nothing to
        // close otherwise.
        if (visitor.BeginStruct(name)) {
            value.Visit(visitor);
            visitor.EndStruct();
        }
    } else {
        visitor.Visit(name, value);
    }
}

}  // namespace platform

// Lists a class's fields once for the loader and the copier:
//   void Visit(platform::FieldVisitor& v) override { FIELDS(v, speed, target); }
#define MUD_FIELD_ONE(visitor, member) ::platform::Field(visitor, #member, member);
// Takes one to sixteen members. The member's spelling becomes the field name, so renaming a member
// changes the key its JSON must use.
#define FIELDS(visitor, ...) MUD_FOR_EACH(MUD_FIELD_ONE, visitor, __VA_ARGS__)

// Forces one more scan, so that preprocessors which pass __VA_ARGS__ on as a single argument still
// split it.
#define MUD_EXPAND(x) x
#define MUD_FE_1(m, v, a) m(v, a)
#define MUD_FE_2(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_1(m, v, __VA_ARGS__))
#define MUD_FE_3(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_2(m, v, __VA_ARGS__))
#define MUD_FE_4(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_3(m, v, __VA_ARGS__))
#define MUD_FE_5(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_4(m, v, __VA_ARGS__))
#define MUD_FE_6(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_5(m, v, __VA_ARGS__))
#define MUD_FE_7(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_6(m, v, __VA_ARGS__))
#define MUD_FE_8(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_7(m, v, __VA_ARGS__))
#define MUD_FE_9(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_8(m, v, __VA_ARGS__))
#define MUD_FE_10(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_9(m, v, __VA_ARGS__))
#define MUD_FE_11(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_10(m, v, __VA_ARGS__))
#define MUD_FE_12(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_11(m, v, __VA_ARGS__))
#define MUD_FE_13(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_12(m, v, __VA_ARGS__))
#define MUD_FE_14(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_13(m, v, __VA_ARGS__))
#define MUD_FE_15(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_14(m, v, __VA_ARGS__))
#define MUD_FE_16(m, v, a, ...) m(v, a) MUD_EXPAND(MUD_FE_15(m, v, __VA_ARGS__))
// Yields its 17th argument. With three members in front, MUD_FE_16 is the 4th argument and
// MUD_FE_3 the 17th, so the count of members selects the macro of the same number.
#define MUD_FE_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, name, \
                    ...)                                                                         \
    name
#define MUD_FOR_EACH(m, v, ...)                                                                    \
    MUD_EXPAND(MUD_FE_PICK(__VA_ARGS__, MUD_FE_16, MUD_FE_15, MUD_FE_14, MUD_FE_13, MUD_FE_12,     \
                           MUD_FE_11, MUD_FE_10, MUD_FE_9, MUD_FE_8, MUD_FE_7, MUD_FE_6, MUD_FE_5, \
                           MUD_FE_4, MUD_FE_3, MUD_FE_2, MUD_FE_1)(m, v, __VA_ARGS__))
