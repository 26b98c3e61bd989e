#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"

namespace platform {

using Json = nlohmann::ordered_json;

class DataAsset;
class SceneObject;
class Template;

// An object named by a reference in a file: a node of the tree being built, or (for a template) a
// node of the scene file that brought the template in.
struct NodeRef {
    enum class Space : uint8_t { None, Own, Scene };
    Space space = Space::None;
    int index = -1;
};

// The problems found in one load; each line names the file, the place and what was expected.
class LoadErrors {
public:
    // Beyond this many, more lines would only repeat the same mistake.
    static constexpr size_t kLimit = 20;

    void Add(std::string message);
    bool Empty() const { return lines_.empty(); }
    const std::vector<std::string>& Lines() const { return lines_; }
    // All lines, one per line, with a note when some were left out.
    std::string Text() const;
    void Append(const LoadErrors& other);

private:
    std::vector<std::string> lines_;
    size_t dropped_ = 0;
};

// What settings see while a tree is being built: the objects made so far.
struct BuildContext {
    std::span<SceneObject* const> own;
    const std::vector<Ref<SceneObject>>* scene = nullptr;
    // Null for run-time copies of templates, which were checked when their file was loaded.
    LoadErrors* errors = nullptr;

    SceneObject* Resolve(NodeRef ref) const;
    void Fail(const std::string& where, std::string_view what) const;
};

// Applies one decoded setting to its owner (a component, a data asset or a nested struct).
using Setter = std::function<void(void* owner, BuildContext&)>;
template <typename T>
using TypedSetter = std::function<void(T&, BuildContext&)>;

// What a message about a place adds after its pointer: for a place inside a template's instance, which
// instance that is. Instances nest, so a note links to the note of the place the instance was written at;
// each keeps only its own words, shared by every copy, so a note costs the same however deep it sits.
class PlaceNote {
public:
    PlaceNote() = default;
    // " [instance … at <place>" + outer + "]": a place inside an instance written at a place with the
    // outer note.
    static PlaceNote Around(std::string opening, PlaceNote outer);
    // outer + text: more about the same place.
    static PlaceNote After(PlaceNote outer, std::string text);

    // The whole note; a long chain of instances keeps its innermost and outermost ones.
    std::string Text() const;

private:
    struct Link {
        std::string text;
        bool wraps = false;
        std::shared_ptr<const Link> outer;
    };
    explicit PlaceNote(std::shared_ptr<const Link> link) : link_(std::move(link)) {}

    std::shared_ptr<const Link> link_;
};

// Where the decoder stands in a file (as a JSON pointer) and how it looks names up.
class DecodeContext {
public:
    explicit DecodeContext(std::string file) : file_(std::move(file)) {}
    virtual ~DecodeContext() = default;

    const std::string& File() const { return file_; }
    const std::string& Pointer() const { return pointer_; }
    // "file: /objects/0/components/1/settings/speed", the prefix of every message about this place; inside
    // a template instance it also names the instance.
    std::string Where() const;
    void Fail(std::string_view what);
    LoadErrors& Errors() { return errors_; }
    const PlaceNote& Note() const { return note_; }
    // Starts again at a place remembered earlier, possibly in another file; the note (" [instance …]")
    // follows the place in messages.
    void MoveTo(std::string file, std::string pointer, PlaceNote note = {}) {
        file_ = std::move(file);
        pointer_ = std::move(pointer);
        note_ = std::move(note);
    }

    // Moves into a member or an element for as long as the step lives.
    class Step {
    public:
        Step(DecodeContext& context, std::string_view key);
        Step(DecodeContext& context, size_t index);
        ~Step() { context_.pointer_.resize(size_); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        DecodeContext& context_;
        size_t size_;
    };

    // Look-ups; each answers nothing (and the caller reports) when the name is unknown.
    virtual bool FindObject(std::string_view path, NodeRef& found) = 0;
    virtual DataAsset* FindAsset(std::string_view id) = 0;
    virtual const Template* FindTemplate(std::string_view id) = 0;
    // Data assets are shared by every scene, so they may not point into one.
    virtual bool SceneReferencesAllowed() const = 0;

private:
    std::string file_;
    std::string pointer_;
    PlaceNote note_;
    LoadErrors errors_;
};

// Short name of a JSON value's kind for messages ("a string", "a number" …).
std::string DescribeJson(const Json& value);

}  // namespace platform
