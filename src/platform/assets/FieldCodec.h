/*
 * Turns JSON settings into typed C++ values and back, with one codec specialisation per kind of
 * setting. Plain values are read at once, while object and component references become setters
 * that run later against a BuildContext, when their targets can be resolved. DecodeValue hides
 * that difference by giving callers a setter either way, and lists pass through it element by
 * element, so a list is as plain or as deferred as what it holds. Failures go to the DecodeContext
 * and come back as false; a component missing from a resolved object is reported by the setter
 * through the BuildContext instead.
 */
#pragma once

#include <array>
#include <cmath>
#include <concepts>
#include <cstdio>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/assets/DataAsset.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/LoadContext.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

namespace platform {

// How one type of setting is read from a file and shown again. A plain codec reads a value at once
// (Read); a codec whose value needs the built objects (references, events) makes a setter (Decode).
// Every codec names what it expects, for messages, and writes a value back as JSON (Write), for
// debugging views.
template <typename T>
struct FieldCodec;

// Satisfied when the codec has a callable Read returning exactly bool. A Read whose own requires
// clause fails does not count, which is how a list of references drops out of this concept and
// into DeferredField.
template <typename T>
concept PlainField = requires(const Json& json, T& value, DecodeContext& context) {
    { FieldCodec<T>::Read(json, value, context) } -> std::same_as<bool>;
};

// The counterpart for codecs with a Decode, which fill in a setter instead of a value.
template <typename T>
concept DeferredField = requires(const Json& json, DecodeContext& context, TypedSetter<T>& out) {
    { FieldCodec<T>::Decode(json, context, out) } -> std::same_as<bool>;
};

// FieldList asserts this when a setting is added, so a member type without a codec stops the build
// with a readable message.
template <typename T>
concept SupportedField = PlainField<T> || DeferredField<T>;

// Gives plain and deferred types the same result, a setter to run at build time. The out parameter
// is assigned here only after a plain value has been read, so a failed read leaves it as it was.
template <typename T>
bool DecodeValue(const Json& json, DecodeContext& context, TypedSetter<T>& out) {
    if constexpr (PlainField<T>) {
        T value{};
        if (!FieldCodec<T>::Read(json, value, context))
            return false;
        // The value is moved into the closure but copied into the target, so the setter keeps its
        // value and can be run for more than one target. The build context is ignored because
        // nothing is left to resolve.
        out = [value = std::move(value)](T& target, BuildContext&) { target = value; };
        return true;
    } else {
        return FieldCodec<T>::Decode(json, context, out);
    }
}

// The registered name of a component or data-asset type, or its C++ name when it is not registered.
std::string RegisteredTypeName(std::type_index type);
// "Island/Tile_03/PaySpot"
std::string ObjectPath(const SceneObject& object);

namespace detail {
// Hands ok back unchanged, so a caller can test and report in one condition. Passing false
// outright is also used, to report and return the failure in one statement.
inline bool Expect(bool ok, const Json& json, DecodeContext& context, const std::string& expected) {
    if (!ok)
        context.Fail("expected " + expected + ", found " + DescribeJson(json));
    return ok;
}

// A number a T holds as a number: past T's range it would turn into infinity (a box of endless size).
template <std::floating_point T>
bool Fits(const Json& number) {
    // The comparison is done in double, before any narrowing. For a float, 1e39 is a valid double
    // but exceeds the largest float, about 3.4e38, so it is refused.
    return std::fabs(number.get<double>()) <= static_cast<double>(std::numeric_limits<T>::max());
}

// For a float this gives "from -3.4e+38 to 3.4e+38". The limit is rounded to two digits for the
// message; Fits compares with the exact one.
template <std::floating_point T>
std::string RangeOf() {
    char largest[32];
    std::snprintf(largest, sizeof largest, "%.2g", static_cast<double>(std::numeric_limits<T>::max()));
    return "from -" + std::string(largest) + " to " + largest;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static std::string Expected() { return "true or false"; }
    // Takes JSON booleans only: 0, 1 and "true" are refused.
    static bool Read(const Json& json, bool& value, DecodeContext& context) {
        if (!detail::Expect(json.is_boolean(), json, context, Expected()))
            return false;
        value = json.get<bool>();
        return true;
    }
    static Json Write(bool value) { return value; }
};

// bool is an integral type in C++ as well, so it is excluded here and keeps its own codec above.
template <std::integral T>
requires(!std::same_as<T, bool>) struct FieldCodec<T> {
    // std::to_string promotes the small types to int, so uint8_t reads "from 0 to 255" and not as
    // characters.
    static std::string Expected() {
        return "an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
    }
    // The range is checked on the widest type before narrowing, so 300 for a uint8_t is refused
    // and does not wrap to 44. A number stored as floating point, such as 2.0, matches neither
    // branch and is refused too.
    static bool Read(const Json& json, T& value, DecodeContext& context) {
        bool fits = false;
        // Unsigned numbers are tested first because is_number_integer is true for them as well,
        // and a value above the int64_t maximum would not survive the signed branch.
        if (json.is_number_unsigned()) {
            fits = json.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        } else if (json.is_number_integer()) {
            const auto wide = json.get<int64_t>();
            // The std::cmp functions compare by mathematical value. With a plain >= and T as
            // uint64_t, -1 would convert to a huge unsigned number and pass the lower bound.
            fits = std::cmp_greater_equal(wide, std::numeric_limits<T>::min()) &&
                   std::cmp_less_equal(wide, std::numeric_limits<T>::max());
        }
        if (!detail::Expect(fits, json, context, Expected()))
            return false;
        value = json.get<T>();
        return true;
    }
    static Json Write(T value) { return value; }
};

// JSON has no infinity, so unbounded limits are written "Infinity" and "-Infinity".
template <std::floating_point T>
struct FieldCodec<T> {
    static std::string Expected() { return "a number (or \"Infinity\", \"-Infinity\")"; }
    static bool Read(const Json& json, T& value, DecodeContext& context) {
        // Other strings fall through to the number check below, which reports them.
        if (json.is_string()) {
            const std::string& text = json.get_ref<const std::string&>();
            if (text == "Infinity" || text == "-Infinity") {
                value =
                    text[0] == '-' ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
                return true;
            }
        }
        if (!detail::Expect(json.is_number(), json, context, Expected()))
            return false;
        if (!detail::Fits<T>(json))
            return detail::Expect(false, json, context, "a number " + detail::RangeOf<T>());
        value = json.get<T>();
        return true;
    }
    // Mirrors Read, so an unbounded limit survives being written and read again.
    static Json Write(T value) {
        if (std::isinf(value))
            return value > 0 ? "Infinity" : "-Infinity";
        return value;
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string Expected() { return "a string"; }
    static bool Read(const Json& json, std::string& value, DecodeContext& context) {
        if (!detail::Expect(json.is_string(), json, context, Expected()))
            return false;
        value = json.get<std::string>();
        return true;
    }
    static Json Write(const std::string& value) { return value; }
};

namespace detail {
// Fills out with N floats, which must have room for them. Every element is checked before the
// first is stored, so a bad list leaves out untouched.
template <int N>
bool ReadNumbers(const Json& json, float* out, DecodeContext& context, const std::string& expected) {
    if (!Expect(json.is_array() && json.size() == N, json, context, expected))
        return false;
    // The list has the right length: name the element that is no number, or one past the float range.
    for (size_t i = 0; i < N; ++i) {
        const bool number = json[i].is_number();
        if (!number || !Fits<float>(json[i])) {
            const std::string what = number ? "a number " + RangeOf<float>() : "a number";
            // Elements are counted from 0: a string in the middle of a three-number list is
            // reported as "a number as element 1 of a list of 3 numbers".
            return Expect(false, json[i], context,
                          what + " as element " + std::to_string(i) + " of " + expected);
        }
    }
    for (size_t i = 0; i < N; ++i)
        out[i] = json[i].get<float>();
    return true;
}
}  // namespace detail

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using Vector = glm::vec<N, float, glm::defaultp>;
    static std::string Expected() { return "a list of " + std::to_string(N) + " numbers"; }
    static bool Read(const Json& json, Vector& value, DecodeContext& context) {
        // Passing the address of the first component relies on glm keeping a vector's components
        // next to each other in memory.
        return detail::ReadNumbers<N>(json, &value[0], context, Expected());
    }
    static Json Write(const Vector& value) {
        Json list = Json::array();
        for (int i = 0; i < N; ++i)
            list.push_back(value[i]);
        return list;
    }
};

// A rotation is written as Euler angles in degrees [x, y, z] or as a quaternion [x, y, z, w].
template <>
struct FieldCodec<glm::quat> {
    static std::string Expected() { return "Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]"; }
    // The length of the list picks the form: three numbers are angles, and anything else goes to
    // the four-number read, whose message names both forms.
    static bool Read(const Json& json, glm::quat& value, DecodeContext& context) {
        float numbers[4];
        if (json.is_array() && json.size() == 3) {
            if (!detail::ReadNumbers<3>(json, numbers, context, Expected()))
                return false;
            value = QuaternionFromEuler({numbers[0], numbers[1], numbers[2]});
            return true;
        }
        if (!detail::ReadNumbers<4>(json, numbers, context, Expected()))
            return false;
        // The glm constructor takes w first, while the file puts it last, hence numbers[3] in
        // front.
        const glm::quat q(numbers[3], numbers[0], numbers[1], numbers[2]);
        // A quaternion this short has no dependable direction to normalise. Any longer one is
        // accepted at any scale: [0, 0, 0, 2] becomes the identity rotation.
        if (!detail::Expect(glm::length(q) > 1e-6f, json, context, "a quaternion of non-zero length"))
            return false;
        value = glm::normalize(q);
        return true;
    }
    // Writes the quaternion form whatever the file used, so a rotation given as three angles is
    // shown as four numbers.
    static Json Write(const glm::quat& value) { return Json::array({value.x, value.y, value.z, value.w}); }
};

template <NamedEnum E>
struct FieldCodec<E> {
    using Bits = std::underlying_type_t<E>;

    static std::string Names() {
        std::string names;
        for (const auto& member : EnumNames<E>::members) {
            if (!names.empty())
                names += ", ";
            names += member.name;
        }
        return names;
    }
    static std::string Expected() {
        return EnumNames<E>::flags ? "a list of names out of " + Names() : "one of " + Names();
    }
    // Matches the exact spelling, including case. The failure message lists all the names, also
    // when the bad name is one entry of a flags list.
    static bool ReadName(const Json& json, E& value, DecodeContext& context) {
        if (json.is_string()) {
            for (const auto& member : EnumNames<E>::members) {
                if (member.name == json.get_ref<const std::string&>()) {
                    value = member.value;
                    return true;
                }
            }
        }
        context.Fail("expected " + Expected() + ", found " + DescribeJson(json));
        return false;
    }
    static bool Read(const Json& json, E& value, DecodeContext& context) {
        // A flags setting may also be a single name without a list. For an enumeration without
        // flags a list goes to ReadName as well, which refuses it.
        if (!EnumNames<E>::flags || !json.is_array())
            return ReadName(json, value, context);
        // Members are combined with OR, so repeating a name changes nothing and an empty list
        // gives 0.
        Bits bits = 0;
        for (size_t i = 0; i < json.size(); ++i) {
            DecodeContext::Step step(context, i);
            E member{};
            if (!ReadName(json[i], member, context))
                return false;
            // The outer cast is needed because | on an underlying type smaller than int yields an
            // int.
            bits = static_cast<Bits>(bits | static_cast<Bits>(member));
        }
        value = static_cast<E>(bits);
        return true;
    }
    static Json Write(E value) {
        if (EnumNames<E>::flags) {
            Json names = Json::array();
            const auto bits = static_cast<Bits>(value);
            for (const auto& member : EnumNames<E>::members) {
                const auto memberBits = static_cast<Bits>(member.value);
                // A member is listed when all its bits are set. With A = 1, B = 2 and Both = 3,
                // the value 3 is written as all three names, which combine to 3 again. A member
                // worth 0 would match every value, so it is skipped.
                if (memberBits != 0 && (bits & memberBits) == memberBits)
                    names.push_back(member.name);
            }
            return names;
        }
        for (const auto& member : EnumNames<E>::members) {
            if (member.value == value)
                return std::string(member.name);
        }
        // A value that no member names is shown as its number.
        return static_cast<Bits>(value);
    }
};

namespace detail {
// A reference is a path string, or null for none.
inline bool DecodePath(const Json& json, DecodeContext& context, NodeRef& node, bool& isNull) {
    // Null is settled before the check for scene references, so a data asset may still write null.
    // The node is left as the caller made it, and isNull tells the two successes apart.
    isNull = json.is_null();
    if (isNull)
        return true;
    if (!Expect(json.is_string(), json, context, "a path to an object (\"Parent/Child\") or null"))
        return false;
    if (!context.SceneReferencesAllowed()) {
        context.Fail("a data asset cannot refer to scene objects");
        return false;
    }
    if (context.FindObject(json.get_ref<const std::string&>(), node))
        return true;
    context.Fail("no object at the path \"" + json.get<std::string>() + "\"");
    return false;
}
}  // namespace detail

template <>
struct FieldCodec<Ref<SceneObject>> {
    static std::string Expected() { return "a path to an object"; }
    static bool Decode(const Json& json, DecodeContext& context, TypedSetter<Ref<SceneObject>>& out) {
        NodeRef node;
        bool isNull = false;
        if (!detail::DecodePath(json, context, node, isNull))
            return false;
        // Only the node is captured: the object itself is looked up when the setter runs, through
        // the build context it is given.
        out = [node](Ref<SceneObject>& target, BuildContext& build) { target = build.Resolve(node); };
        return true;
    }
    static Json Write(const Ref<SceneObject>& value) {
        return value ? Json(ObjectPath(*value)) : Json(nullptr);
    }
};

// A component reference names the object; the component is the first one of the field's type on it.
template <typename T>
requires std::derived_from<T, Component>
struct FieldCodec<Ref<T>> {
    static std::string Expected() { return "a path to an object with a " + RegisteredTypeName(typeid(T)); }
    static bool Decode(const Json& json, DecodeContext& context, TypedSetter<Ref<T>>& out) {
        NodeRef node;
        bool isNull = false;
        if (!detail::DecodePath(json, context, node, isNull))
            return false;
        // Null has to leave here, because the setter below copies the path out of the JSON as a
        // string, and get<std::string> throws on null.
        if (isNull) {
            out = [](Ref<T>& target, BuildContext&) { target = nullptr; };
            return true;
        }
        // The place in the file and the path are copied now, since a missing component can only be
        // noticed once the objects exist, when this decode context is no longer at hand.
        out = [node, where = context.Where(), path = json.get<std::string>()](Ref<T>& target,
                                                                              BuildContext& build) {
            SceneObject* object = build.Resolve(node);
            T* component = object ? object->GetComponent<T>() : nullptr;
            // Only an object that lacks the component is reported here; when the node resolves to
            // no object, the target just becomes null.
            if (object && !component) {
                build.Fail(where, "the object \"" + path + "\" has no " + RegisteredTypeName(typeid(T)));
            }
            target = component;
        };
        return true;
    }
    // Writes the object's path and not which component it was, so with several of the same type on
    // one object, reading the path back yields the first.
    static Json Write(const Ref<T>& value) {
        return value ? Json(ObjectPath(value->GetSceneObject())) : Json(nullptr);
    }
};

// Data assets are owned by the asset database and live as long as it does; fields point at them.
template <typename T>
requires std::derived_from<std::remove_const_t<T>, DataAsset>
struct FieldCodec<T*> {
    static std::string Expected() {
        return "the id of a " + RegisteredTypeName(typeid(std::remove_const_t<T>));
    }
    // The lookup happens during reading, not building, so the context must already be able to find
    // the named asset. The pointer can be kept because an asset stays at one address.
    static bool Read(const Json& json, T*& value, DecodeContext& context) {
        if (json.is_null()) {
            value = nullptr;
            return true;
        }
        if (!detail::Expect(json.is_string(), json, context, Expected() + " or null"))
            return false;
        DataAsset* asset = context.FindAsset(json.get_ref<const std::string&>());
        if (!asset) {
            context.Fail("no data asset with the id \"" + json.get<std::string>() + "\" (expected " +
                         Expected() + ")");
            return false;
        }
        // The id may belong to an asset of another type. The cast accepts T and types derived from
        // it, and gives null for the rest, which are then reported under their actual type.
        value = dynamic_cast<T*>(asset);
        if (!value) {
            context.Fail("the data asset \"" + json.get<std::string>() + "\" is a " +
                         RegisteredTypeName(typeid(*asset)) + ", expected " + Expected());
            return false;
        }
        return true;
    }
    static Json Write(const T* value) { return value ? Json(value->AssetId()) : Json(nullptr); }
};

// Templates are owned by the asset database; fields point at them.
template <>
struct FieldCodec<const Template*> {
    static std::string Expected() { return "the id of a template"; }
    // A null pointer with true means the file said null; with false it means the id was unknown.
    static bool Read(const Json& json, const Template*& value, DecodeContext& context) {
        if (json.is_null()) {
            value = nullptr;
            return true;
        }
        if (!detail::Expect(json.is_string(), json, context, Expected() + " or null"))
            return false;
        value = context.FindTemplate(json.get_ref<const std::string&>());
        if (!value)
            context.Fail("no template with the id \"" + json.get<std::string>() + "\"");
        return value != nullptr;
    }
    static Json Write(const Template* value) { return value ? Json(value->Name()) : Json(nullptr); }
};

// A template held by value (a component's own copy) is named by its id like a template reference.
template <>
struct FieldCodec<Template> {
    static std::string Expected() { return FieldCodec<const Template*>::Expected(); }
    static bool Read(const Json& json, Template& value, DecodeContext& context) {
        const Template* found = nullptr;
        if (!FieldCodec<const Template*>::Read(json, found, context))
            return false;
        // The target receives its own copy of the template, and null gives an empty one, which
        // Write turns back into null.
        value = found ? *found : Template();
        return true;
    }
    static Json Write(const Template& value) { return value.IsEmpty() ? Json(nullptr) : Json(value.Name()); }
};

// A fixed-size list (one entry per edge, per slot) is written with exactly its size.
template <typename T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static std::string Expected() {
        return "a list of " + std::to_string(N) + " entries, each " + FieldCodec<T>::Expected();
    }

    // Exactly one of Read and Decode exists for a given element type, so the array counts as plain
    // when its elements do, also when lists are nested.
    static bool Read(const Json& json, std::array<T, N>& value,
                     DecodeContext& context) requires PlainField<T> {
        if (!detail::Expect(json.is_array() && json.size() == N, json, context, Expected()))
            return false;
        bool ok = true;
        for (size_t i = 0; i < N; ++i) {
            DecodeContext::Step step(context, i);
            // Read stands to the left of && so that it still runs after an earlier failure, and
            // one load reports every bad element.
            ok = FieldCodec<T>::Read(json[i], value[i], context) && ok;
        }
        return ok;
    }

    static bool Decode(const Json& json, DecodeContext& context,
                       TypedSetter<std::array<T, N>>& out) requires(!PlainField<T>) {
        if (!detail::Expect(json.is_array() && json.size() == N, json, context, Expected()))
            return false;
        // One setter per element, in file order; they are handed on only if all of them decoded.
        std::array<TypedSetter<T>, N> elements;
        bool ok = true;
        for (size_t i = 0; i < N; ++i) {
            DecodeContext::Step step(context, i);
            ok = DecodeValue<T>(json[i], context, elements[i]) && ok;
        }
        if (!ok)
            return false;
        out = [elements = std::move(elements)](std::array<T, N>& target, BuildContext& build) {
            for (size_t i = 0; i < N; ++i)
                elements[i](target[i], build);
        };
        return true;
    }

    static Json Write(const std::array<T, N>& value) {
        Json list = Json::array();
        for (const T& element : value)
            list.push_back(FieldCodec<T>::Write(element));
        return list;
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static std::string Expected() { return "a list of " + FieldCodec<T>::Expected(); }

    static bool Read(const Json& json, std::vector<T>& value, DecodeContext& context) requires PlainField<T> {
        if (!detail::Expect(json.is_array(), json, context, Expected()))
            return false;
        value.assign(json.size(), T{});
        bool ok = true;
        for (size_t i = 0; i < json.size(); ++i) {
            DecodeContext::Step step(context, i);
            // As for arrays, reading goes on past a bad element. The list may then be partly
            // filled, which DecodeValue discards with its local value.
            ok = FieldCodec<T>::Read(json[i], value[i], context) && ok;
        }
        return ok;
    }

    // Structs with a Fields function have only a Decode, so lists of them come this way even when
    // all their settings are plain.
    static bool Decode(const Json& json, DecodeContext& context,
                       TypedSetter<std::vector<T>>& out) requires(!PlainField<T>) {
        if (!detail::Expect(json.is_array(), json, context, Expected()))
            return false;
        std::vector<TypedSetter<T>> elements(json.size());
        bool ok = true;
        for (size_t i = 0; i < json.size(); ++i) {
            DecodeContext::Step step(context, i);
            ok = DecodeValue<T>(json[i], context, elements[i]) && ok;
        }
        if (!ok)
            return false;
        // The target is first replaced by as many default elements as the file lists, so earlier
        // contents, such as entries added by a constructor, do not remain. An empty list therefore
        // clears it.
        out = [elements = std::move(elements)](std::vector<T>& target, BuildContext& build) {
            target.assign(elements.size(), T{});
            for (size_t i = 0; i < elements.size(); ++i)
                elements[i](target[i], build);
        };
        return true;
    }

    // Each element is written by its own codec, so nested lists and references keep the form their
    // codecs use.
    static Json Write(const std::vector<T>& value) {
        Json list = Json::array();
        for (const T& element : value)
            list.push_back(FieldCodec<T>::Write(element));
        return list;
    }
};

}  // namespace platform
