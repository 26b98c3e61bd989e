#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

namespace IdleFramework {

// A stored value that cannot be turned into the type a reader asks for.
class SaveValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One loosely typed value of a saved record: what the game wrote (int, float, bool, text) or, after
// reading a save text, what the JSON held (64-bit integer, double, bool, text or null). As<T>() converts
// between them the way a general value conversion would.
class SaveValue {
public:
    using Storage = std::variant<std::monostate, bool, int, float, std::int64_t, double, std::string>;

    SaveValue() = default;
    SaveValue(bool value) : value_(value) {}
    SaveValue(int value) : value_(value) {}
    SaveValue(float value) : value_(value) {}
    SaveValue(std::int64_t value) : value_(value) {}
    SaveValue(double value) : value_(value) {}
    SaveValue(std::string value) : value_(std::move(value)) {}
    SaveValue(const char* value) : value_(std::string(value)) {}

    // A number read from a save text, together with the text it was read from, so that a value nobody
    // changes is written back exactly as it was read.
    static SaveValue ReadNumber(double value, std::string text);

    const Storage& Get() const { return value_; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    // The text a read number came from; empty for values set by the game.
    const std::string& NumberText() const { return numberText_; }

    // Converts to int, float, bool, std::string, std::int64_t or double. Throws SaveValueError when no
    // conversion exists or the value does not fit; a null gives the empty text for std::string.
    template <typename T>
    T As() const;
    // Throws SaveValueError unless this value converts to the type the example holds, as As<T>() would
    // for that type; a null example accepts anything.
    void CheckConvertsLike(const SaveValue& example) const;

    friend bool operator==(const SaveValue&, const SaveValue&) = default;

private:
    Storage value_;
    std::string numberText_;
};

template <>
int SaveValue::As<int>() const;
template <>
float SaveValue::As<float>() const;
template <>
bool SaveValue::As<bool>() const;
template <>
std::string SaveValue::As<std::string>() const;
template <>
std::int64_t SaveValue::As<std::int64_t>() const;
template <>
double SaveValue::As<double>() const;

}  // namespace IdleFramework
