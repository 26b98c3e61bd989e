#include "platform/assets/FilePlanner.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/LayerNames.h"

namespace platform {

namespace {

struct ParsedFile {
    std::string name;  // as the player or developer wrote it, for messages
    std::filesystem::path folder;
    Json json;
};

// Where a tree node stands in its file, for the second pass over its components.
struct NodeSource {
    const Json* json = nullptr;
    std::string pointer;
};

struct PendingTree {
    size_t file = 0;
    TreePlan* tree = nullptr;
    std::vector<NodeSource> sources;
    TemplatePlan* templatePlan = nullptr;  // null for the scene
    std::string rootName;
};

struct PendingAsset {
    size_t file = 0;
    std::string pointer;
    const AssetType* type = nullptr;
    DataAsset* asset = nullptr;
    const Json* settings = nullptr;
};

std::string KeyList(std::initializer_list<std::string_view> keys) {
    std::string list;
    for (std::string_view key : keys)
        list += (list.empty() ? "" : ", ") + std::string(key);
    return list;
}

bool CheckKeys(const Json& object, std::initializer_list<std::string_view> keys, DecodeContext& context,
               std::string_view what) {
    bool ok = true;
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view allowed : keys)
            known = known || key == allowed;
        if (known)
            continue;
        DecodeContext::Step step(context, key);
        context.Fail("unknown key \"" + key + "\" in " + std::string(what) +
                     " (expected one of: " + KeyList(keys) + ")");
        ok = false;
    }
    return ok;
}

// The line and column of a byte offset, both counted from 1.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t offset) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

class Planner final : public DecodeContext {
public:
    Planner(LoadPlan& plan, const AssetDatabase& database, bool expectScene)
        : DecodeContext(""), plan_(plan), database_(database), expectScene_(expectScene) {}

    void Run(const std::filesystem::path& file) {
        Read(file, true);
        if (!Errors().Empty())
            return;
        for (size_t i = 0; i < files_.size(); ++i)
            DeclareFile(i);
        if (!Errors().Empty())
            return;
        for (PendingAsset& asset : assets_)
            DecodeAsset(asset);
        for (PendingTree& tree : trees_)
            DecodeComponents(tree);
    }

    bool FindObject(std::string_view path, NodeRef& found) override {
        if (current_ && current_->templatePlan) {
            const std::string_view first = path.substr(0, path.find('/'));
            if (first == current_->rootName) {
                found = {NodeRef::Space::Own, current_->tree->Find(path)};
                return found.index >= 0;
            }
            found = {NodeRef::Space::Scene, plan_.hasScene ? plan_.scene.Find(path) : -1};
            return found.index >= 0;
        }
        found = {NodeRef::Space::Own, plan_.scene.Find(path)};
        return found.index >= 0;
    }

    DataAsset* FindAsset(std::string_view id) override {
        const auto staged = stagedAssets_.find(std::string(id));
        return staged != stagedAssets_.end() ? staged->second : database_.FindAsset(id);
    }

    const Template* FindTemplate(std::string_view id) override {
        const auto staged = stagedTemplates_.find(std::string(id));
        return staged != stagedTemplates_.end() ? staged->second : database_.FindTemplate(id);
    }

    bool SceneReferencesAllowed() const override { return current_ != nullptr; }

private:
    // Reads a file after the files it includes, so every file follows what it builds on.
    void Read(const std::filesystem::path& file, bool main) {
        std::error_code error;
        std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
        if (error)
            canonical = file;
        const std::string key = canonical.string();
        if (!main && (database_.HasFile(key) ||
                      std::find(plan_.files.begin(), plan_.files.end(), key) != plan_.files.end())) {
            return;
        }
        plan_.files.push_back(key);

        const std::string name = file.lexically_normal().string();
        std::ifstream stream(file, std::ios::binary);
        if (!stream) {
            Errors().Add(name + ": cannot open the file (" + std::strerror(errno) + ")");
            return;
        }
        std::ostringstream buffer;
        buffer << stream.rdbuf();
        const std::string text = buffer.str();

        ParsedFile parsed{name, file.parent_path(), {}};
        try {
            parsed.json = Json::parse(text, nullptr, true, true);
        } catch (const Json::parse_error& failure) {
            const size_t offset = failure.byte > 0 ? failure.byte - 1 : 0;
            const auto [line, column] = LineAndColumn(text, offset);
            std::string what = failure.what();
            // nlohmann's text ends with its own reason after the last ": ".
            const size_t reason = what.find(": ");
            if (reason != std::string::npos)
                what = what.substr(reason + 2);
            Errors().Add(name + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                         " (byte " + std::to_string(offset) + "): " + what);
            return;
        }

        MoveTo(name, "");
        if (!parsed.json.is_object()) {
            Fail("expected an object with \"include\", \"assets\", \"templates\" or \"objects\", found " +
                 DescribeJson(parsed.json));
            return;
        }
        CheckKeys(parsed.json, {"include", "assets", "templates", "objects"}, *this,
                  "a scene or data-asset file");
        if (parsed.json.contains("objects") && !(main && expectScene_)) {
            Step step(*this, "objects");
            Fail(main ? "a data-asset file holds no objects; load it as a scene"
                      : "only the scene file itself holds objects; an included file holds assets and "
                        "templates");
        }
        if (main && expectScene_ && !parsed.json.contains("objects"))
            Fail("a scene file needs a list of \"objects\"");

        if (const auto include = parsed.json.find("include"); include != parsed.json.end()) {
            Step step(*this, "include");
            if (!include->is_array()) {
                Fail("expected a list of file names relative to this file, found " + DescribeJson(*include));
            } else {
                const Json includes = *include;
                for (size_t i = 0; i < includes.size(); ++i) {
                    if (!includes[i].is_string()) {
                        Step element(*this, i);
                        Fail("expected a file name, found " + DescribeJson(includes[i]));
                        continue;
                    }
                    Read(parsed.folder / includes[i].get<std::string>(), false);
                    MoveTo(name, "/include");
                }
            }
        }
        files_.push_back(std::move(parsed));
    }

    void DeclareFile(size_t index) {
        const ParsedFile& file = files_[index];
        MoveTo(file.name, "");
        if (const auto assets = file.json.find("assets"); assets != file.json.end()) {
            Step step(*this, "assets");
            if (!assets->is_object()) {
                Fail("expected an object of data assets by id, found " + DescribeJson(*assets));
            } else {
                for (const auto& [id, entry] : assets->items())
                    DeclareAsset(index, id, entry);
            }
        }
        if (const auto templates = file.json.find("templates"); templates != file.json.end()) {
            Step step(*this, "templates");
            if (!templates->is_object()) {
                Fail("expected an object of templates by id, found " + DescribeJson(*templates));
            } else {
                for (const auto& [id, entry] : templates->items())
                    DeclareTemplate(index, id, entry);
            }
        }
        if (const auto objects = file.json.find("objects"); objects != file.json.end() && expectScene_) {
            Step step(*this, "objects");
            plan_.hasScene = true;
            if (!objects->is_array()) {
                Fail("expected a list of objects, found " + DescribeJson(*objects));
                return;
            }
            PendingTree& tree = trees_.emplace_back(PendingTree{index, &plan_.scene, {}, nullptr, {}});
            for (size_t i = 0; i < objects->size(); ++i) {
                Step element(*this, i);
                DeclareObject((*objects)[i], tree, -1, "GameObject");
            }
        }
    }

    void DeclareAsset(size_t file, const std::string& id, const Json& entry) {
        Step step(*this, id);
        if (!entry.is_object() || !entry.contains("type")) {
            Fail("expected an object with the asset's \"type\" and its \"settings\", found " +
                 DescribeJson(entry));
            return;
        }
        CheckKeys(entry, {"type", "settings"}, *this, "a data asset");
        const Json& typeName = entry["type"];
        const AssetType* type =
            typeName.is_string() ? AssetRegistry::Global().Find(typeName.get<std::string>()) : nullptr;
        if (!type) {
            Step at(*this, "type");
            std::string known;
            for (const std::string& name : AssetRegistry::Global().Names())
                known += (known.empty() ? "" : ", ") + name;
            Fail("unknown data-asset type " + DescribeJson(typeName) + " (expected one of: " + known + ")");
            return;
        }
        if (FindAsset(id)) {
            Fail("a data asset with the id \"" + id + "\" is already loaded");
            return;
        }
        plan_.assets.push_back(AssetRegistry::Create(*type, id));
        DataAsset* asset = plan_.assets.back().get();
        stagedAssets_[id] = asset;
        const auto settings = entry.find("settings");
        assets_.push_back({file, Pointer(), type, asset, settings == entry.end() ? nullptr : &*settings});
    }

    void DeclareTemplate(size_t file, const std::string& id, const Json& entry) {
        Step step(*this, id);
        if (FindTemplate(id)) {
            Fail("a template with the id \"" + id + "\" is already loaded");
            return;
        }
        if (entry.is_object() && entry.contains("name")) {
            Step at(*this, "name");
            Fail("a template's root is named by the template's id; leave \"name\" out");
            return;
        }
        auto templatePlan = std::make_shared<TemplatePlan>();
        if (expectScene_)
            templatePlan->scene = plan_.sceneTable;
        PendingTree& tree =
            trees_.emplace_back(PendingTree{file, &templatePlan->tree, {}, templatePlan.get(), id});
        DeclareObject(entry, tree, -1, id);
        plan_.templates.push_back(std::make_unique<Template>(
            id, [templatePlan](SceneObject& root) { BuildTemplate(*templatePlan, root, nullptr); }));
        plan_.templatePlans.push_back(templatePlan);
        stagedTemplates_[id] = plan_.templates.back().get();
    }

    // First pass over an object: its own values and its place in the tree; components come later, once
    // every object any of them may refer to is known.
    void DeclareObject(const Json& json, PendingTree& pending, int parent, const std::string& defaultName) {
        if (!json.is_object()) {
            Fail("expected an object, found " + DescribeJson(json));
            return;
        }
        CheckKeys(json, {"name", "active", "layer", "tag", "transform", "components", "children"}, *this,
                  "an object");
        TreePlan& tree = *pending.tree;
        const int index = static_cast<int>(tree.nodes.size());
        ObjectPlan& node = tree.nodes.emplace_back();
        node.name = defaultName;
        node.parent = parent;
        (parent < 0 ? tree.roots : tree.nodes[parent].children).push_back(index);
        pending.sources.push_back({&json, Pointer()});

        ReadMember(json, "name", node.name);
        ReadMember(json, "active", node.active);
        ReadMember(json, "tag", node.tag);
        ReadLayer(json, node);
        ReadTransform(json, tree.nodes[index]);

        if (const auto children = json.find("children"); children != json.end()) {
            Step step(*this, "children");
            if (!children->is_array()) {
                Fail("expected a list of objects, found " + DescribeJson(*children));
                return;
            }
            for (size_t i = 0; i < children->size(); ++i) {
                Step element(*this, i);
                DeclareObject((*children)[i], pending, index, "GameObject");
            }
        }
    }

    template <typename T>
    void ReadMember(const Json& json, std::string_view key, T& value) {
        const auto member = json.find(key);
        if (member == json.end())
            return;
        Step step(*this, key);
        FieldCodec<T>::Read(*member, value, *this);
    }

    void ReadLayer(const Json& json, ObjectPlan& node) {
        const auto layer = json.find("layer");
        if (layer == json.end())
            return;
        Step step(*this, "layer");
        if (layer->is_string()) {
            if (const auto found = FindLayer(layer->get<std::string>())) {
                node.layer = *found;
            } else {
                Fail("unknown layer " + DescribeJson(*layer));
            }
            return;
        }
        FieldCodec<int>::Read(*layer, node.layer, *this);
    }

    void ReadTransform(const Json& json, ObjectPlan& node) {
        const auto transform = json.find("transform");
        if (transform == json.end())
            return;
        Step step(*this, "transform");
        if (!transform->is_object()) {
            Fail("expected an object with \"position\", \"rotation\" and \"scale\", found " +
                 DescribeJson(*transform));
            return;
        }
        CheckKeys(*transform, {"position", "rotation", "scale"}, *this, "a transform");
        ReadMember(*transform, "position", node.position);
        ReadMember(*transform, "rotation", node.rotation);
        ReadMember(*transform, "scale", node.scale);
    }

    void DecodeAsset(PendingAsset& pending) {
        if (!pending.settings)
            return;
        current_ = nullptr;
        MoveTo(files_[pending.file].name, pending.pointer);
        Step step(*this, "settings");
        std::vector<Setter> setters;
        if (!DecodeSettings(pending.type->fields, *pending.settings, *this, setters, pending.type->name))
            return;
        // Assets refer to nothing in a scene, so their settings apply at once, on this thread.
        BuildContext build;
        void* owner = pending.type->fieldOwner(*pending.asset);
        for (const Setter& setter : setters)
            setter(owner, build);
    }

    void DecodeComponents(PendingTree& pending) {
        current_ = &pending;
        TreePlan& tree = *pending.tree;
        for (size_t i = 0; i < tree.nodes.size(); ++i) {
            const Json& json = *pending.sources[i].json;
            const auto components = json.find("components");
            if (components == json.end())
                continue;
            MoveTo(files_[pending.file].name, pending.sources[i].pointer);
            Step step(*this, "components");
            if (!components->is_array()) {
                Fail("expected a list of components, found " + DescribeJson(*components));
                continue;
            }
            for (size_t j = 0; j < components->size(); ++j) {
                Step element(*this, j);
                DecodeComponent((*components)[j], tree.nodes[i]);
            }
            tree.componentCount += tree.nodes[i].components.size();
        }
        current_ = nullptr;
    }

    void DecodeComponent(const Json& json, ObjectPlan& node) {
        if (!json.is_object() || !json.contains("type")) {
            Fail("expected an object with the component's \"type\" and its \"settings\", found " +
                 DescribeJson(json));
            return;
        }
        CheckKeys(json, {"type", "enabled", "settings"}, *this, "a component");
        const Json& typeName = json["type"];
        const ComponentType* type =
            typeName.is_string() ? ComponentRegistry::Global().Find(typeName.get<std::string>()) : nullptr;
        if (!type) {
            Step at(*this, "type");
            std::string known;
            for (const std::string& name : ComponentRegistry::Global().Names()) {
                known += (known.empty() ? "" : ", ") + name;
            }
            Fail("unknown component type " + DescribeJson(typeName) + " (expected one of: " + known + ")");
            return;
        }
        ComponentPlan component{type, true, {}};
        ReadMember(json, "enabled", component.enabled);
        if (const auto settings = json.find("settings"); settings != json.end()) {
            Step step(*this, "settings");
            if (!DecodeSettings(type->fields, *settings, *this, component.settings, type->name))
                return;
        }
        node.components.push_back(std::move(component));
    }

    LoadPlan& plan_;
    const AssetDatabase& database_;
    const bool expectScene_;
    std::vector<ParsedFile> files_;
    std::vector<PendingAsset> assets_;
    std::deque<PendingTree> trees_;  // a deque: trees are referred to while more are added
    std::unordered_map<std::string, DataAsset*> stagedAssets_;
    std::unordered_map<std::string, const Template*> stagedTemplates_;
    PendingTree* current_ = nullptr;
};

}  // namespace

std::unique_ptr<LoadPlan> PlanLoad(const std::filesystem::path& file, bool expectScene,
                                   const AssetDatabase& database) {
    auto plan = std::make_unique<LoadPlan>();
    plan->file = file.lexically_normal().string();
    Planner planner(*plan, database, expectScene);
    planner.Run(file);
    plan->errors.Append(planner.Errors());
    return plan;
}

}  // namespace platform
