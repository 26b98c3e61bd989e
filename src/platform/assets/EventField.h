/*
 * Turns an event's JSON binding list into listeners in two stages. Decoding checks each binding's
 * shape, target path, component type and method, and yields a setter. Running that setter during
 * the build resolves each target, finds the component on it and adds one listener per binding.
 * Mistakes visible in the file alone fail the decoding, while a target that lacks the component is
 * reported by the setter. The setters keep raw pointers to registry entries, so those entries must
 * stay at their addresses until the setters have run.
 */
#pragma once

#include <any>
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/FieldList.h"
#include "platform/events/Event.h"

namespace platform {

// An event is written as the list of its bindings; each names a target object, a component type on it
// and one of that type's bindable methods, and may give the method one fixed argument:
//   "onInvalidate": [ { "target": "Canvas/MainUI", "component": "UIManager", "method": "UpdateMainUI" } ]
//   "onSale":       [ { "target": "Analytics", "component": "PimloEventCall", "method": "LevelCompleted",
//                       "argument": 0 } ]
// A method without an "argument" whose parameters match the event's receives the event's arguments.
template <typename... Args>
struct FieldCodec<Event<Args...>> {
    using Forwarded = std::function<void(std::decay_t<Args>...)>;

    static std::string Expected() {
        return "a list of bindings {\"target\": path, \"component\": type, \"method\": name}";
    }

    static bool Decode(const Json& json, DecodeContext& context, TypedSetter<Event<Args...>>& out) {
        if (!json.is_array()) {
            context.Fail("expected " + Expected() + ", found " + DescribeJson(json));
            return false;
        }
        std::vector<std::function<void(Event<Args...>&, BuildContext&)>> bindings;
        bool ok = true;
        for (size_t i = 0; i < json.size(); ++i) {
            DecodeContext::Step step(context, i);
            std::function<void(Event<Args...>&, BuildContext&)> binding;
            if (DecodeBinding(json[i], context, binding)) {
                bindings.push_back(std::move(binding));
            } else {
                // Carry on after a bad binding so that one load reports the faults of the others
                // too; out is left unset.
                ok = false;
            }
        }
        if (!ok)
            return false;
        out = [bindings = std::move(bindings)](Event<Args...>& event, BuildContext& build) {
            for (const auto& binding : bindings)
                binding(event, build);
        };
        return true;
    }

    // The bindings are listeners, not values; a debugging view shows how many there are.
    static Json Write(const Event<Args...>& event) { return Json{{"listeners", event.ListenerCount()}}; }

private:
    static bool DecodeBinding(const Json& json, DecodeContext& context,
                              std::function<void(Event<Args...>&, BuildContext&)>& out) {
        const bool shaped = json.is_object() && json.contains("target") && json.contains("component") &&
                            json.contains("method") && json["component"].is_string() &&
                            json["method"].is_string();
        if (!shaped) {
            context.Fail(
                "expected a binding {\"target\": path, \"component\": type, \"method\": name}, found " +
                DescribeJson(json));
            return false;
        }
        // An unknown key fails the load, so a misspelt "argment" is not quietly taken as a binding
        // without an argument.
        for (const auto& [key, value] : json.items()) {
            if (key == "target" || key == "component" || key == "method" || key == "argument")
                continue;
            DecodeContext::Step step(context, key);
            context.Fail("unknown key \"" + key +
                         "\" in a binding (expected target, component, method, argument)");
            return false;
        }
        NodeRef node;
        bool isNull = false;
        {
            // This step is scoped to the block so that later messages are not placed under
            // "target".
            DecodeContext::Step step(context, "target");
            if (!detail::DecodePath(json["target"], context, node, isNull))
                return false;
            if (isNull) {
                context.Fail("a binding needs a target object");
                return false;
            }
        }
        const std::string componentName = json["component"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Global().Find(componentName);
        if (!type) {
            DecodeContext::Step step(context, "component");
            context.Fail("unknown component type \"" + componentName + "\"");
            return false;
        }
        const std::string methodName = json["method"].get<std::string>();
        const MethodEntry* method = type->FindMethod(methodName);
        // This step lasts to the end of the function, so the stored location and the messages
        // below point at the method.
        DecodeContext::Step step(context, "method");
        if (!method) {
            std::string known;
            for (const MethodEntry& entry : type->methods)
                known += (known.empty() ? "" : ", ") + entry.name;
            context.Fail("\"" + methodName + "\" is not a bindable method of " + componentName +
                         (known.empty() ? " (it has none)" : " (expected one of: " + known + ")"));
            return false;
        }
        const auto argument = json.find("argument");
        // An explicit null still counts as an argument: find returns the entry, so the pointer is
        // set and the fixed branch is taken.
        const Json* fixedArgument = argument == json.end() ? nullptr : &*argument;
        const std::string where = context.Where();
        // The value is known to be a string here, because DecodePath accepts only a string or null
        // and null was refused above.
        const std::string target = json["target"].get<std::string>();

        // Shared by both kinds of binding and run at build time, so it holds its own copies of the
        // strings. It returns the owner pointer the method entries expect together with the
        // component, or two nulls. An unresolved object adds no message here; only a missing
        // component does.
        auto attach = [node, type, where, target](BuildContext& build) -> std::pair<void*, Component*> {
            SceneObject* object = build.Resolve(node);
            Component* component = object ? type->find(*object) : nullptr;
            if (object && !component)
                build.Fail(where, "the object \"" + target + "\" has no " + type->name);
            return {component ? type->fieldOwner(*component) : nullptr, component};
        };

        // A method without parameters takes this branch even when the event carries arguments,
        // which the listener then drops.
        if (fixedArgument || method->parameterCount == 0) {
            MethodEntry::FixedBinder binder = method->prepareFixed(fixedArgument, context);
            if (!binder)
                return false;
            out = [attach, binder](Event<Args...>& event, BuildContext& build) {
                const auto [owner, component] = attach(build);
                if (!component)
                    return;
                // The method is bound once, when the setter runs; the listener keeps the resulting
                // call by value and repeats it at each event.
                std::function<void()> call = binder(owner, Ref<Component>(component), build);
                event.AddListener([call](Args...) { call(); });
            };
            return true;
        }
        // Binds without an owner just to learn which function type the any holds; the result is
        // not called. The any_cast needs an exact match, so a method taking an int does not fit an
        // event carrying a float. Reference and const are stripped first: an event of const
        // std::string& looks for a function taking std::string.
        const std::any probe = method->bindForwarding(nullptr, {});
        if (!std::any_cast<Forwarded>(&probe)) {
            context.Fail("the method's parameters do not match the event's, and no \"argument\" is given");
            return false;
        }
        out = [attach, method](Event<Args...>& event, BuildContext& build) {
            const auto [owner, component] = attach(build);
            if (!component)
                return;
            // The probe has already matched this type, so the throwing form of any_cast is used.
            Forwarded call =
                std::any_cast<Forwarded>(method->bindForwarding(owner, Ref<Component>(component)));
            event.AddListener([call](Args... args) { call(args...); });
        };
        return true;
    }
};

}  // namespace platform
