#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/assets/FieldCodec.h"

namespace platform {

// One authored setting of a component, data asset or nested struct, with its type erased: the owner
// is passed as a pointer to the type whose field list holds the entry.
struct FieldEntry {
    std::string name;
    std::function<std::string()> expected;
    std::function<bool(const Json&, DecodeContext&, Setter&)> decode;
    std::function<Json(const void* owner)> write;
};

// The settings' current values of an owner whose field list this is, for write-back and debugging views.
inline Json WriteFields(const std::vector<FieldEntry>& fields, const void* owner) {
    Json values = Json::object();
    for (const FieldEntry& entry : fields)
        values[entry.name] = entry.write(owner);
    return values;
}

// A method that files may bind events to.
struct MethodEntry {
    // Makes the call for one target; the call does nothing once the target is destroyed. The build
    // resolves an argument that names an object.
    using FixedBinder =
        std::function<std::function<void()>(void* owner, Ref<Component> alive, BuildContext& build)>;

    std::string name;
    int parameterCount = 0;
    // A call with fixed arguments: none, or the one static argument a binding gives. Empty (with the
    // reason sent to the context) when the argument does not suit the method.
    std::function<FixedBinder(const Json* argument, DecodeContext& context)> prepareFixed;
    // A call that passes the event's own arguments on: an std::any holding a
    // std::function<void(decayed parameters…)>.
    std::function<std::any(void* owner, Ref<Component> alive)> bindForwarding;
};

template <typename T>
class FieldList;

template <typename... P>
struct FirstOf {
    using type = void;
};
template <typename P, typename... Rest>
struct FirstOf<P, Rest...> {
    using type = std::decay_t<P>;
};

template <typename P>
concept ComponentPointer = std::is_pointer_v<P> && std::derived_from<std::remove_pointer_t<P>, Component>;

template <typename T>
concept HasFields = requires(FieldList<T>& fields) {
    T::Fields(fields);
};

// The authored settings of one type, listed once by its static Fields function; the list serves loading
// from files and debugging views alike. Settings a file leaves out keep the values the constructor gave.
// A derived type lists its base's settings with f.Inherit<Base>(); without a Fields of its own it has none.
//
//   static void Fields(platform::FieldList<Spinner>& f) {
//       f.Add("degreesPerSecond", &Spinner::degreesPerSecond);
//       f.Method("Reverse", &Spinner::Reverse);
//   }
template <typename T>
class FieldList {
public:
    template <typename V>
    FieldList& Add(std::string name, V T::*member) {
        static_assert(SupportedField<V>, "this type of setting cannot be read from files");
        fields_.push_back(FieldEntry{
            std::move(name),
            [] { return FieldCodec<V>::Expected(); },
            [member](const Json& json, DecodeContext& context, Setter& out) {
                TypedSetter<V> setter;
                if (!DecodeValue<V>(json, context, setter))
                    return false;
                out = [member, setter = std::move(setter)](void* owner, BuildContext& build) {
                    setter(static_cast<T*>(owner)->*member, build);
                };
                return true;
            },
            [member](const void* owner) {
                return FieldCodec<V>::Write(static_cast<const T*>(owner)->*member);
            },
        });
        return *this;
    }

    // A setting kept behind a getter and a setter, for types whose setters do more than store the value
    // (marking a shape or a mesh for rebuilding). Loading calls the setter.
    template <typename Class, typename Stored, typename Param>
    requires std::derived_from<T, Class> FieldList& Property(std::string name, Stored (Class::*get)() const,
                                                             void (Class::*set)(Param)) {
        using V = std::decay_t<Stored>;
        static_assert(std::is_same_v<std::decay_t<Param>, V>,
                      "the getter and the setter of a property take the same type");
        static_assert(SupportedField<V>, "this type of setting cannot be read from files");
        fields_.push_back(FieldEntry{
            std::move(name),
            [] { return FieldCodec<V>::Expected(); },
            [set](const Json& json, DecodeContext& context, Setter& out) {
                TypedSetter<V> setter;
                if (!DecodeValue<V>(json, context, setter))
                    return false;
                out = [set, setter = std::move(setter)](void* owner, BuildContext& build) {
                    V value{};
                    setter(value, build);
                    (static_cast<T*>(owner)->*set)(std::move(value));
                };
                return true;
            },
            [get](const void* owner) { return FieldCodec<V>::Write((static_cast<const T*>(owner)->*get)()); },
        });
        return *this;
    }

    // The settings and methods of a base class, listed by the base's own Fields function.
    template <typename Base>
    requires std::derived_from<T, Base> && HasFields<Base> FieldList& Inherit() {
        FieldList<Base> base;
        Base::Fields(base);
        for (FieldEntry& entry : base.fields_)
            fields_.push_back(Adapted<Base>(std::move(entry)));
        for (MethodEntry& entry : base.methods_)
            methods_.push_back(Adapted<Base>(std::move(entry)));
        return *this;
    }

    template <typename R, typename Class, typename... Params>
    requires std::derived_from<T, Class> FieldList& Method(std::string name, R (Class::*method)(Params...)) {
        methods_.push_back(MakeMethod<R, Class, Params...>(std::move(name), method));
        return *this;
    }

    const std::vector<FieldEntry>& Fields() const { return fields_; }
    const std::vector<MethodEntry>& Methods() const { return methods_; }
    const FieldEntry* FindField(std::string_view name) const { return Find(fields_, name); }
    const MethodEntry* FindMethod(std::string_view name) const { return Find(methods_, name); }

    // The settings' current values, for debugging views.
    Json Write(const T& owner) const { return WriteFields(fields_, &owner); }

    static FieldList Of() {
        FieldList list;
        if constexpr (HasFields<T>)
            T::Fields(list);
        return list;
    }

private:
    template <typename>
    friend class FieldList;

    template <typename Entry>
    static const Entry* Find(const std::vector<Entry>& entries, std::string_view name) {
        for (const Entry& entry : entries) {
            if (entry.name == name)
                return &entry;
        }
        return nullptr;
    }

    template <typename Base>
    static FieldEntry Adapted(FieldEntry entry) {
        auto decode = std::move(entry.decode);
        auto write = std::move(entry.write);
        entry.decode = [decode](const Json& json, DecodeContext& context, Setter& out) {
            Setter base;
            if (!decode(json, context, base))
                return false;
            out = [base = std::move(base)](void* owner, BuildContext& build) {
                base(static_cast<Base*>(static_cast<T*>(owner)), build);
            };
            return true;
        };
        entry.write = [write](const void* owner) {
            return write(static_cast<const Base*>(static_cast<const T*>(owner)));
        };
        return entry;
    }

    template <typename Base>
    static MethodEntry Adapted(MethodEntry entry) {
        auto prepare = std::move(entry.prepareFixed);
        auto forwarding = std::move(entry.bindForwarding);
        entry.prepareFixed = [prepare](const Json* argument,
                                       DecodeContext& context) -> MethodEntry::FixedBinder {
            MethodEntry::FixedBinder binder = prepare(argument, context);
            if (!binder)
                return {};
            return [binder](void* owner, Ref<Component> alive, BuildContext& build) {
                return binder(static_cast<Base*>(static_cast<T*>(owner)), alive, build);
            };
        };
        entry.bindForwarding = [forwarding](void* owner, Ref<Component> alive) {
            return forwarding(static_cast<Base*>(static_cast<T*>(owner)), alive);
        };
        return entry;
    }

    template <typename R, typename Class, typename... Params>
    static MethodEntry MakeMethod(std::string name, R (Class::*method)(Params...)) {
        MethodEntry entry;
        entry.name = std::move(name);
        entry.parameterCount = sizeof...(Params);
        entry.prepareFixed = [method](const Json* argument,
                                      DecodeContext& context) -> MethodEntry::FixedBinder {
            if constexpr (sizeof...(Params) == 0) {
                if (argument) {
                    context.Fail("the method takes no argument");
                    return {};
                }
                return [method](void* owner, Ref<Component> alive, BuildContext&) -> std::function<void()> {
                    T* self = static_cast<T*>(owner);
                    return [self, alive, method] {
                        if (alive)
                            (self->*method)();
                    };
                };
            } else if constexpr (sizeof...(Params) == 1 && PlainField<typename FirstOf<Params...>::type>) {
                using Param = typename FirstOf<Params...>::type;
                Param value{};
                if (!argument) {
                    context.Fail("the method needs an \"argument\": " + FieldCodec<Param>::Expected());
                    return {};
                }
                if (!FieldCodec<Param>::Read(*argument, value, context))
                    return {};
                return [method, value](void* owner, Ref<Component> alive,
                                       BuildContext&) -> std::function<void()> {
                    T* self = static_cast<T*>(owner);
                    return [self, alive, method, value] {
                        if (alive)
                            (self->*method)(value);
                    };
                };
            } else if constexpr (sizeof...(Params) == 1 &&
                                 ComponentPointer<typename FirstOf<Params...>::type>) {
                // The argument names an object with the component; the call is skipped once it is gone.
                using Target = std::remove_pointer_t<typename FirstOf<Params...>::type>;
                if (!argument) {
                    context.Fail("the method needs an \"argument\": " + FieldCodec<Ref<Target>>::Expected());
                    return {};
                }
                TypedSetter<Ref<Target>> resolve;
                if (!FieldCodec<Ref<Target>>::Decode(*argument, context, resolve))
                    return {};
                return [method, resolve](void* owner, Ref<Component> alive,
                                         BuildContext& build) -> std::function<void()> {
                    T* self = static_cast<T*>(owner);
                    Ref<Target> target;
                    resolve(target, build);
                    return [self, alive, method, target] {
                        if (alive && target)
                            (self->*method)(target.Get());
                    };
                };
            } else {
                context.Fail(
                    "the method's parameters cannot be given in a file; bind it to an event that passes "
                    "them");
                return {};
            }
        };
        entry.bindForwarding = [method](void* owner, Ref<Component> alive) -> std::any {
            T* self = static_cast<T*>(owner);
            return std::function<void(std::decay_t<Params>...)>(
                [self, alive, method](std::decay_t<Params>... args) {
                    if (alive)
                        (self->*method)(args...);
                });
        };
        return entry;
    }

    std::vector<FieldEntry> fields_;
    std::vector<MethodEntry> methods_;
};

// Reads an object of settings into setters, reporting unknown names (with the known ones) and bad values.
inline const FieldEntry* FindField(const std::vector<FieldEntry>& fields, std::string_view name) {
    for (const FieldEntry& entry : fields) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

// When asked for, the entry of each setter goes to entries, so a later setting of the same name can take
// its place.
inline bool DecodeSettings(const std::vector<FieldEntry>& fields, const Json& settings,
                           DecodeContext& context, std::vector<Setter>& out, std::string_view ownerName,
                           std::vector<const FieldEntry*>* entries = nullptr) {
    if (!settings.is_object()) {
        context.Fail("expected an object of settings, found " + DescribeJson(settings));
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : settings.items()) {
        DecodeContext::Step step(context, key);
        const FieldEntry* entry = FindField(fields, key);
        if (!entry) {
            std::string known;
            for (const FieldEntry& field : fields)
                known += (known.empty() ? "" : ", ") + field.name;
            context.Fail("unknown setting \"" + key + "\" of " + std::string(ownerName) +
                         (known.empty() ? " (it has no settings)" : " (expected one of: " + known + ")"));
            ok = false;
            continue;
        }
        Setter setter;
        if (entry->decode(value, context, setter)) {
            out.push_back(std::move(setter));
            if (entries)
                entries->push_back(entry);
        } else {
            ok = false;
        }
    }
    return ok;
}

// A plain struct with a Fields function is written as an object of its settings; settings left out
// keep the struct's defaults.
template <typename S>
requires HasFields<S> &&
    (!std::derived_from<S, Component>)&&(!std::derived_from<S, DataAsset>)struct FieldCodec<S> {
    static const FieldList<S>& List() {
        static const FieldList<S> list = FieldList<S>::Of();
        return list;
    }
    static std::string Expected() { return "an object of settings"; }
    static bool Decode(const Json& json, DecodeContext& context, TypedSetter<S>& out) {
        std::vector<Setter> setters;
        if (!DecodeSettings(List().Fields(), json, context, setters, "the struct"))
            return false;
        out = [setters = std::move(setters)](S& target, BuildContext& build) {
            target = S{};
            for (const Setter& setter : setters)
                setter(&target, build);
        };
        return true;
    }
    static Json Write(const S& value) { return List().Write(value); }
};

}  // namespace platform
