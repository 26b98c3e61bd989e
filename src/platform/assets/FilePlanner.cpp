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
#include "platform/assets/SceneText.h"

namespace platform {

namespace {

struct ParsedFile {
    std::string name;  // as the player or developer wrote it, for messages
    std::filesystem::path folder;
    Json json;
};

// A template file: one object tree that scene files (and other templates) build instances of.
struct TemplateFile {
    ParsedFile file;
    std::string rootName;  // paths in the file that start with it point inside the instance
    // Stays false until the file has been parsed and checked without a problem, so later instances
    // of a bad file are turned down without a second report.
    bool ok = false;
};

// Where the values of a node come from: the file, and for the contents of a template file the instance
// they are built for. References written there resolve against it.
struct Scope {
    std::string file;
    std::filesystem::path folder;
    int instanceRoot = -1;  // in the tree being planned; -1 outside template files
    std::string rootName;
    PlaceNote note;  // names the instance in messages about places in this file
};
using ScopeRef = std::shared_ptr<Scope>;

// A list of components of a node: its own, or ones an override adds.
struct ComponentList {
    const Json* json = nullptr;
    std::string pointer;
    ScopeRef scope;
    PlaceNote note;
};

// New settings (or the enabled flag) an instance gives one of its template's components.
struct SettingsOverride {
    std::string type;
    const Json* entry = nullptr;
    std::string pointer;
    ScopeRef scope;
    PlaceNote note;
};

// What the second pass decodes for one node, in order: later settings replace earlier ones.
struct NodeSource {
    // The lists are decoded before the overrides, so an override can also change a component that
    // "addComponents" brought.
    std::vector<ComponentList> components;
    std::vector<SettingsOverride> overrides;
    // Only a mark: the node keeps its index until DropRemoved, so indices handed out while
    // declaring stay valid.
    bool removed = false;
};

// A tree whose nodes are declared but whose components are not yet decoded. sources[i] belongs to
// tree->nodes[i], so the two must grow and shrink together.
struct PendingTree {
    size_t file = 0;
    TreePlan* tree = nullptr;
    std::vector<NodeSource> sources;
    TemplatePlan* templatePlan = nullptr;  // null for the scene
    std::string rootName;
    std::vector<ScopeRef> scopes;  // of the instances in the tree, whose roots move when nodes are removed
    bool hasRemovals = false;
};

// A place to come back to after reading another file.
struct Place {
    std::string file;
    std::string pointer;
    PlaceNote note;
};

// An asset created in the first pass whose settings wait for the second. By then the other assets
// of the load exist too, so one may refer to another declared later, though that one's settings
// may not be applied yet.
struct PendingAsset {
    size_t file = 0;
    std::string pointer;
    const AssetType* type = nullptr;
    DataAsset* asset = nullptr;
    const Json* settings = nullptr;
};

// Joins keys for a message: "include" and "root" become "include, root".
std::string KeyList(std::initializer_list<std::string_view> keys) {
    std::string list;
    for (std::string_view key : keys)
        list += (list.empty() ? "" : ", ") + std::string(key);
    return list;
}

// Reports each key of the object that is not in the list and returns false if there was one. The
// callers go on regardless, so one run turns up further problems too; the recorded error is what
// stops Run between its phases.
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
        // Declaring an instance can read a template file whose includes are appended to files_, so
        // the size is looked up again on each round and those files are declared too. A
        // range-based for would break here.
        for (size_t i = 0; i < files_.size(); ++i)
            DeclareFile(i);
        // Decoding against a half-declared tree would report names as unknown merely because their
        // declaration failed, so errors found so far end the run.
        if (!Errors().Empty())
            return;
        // All trees lose their removed nodes before the first component is decoded, since a
        // template's component can hold the index of a scene node and those indices move here.
        for (PendingTree& tree : trees_)
            DropRemoved(tree);
        for (PendingAsset& asset : assets_)
            DecodeAsset(asset);
        for (PendingTree& tree : trees_)
            DecodeComponents(tree);
    }

    // Resolves a path to a node index, trying the innermost meaning first: the instance of the
    // template file it is written in, then the template being decoded, then the scene. When the
    // first name matches one of the former two, the path is settled there; if the rest is not
    // found, the lookup fails instead of moving on.
    bool FindObject(std::string_view path, NodeRef& found) override {
        if (current_ && scope_ && scope_->instanceRoot >= 0) {
            // With the root name "Goblin", the path "Goblin/Hand/Sword" has its slash at 6 and
            // looks for "Hand/Sword" below the instance; "Goblin" alone leaves an empty rest,
            // which stands for the instance's root. The search starts from an index, so it works
            // whatever name the instance was given.
            const size_t slash = path.find('/');
            if (path.substr(0, slash) == scope_->rootName) {
                const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
                found = {NodeRef::Space::Own, current_->tree->FindBelow(scope_->instanceRoot, rest)};
                return found.index >= 0;
            }
        }
        if (current_ && current_->templatePlan) {
            const std::string_view first = path.substr(0, path.find('/'));
            if (first == current_->rootName) {
                found = {NodeRef::Space::Own, current_->tree->Find(path)};
                return found.index >= 0;
            }
            // The template's tree and the scene are numbered separately, so the space is returned
            // with the index. Without a scene in this load the index is -1 and the path counts as
            // not found.
            found = {NodeRef::Space::Scene, plan_.hasScene ? plan_.scene.Find(path) : -1};
            return found.index >= 0;
        }
        found = {NodeRef::Space::Own, plan_.scene.Find(path)};
        return found.index >= 0;
    }

    // Looks at what this load has declared before asking the database. DeclareAsset uses the same
    // lookup to refuse an id that is taken in either place.
    DataAsset* FindAsset(std::string_view id) override {
        const auto staged = stagedAssets_.find(std::string(id));
        return staged != stagedAssets_.end() ? staged->second : database_.FindAsset(id);
    }

    const Template* FindTemplate(std::string_view id) override {
        const auto staged = stagedTemplates_.find(std::string(id));
        return staged != stagedTemplates_.end() ? staged->second : database_.FindTemplate(id);
    }

    // Only DecodeComponents sets current_, so references to scene objects are allowed in the
    // settings of components and not in those of data assets.
    bool SceneReferencesAllowed() const override { return current_ != nullptr; }

private:
    // The file's canonical path, worked out once per path as written: every instance of a template asks.
    const std::string& CanonicalKey(const std::filesystem::path& file) const {
        auto [known, added] = canonicalKeys_.try_emplace(file.native());
        if (added) {
            std::error_code error;
            std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
            known->second = (error ? file : canonical).string();
        }
        return known->second;
    }

    // Reads a file after the files it includes, so every file follows what it builds on.
    void Read(const std::filesystem::path& file, bool main) {
        // The main file is read even if the database has it already. An included file is skipped
        // when it is loaded or was reached earlier in this load, so a file shared by two includes
        // is read once.
        const std::string key = CanonicalKey(file);
        if (!main && (database_.HasFile(key) ||
                      std::find(plan_.files.begin(), plan_.files.end(), key) != plan_.files.end())) {
            return;
        }
        plan_.files.push_back(key);
        reading_.push_back({key, file.lexically_normal().string()});
        // Takes the file off reading_ on each way out, early returns included. An entry left
        // behind would make a later include of the same file look like a circle.
        struct Done {
            std::vector<std::pair<std::string, std::string>>& reading;
            ~Done() { reading.pop_back(); }
        } done{reading_};

        ParsedFile parsed;
        if (!Parse(file, parsed))
            return;
        const std::string name = parsed.name;
        MoveTo(name, "");
        if (!parsed.json.is_object()) {
            Fail("expected an object with \"include\", \"assets\", \"templates\" or \"objects\", found " +
                 DescribeJson(parsed.json));
            return;
        }
        CheckKeys(parsed.json, {"include", "assets", "templates", "objects"}, *this,
                  "a scene or data-asset file");
        // Reported without returning, so the includes are still read and their problems show up in
        // the same run.
        if (parsed.json.contains("objects") && !(main && expectScene_)) {
            Step step(*this, "objects");
            Fail(main ? "a data-asset file holds no objects; load it as a scene"
                      : "only the scene file itself holds objects; an included file holds assets and "
                        "templates");
        }
        if (main && expectScene_ && !parsed.json.contains("objects"))
            Fail("a scene file needs a list of \"objects\"");
        // Included files append themselves first, which puts what a file builds on ahead of it in
        // files_. The move comes after this because ReadIncludes still needs the file's name and
        // folder.
        ReadIncludes(parsed);
        files_.push_back(std::move(parsed));
    }

    // Reads and parses one file; a file that cannot be read or parsed is reported with its place.
    // The note names what asked for the file (a template's instance), for messages about the whole file.
    bool Parse(const std::filesystem::path& file, ParsedFile& parsed, const std::string& note = {}) {
        const std::string name = file.lexically_normal().string();
        std::string text;
        if (const std::string unreadable = ReadSceneText(file, text); !unreadable.empty()) {
            Errors().Add(name + note + ": cannot open the file (" + unreadable + ")");
            return false;
        }
        parsed = ParsedFile{name, file.parent_path(), {}};
        if (const JsonTextError error = ParseSceneJson(text, parsed.json); error.failed) {
            const auto [line, column] = LineAndColumn(text, error.byte);
            Errors().Add(name + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                         " (byte " + std::to_string(error.byte) + ")" + note + ": " + error.reason);
            return false;
        }
        return true;
    }

    // The files a file includes, read before it; the place is the file's own list afterwards.
    void ReadIncludes(const ParsedFile& parsed) {
        const auto include = parsed.json.find("include");
        if (include == parsed.json.end())
            return;
        MoveTo(parsed.name, "/include");
        if (!include->is_array()) {
            Fail("expected a list of file names relative to this file, found " + DescribeJson(*include));
            return;
        }
        const Json& includes = *include;
        for (size_t i = 0; i < includes.size(); ++i) {
            if (!includes[i].is_string()) {
                Step element(*this, i);
                Fail("expected a file name, found " + DescribeJson(includes[i]));
                continue;
            }
            const std::filesystem::path included = parsed.folder / includes[i].get<std::string>();
            if (reading_.size() > kLoadMaxIncludeDepth) {
                Step element(*this, i);
                Fail("includes nest more than " + std::to_string(kLoadMaxIncludeDepth) +
                     " files deep here; " + included.lexically_normal().string() + " would be one more");
                continue;
            }
            if (const std::string cycle = IncludeCycle(included); !cycle.empty()) {
                Step element(*this, i);
                Fail("the includes go round in a circle: " + cycle);
                continue;
            }
            Read(included, false);
            MoveTo(parsed.name, "/include");
        }
    }

    // The chain of includes back to the file, when it is being read already (it includes itself, or a
    // file it includes includes it); empty otherwise.
    std::string IncludeCycle(const std::filesystem::path& file) const {
        const std::string key = CanonicalKey(file);
        const auto first = std::find_if(reading_.begin(), reading_.end(),
                                        [&](const auto& entry) { return entry.first == key; });
        if (first == reading_.end())
            return {};
        // If a.json includes b.json and b.json includes a.json, reading_ holds both and the result
        // is "a.json -> b.json -> a.json". Files that lead to the circle but are not part of it
        // are left out.
        std::string chain;
        for (auto it = first; it != reading_.end(); ++it)
            chain += it->second + " -> ";
        return chain + first->second;
    }

    // A template file, read once per load however many instances it has; null when it is bad (and
    // reported once).
    const TemplateFile* ReadTemplateFile(const std::filesystem::path& file) {
        const std::string key = CanonicalKey(file);
        if (const auto known = templateFiles_.find(key); known != templateFiles_.end())
            return known->second->ok ? known->second.get() : nullptr;
        // The entry is made before parsing, so a file that fails stays known with ok false.
        // References into an unordered_map survive later insertions, and the unique_ptr keeps the
        // TemplateFile at one address for the JSON pointers taken from it.
        auto& read = templateFiles_[key];
        read = std::make_unique<TemplateFile>();
        // Parsing and checking move the place into the template file. It is put back at the end,
        // as the caller is still in the middle of the instance.
        const Place back = Here();
        if (Parse(file, read->file, " [template of the instance at " + Where() + "]"))
            read->ok = CheckTemplateFile(*read, file);
        MoveTo(back.file, back.pointer, back.note);
        return read->ok ? read.get() : nullptr;
    }

    // Checks the outer shape of a template file, settles its root name and reads its includes.
    // What the root contains is checked later, when an instance is declared.
    bool CheckTemplateFile(TemplateFile& read, const std::filesystem::path& file) {
        const Json& json = read.file.json;
        MoveTo(read.file.name, "");
        if (!json.is_object() || !json.contains("root")) {
            Fail("expected a template file: an object with the template's \"root\" object, found " +
                 DescribeJson(json));
            return false;
        }
        // Success is judged by whether the error count grew, which also takes in unknown keys and
        // problems in included files.
        const size_t problems = Errors().Lines().size();
        CheckKeys(json, {"include", "root"}, *this, "a template file");
        const Json& root = json["root"];
        if (!root.is_object()) {
            Step step(*this, "root");
            Fail("expected an object, found " + DescribeJson(root));
            return false;
        }
        // Without a "name", "props/Crate.json" gives the root name "Crate". DeclareInstance passes
        // the same name on as the default for the root node.
        const auto name = root.find("name");
        read.rootName =
            name != root.end() && name->is_string() ? name->get<std::string>() : file.stem().string();
        ReadIncludes(read.file);
        return Errors().Lines().size() == problems;
    }

    void DeclareFile(size_t index) {
        const ParsedFile& file = files_[index];
        const ScopeRef scope = std::make_shared<Scope>(Scope{file.name, file.folder, -1, "", {}});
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
                    DeclareTemplate(index, id, entry, scope);
            }
        }
        if (const auto objects = file.json.find("objects"); objects != file.json.end() && expectScene_) {
            Step step(*this, "objects");
            plan_.hasScene = true;
            if (!objects->is_array()) {
                Fail("expected a list of objects, found " + DescribeJson(*objects));
                return;
            }
            PendingTree& tree =
                trees_.emplace_back(PendingTree{index, &plan_.scene, {}, nullptr, {}, {}, false});
            for (size_t i = 0; i < objects->size(); ++i) {
                Step element(*this, i);
                DeclareObject((*objects)[i], tree, -1, "GameObject", scope);
            }
        }
    }

    // Creates the asset at once but leaves its settings for DecodeAsset. From here on FindAsset
    // knows the id, so settings in any file of the load can refer to it.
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
        // The plan owns the asset; stagedAssets_ and the pending record only borrow it.
        DataAsset* asset = plan_.assets.back().get();
        stagedAssets_[id] = asset;
        const auto settings = entry.find("settings");
        // For the id "sword" the pointer is "/assets/sword" here. DecodeAsset returns to it and
        // steps into "settings" from there.
        assets_.push_back({file, Pointer(), type, asset, settings == entry.end() ? nullptr : &*settings});
    }

    void DeclareTemplate(size_t file, const std::string& id, const Json& entry, const ScopeRef& scope) {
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
        // Shared by the builder lambda below and the load plan. Components decoded into its tree
        // in the second pass are therefore there when the template is built, although the Template
        // is made now. The pending tree holds plain pointers into it.
        auto templatePlan = std::make_shared<TemplatePlan>();
        if (expectScene_)
            templatePlan->scene = plan_.sceneTable;
        PendingTree& tree = trees_.emplace_back(
            PendingTree{file, &templatePlan->tree, {}, templatePlan.get(), id, {}, false});
        // Passing the id down keeps the root named after it instead of after the root of the
        // template file.
        if (entry.is_object() && entry.contains("template")) {
            DeclareInstance(entry, tree, -1, scope, &id);
        } else {
            DeclareObject(entry, tree, -1, id, scope);
        }
        plan_.templates.push_back(std::make_unique<Template>(
            id, [templatePlan](SceneObject& root) { BuildTemplate(*templatePlan, root, nullptr); }));
        plan_.templatePlans.push_back(templatePlan);
        stagedTemplates_[id] = plan_.templates.back().get();
    }

    // First pass over an object: its own values and its place in the tree; components come later, once
    // every object any of them may refer to is known. Returns the node, or -1.
    int DeclareObject(const Json& json, PendingTree& pending, int parent, const std::string& defaultName,
                      const ScopeRef& scope) {
        if (tooManyObjects_)
            return -1;
        if (!json.is_object()) {
            Fail("expected an object, found " + DescribeJson(json));
            return -1;
        }
        if (json.contains("template"))
            return DeclareInstance(json, pending, parent, scope);
        CheckKeys(json, {"name", "active", "layer", "tag", "transform", "components", "children"}, *this,
                  "an object");
        const int index = AddNode(pending, parent, defaultName);
        if (index < 0)
            return -1;
        ReadObjectValues(json, pending.tree->nodes[index]);
        if (const auto components = json.find("components"); components != json.end()) {
            Step step(*this, "components");
            pending.sources[index].components.push_back({&*components, Pointer(), scope, Note()});
        }
        DeclareChildren(json, "children", pending, index, scope);
        return index;
    }

    // A new node, or -1 (reported once) when the load would hold more objects than allowed.
    int AddNode(PendingTree& pending, int parent, const std::string& name) {
        if (++objectCount_ > kLoadMaxObjects) {
            tooManyObjects_ = true;
            Fail("the load would hold more than " + std::to_string(kLoadMaxObjects) +
                 " objects (the instances of its templates included)");
            return -1;
        }
        TreePlan& tree = *pending.tree;
        const int index = static_cast<int>(tree.nodes.size());
        ObjectPlan& node = tree.nodes.emplace_back();
        node.name = name;
        node.parent = parent;
        (parent < 0 ? tree.roots : tree.nodes[parent].children).push_back(index);
        pending.sources.emplace_back();
        return index;
    }

    // Serves the "children" of an object and the "addChildren" of an override alike. An absent key
    // means no children and is not an error.
    void DeclareChildren(const Json& json, std::string_view key, PendingTree& pending, int parent,
                         const ScopeRef& scope) {
        const auto children = json.find(key);
        if (children == json.end())
            return;
        Step step(*this, key);
        if (!children->is_array()) {
            Fail("expected a list of objects, found " + DescribeJson(*children));
            return;
        }
        for (size_t i = 0; i < children->size(); ++i) {
            Step element(*this, i);
            DeclareObject((*children)[i], pending, parent, "GameObject", scope);
        }
    }

    // The values an object or an override gives the object itself; each replaces what came before.
    void ReadObjectValues(const Json& json, ObjectPlan& node) {
        // An absent key leaves the value alone. With the tag "enemy" in the template and "boss" on
        // the instance the node ends up with "boss"; without a tag on the instance it keeps
        // "enemy".
        ReadMember(json, "name", node.name);
        ReadMember(json, "active", node.active);
        ReadMember(json, "tag", node.tag);
        ReadLayer(json, node);
        ReadTransform(json, node);
    }

    Place Here() const { return {File(), Pointer(), Note()}; }

    // An object built from a template file: the template's tree, then the instance's own values and its
    // overrides on top. Template files nest; one that holds an instance of itself is refused.
    // A template of a data file that is an instance keeps the template's id as its root's name.
    int DeclareInstance(const Json& json, PendingTree& pending, int parent, const ScopeRef& scope,
                        const std::string* templateId = nullptr) {
        CheckKeys(json, {"name", "active", "layer", "tag", "transform", "template", "overrides"}, *this,
                  "an instance of a template");
        const Json& templateName = json["template"];
        if (!templateName.is_string()) {
            Step step(*this, "template");
            Fail("expected the template file's name relative to this file, found " +
                 DescribeJson(templateName));
            return -1;
        }
        const std::filesystem::path path = scope->folder / templateName.get<std::string>();
        const std::string key = CanonicalKey(path);
        if (std::find(expanding_.begin(), expanding_.end(), key) != expanding_.end()) {
            Step step(*this, "template");
            Fail("the template " + path.lexically_normal().string() + " holds an instance of itself");
            return -1;
        }
        if (expanding_.size() >= kLoadMaxTemplateDepth) {
            Step step(*this, "template");
            Fail("templates nest more than " + std::to_string(kLoadMaxTemplateDepth) +
                 " deep here (instances of templates holding instances); the template " +
                 path.lexically_normal().string() + " would be one more");
            return -1;
        }
        const Place place = Here();
        const TemplateFile* read = ReadTemplateFile(path);
        if (!read)
            return -1;

        const std::string templateFile = read->file.name;
        std::string instanceName = templateId ? *templateId : read->rootName;
        if (const auto name = json.find("name"); name != json.end() && name->is_string())
            instanceName = name->get<std::string>();
        const int root = static_cast<int>(pending.tree->nodes.size());
        auto inner = std::make_shared<Scope>(
            Scope{templateFile, read->file.folder, root, read->rootName,
                  PlaceNote::Around(" [instance \"" + instanceName + "\" at " + place.file + ": " +
                                        (place.pointer.empty() ? "/" : place.pointer),
                                    place.note)});
        pending.scopes.push_back(inner);
        expanding_.push_back(key);
        MoveTo(templateFile, "/root", inner->note);
        DeclareObject(read->file.json["root"], pending, parent, read->rootName, inner);
        expanding_.pop_back();
        MoveTo(place.file, place.pointer, place.note);
        if (static_cast<int>(pending.tree->nodes.size()) <= root)
            return -1;  // the template's root was reported

        if (templateId)
            pending.tree->nodes[root].name = *templateId;
        ReadObjectValues(json, pending.tree->nodes[root]);
        InstancePlan instance{root, Authored(json), {}};
        const auto overrides = json.find("overrides");
        if (overrides == json.end()) {
            pending.tree->instances.push_back(std::move(instance));
            return root;
        }
        MoveTo(place.file, place.pointer,
               PlaceNote::After(place.note, " [instance \"" + instanceName + "\" of " + templateFile + "]"));
        Step step(*this, "overrides");
        if (!overrides->is_array()) {
            Fail("expected a list of overrides, found " + DescribeJson(*overrides));
        } else {
            for (size_t i = 0; i < overrides->size(); ++i) {
                Step element(*this, i);
                instance.targets.push_back(
                    DeclareOverride((*overrides)[i], pending, root, scope, templateFile));
            }
        }
        pending.tree->instances.push_back(std::move(instance));
        MoveTo(place.file, place.pointer, place.note);
        return root;
    }

    // The instance entry as written, copied once however many times the template holding it is built.
    std::shared_ptr<const Json> Authored(const Json& entry) {
        std::shared_ptr<const Json>& shared = authoredEntries_[&entry];
        if (!shared)
            shared = std::make_shared<const Json>(entry);
        return shared;
    }

    // One override of an instance: values of an object of the template (by its path below the instance),
    // settings of one of its components, components and children added to it, children taken away.
    // Returns the node it changes, or -1.
    int DeclareOverride(const Json& entry, PendingTree& pending, int root, const ScopeRef& scope,
                        const std::string& templateFile) {
        if (!entry.is_object()) {
            Fail("expected an object naming the \"object\" it changes, found " + DescribeJson(entry));
            return -1;
        }
        CheckKeys(entry,
                  {"object", "name", "active", "layer", "tag", "transform", "component", "enabled",
                   "settings", "addComponents", "addChildren", "removeChildren"},
                  *this, "an override");
        // Taken before stepping into a key, because the second pass steps into "component",
        // "enabled" or "settings" from the override itself.
        const std::string at = Pointer();
        // Without an "object" the override changes the instance's root.
        int target = root;
        if (const auto object = entry.find("object"); object != entry.end()) {
            Step step(*this, "object");
            target = FindInInstance(*object, pending, root, templateFile);
            if (target < 0)
                return -1;
        }
        ReadObjectValues(entry, pending.tree->nodes[target]);
        if (const auto component = entry.find("component"); component != entry.end()) {
            Step step(*this, "component");
            // Only the existence of the type can be checked here. Whether the object has such a
            // component is known once its lists are decoded, so OverrideSettings reports that.
            if (!component->is_string() || !ComponentRegistry::Global().Find(component->get<std::string>())) {
                Fail("unknown component type " + DescribeJson(*component));
                return -1;
            }
            pending.sources[target].overrides.push_back(
                {component->get<std::string>(), &entry, at, scope, Note()});
        } else if (entry.contains("settings") || entry.contains("enabled")) {
            Fail("\"settings\" and \"enabled\" need the \"component\" they change");
        }
        // Added components and children get the scope of the file the override is written in, so
        // their references resolve from there and not from inside the template.
        if (const auto added = entry.find("addComponents"); added != entry.end()) {
            Step step(*this, "addComponents");
            pending.sources[target].components.push_back({&*added, Pointer(), scope, Note()});
        }
        DeclareChildren(entry, "addChildren", pending, target, scope);
        // Removal comes last, so its paths may also name children that this same override has
        // added.
        if (const auto removed = entry.find("removeChildren"); removed != entry.end())
            RemoveChildren(*removed, pending, target, templateFile);
        return target;
    }

    // The node at a path of names below an instance's root ("" for the root itself), or -1, reported.
    int FindInInstance(const Json& path, const PendingTree& pending, int root,
                       const std::string& templateFile) {
        if (!path.is_string()) {
            Fail("expected the path of an object inside the template (\"Child/Grandchild\"), found " +
                 DescribeJson(path));
            return -1;
        }
        // Removed nodes are still in the tree at this point and FindBelow can return them, so they
        // are turned down here. A later override thus cannot change what an earlier one took away.
        const int found = pending.tree->FindBelow(root, path.get_ref<const std::string&>());
        if (found < 0 || IsRemoved(pending, found)) {
            Fail("no object at the path \"" + path.get<std::string>() + "\" in the template " + templateFile);
            return -1;
        }
        return found;
    }

    // A node counts as removed when it or an object above it is marked, since RemoveChildren marks
    // just the top of what it takes out.
    static bool IsRemoved(const PendingTree& pending, int node) {
        for (; node >= 0; node = pending.tree->nodes[node].parent) {
            if (pending.sources[node].removed)
                return true;
        }
        return false;
    }

    // The paths start at the object the override changes, not at the instance's root, and may
    // reach deeper than its direct children.
    void RemoveChildren(const Json& paths, PendingTree& pending, int target,
                        const std::string& templateFile) {
        Step step(*this, "removeChildren");
        if (!paths.is_array()) {
            Fail("expected a list of paths of children, found " + DescribeJson(paths));
            return;
        }
        for (size_t i = 0; i < paths.size(); ++i) {
            Step element(*this, i);
            if (paths[i].is_string() && paths[i].get_ref<const std::string&>().empty()) {
                Fail("an instance cannot remove the object the override changes; name a child");
                continue;
            }
            const int child = FindInInstance(paths[i], pending, target, templateFile);
            if (child < 0)
                continue;
            pending.sources[child].removed = true;
            pending.hasRemovals = true;
        }
    }

    // Takes the removed nodes (with everything below them) out of a tree, keeping the depth-first order.
    void DropRemoved(PendingTree& pending) {
        if (!pending.hasRemovals)
            return;
        TreePlan& tree = *pending.tree;
        // Maps old indices to new ones, -1 for dropped nodes. If node 1 of four is removed and
        // node 2 is its child, the map becomes 0, -1, -1, 1, and a root with the children 1 and 3
        // is left with the child 1.
        std::vector<int> moved(tree.nodes.size(), -1);
        std::vector<ObjectPlan> nodes;
        std::vector<NodeSource> sources;
        for (size_t i = 0; i < tree.nodes.size(); ++i) {
            const int parent = tree.nodes[i].parent;
            // The parent has been handled already because its index is lower, so its -1 passes
            // down to the nodes below it.
            if (pending.sources[i].removed || (parent >= 0 && moved[parent] < 0))
                continue;
            moved[i] = static_cast<int>(nodes.size());
            nodes.push_back(std::move(tree.nodes[i]));
            nodes.back().parent = parent >= 0 ? moved[parent] : -1;
            sources.push_back(std::move(pending.sources[i]));
        }
        const auto remap = [&](std::vector<int>& indices) {
            std::vector<int> kept;
            for (int index : indices) {
                if (moved[index] >= 0)
                    kept.push_back(moved[index]);
            }
            indices = std::move(kept);
        };
        for (ObjectPlan& node : nodes)
            remap(node.children);
        remap(tree.roots);
        // The component lists and overrides share these scopes, so changing the root here is
        // enough for FindObject to search from the new index.
        for (const ScopeRef& scope : pending.scopes) {
            const bool known =
                scope->instanceRoot >= 0 && static_cast<size_t>(scope->instanceRoot) < moved.size();
            scope->instanceRoot = known ? moved[scope->instanceRoot] : -1;
        }
        // Instances whose root is gone are erased first, so the loop below gives the others a
        // valid node. The target of an override may still have been removed by another override;
        // it then becomes -1.
        std::erase_if(tree.instances, [&](const InstancePlan& instance) { return moved[instance.node] < 0; });
        for (InstancePlan& instance : tree.instances) {
            instance.node = moved[instance.node];
            for (int& target : instance.targets)
                target = target >= 0 ? moved[target] : -1;
        }
        tree.nodes = std::move(nodes);
        pending.sources = std::move(sources);
    }

    template <typename T>
    void ReadMember(const Json& json, std::string_view key, T& value) {
        const auto member = json.find(key);
        if (member == json.end())
            return;
        Step step(*this, key);
        FieldCodec<T>::Read(*member, value, *this);
    }

    // A string is looked up as a layer name and anything else goes to the integer codec. An
    // unknown name is reported and leaves the layer as it was.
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
        // Each part is read on its own, so an instance that gives just a "position" keeps the
        // rotation and scale of its template.
        ReadMember(*transform, "position", node.position);
        ReadMember(*transform, "rotation", node.rotation);
        ReadMember(*transform, "scale", node.scale);
    }

    // Applies the settings to the asset that DeclareAsset created; without settings it stays as
    // created. If one setting is bad none is applied, because DecodeSettings fails before the
    // first setter runs.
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
        // The setters take an untyped pointer that has to point at the type whose field list was
        // decoded, so the asset goes through fieldOwner first.
        void* owner = pending.type->fieldOwner(*pending.asset);
        for (const Setter& setter : setters)
            setter(owner, build);
    }

    // Decodes the noted component lists of a tree into its nodes, then the overrides. The nodes no
    // longer change in number, so references to them hold throughout. current_ and scope_ are
    // cleared at the end so that no later lookup uses this tree.
    void DecodeComponents(PendingTree& pending) {
        current_ = &pending;
        TreePlan& tree = *pending.tree;
        for (size_t i = 0; i < tree.nodes.size(); ++i) {
            for (const ComponentList& list : pending.sources[i].components) {
                // Set for each list, as a node can have components from a template file next to
                // ones added by the file around it, and the references in them resolve
                // differently.
                scope_ = list.scope.get();
                MoveTo(list.scope->file, list.pointer, list.note);
                if (!list.json->is_array()) {
                    Fail("expected a list of components, found " + DescribeJson(*list.json));
                    continue;
                }
                for (size_t j = 0; j < list.json->size(); ++j) {
                    Step element(*this, j);
                    DecodeComponent((*list.json)[j], tree.nodes[i]);
                }
            }
            // Overrides written inside a template file were declared before those of the instance
            // around it, so the outer ones are applied later and win.
            for (const SettingsOverride& change : pending.sources[i].overrides) {
                scope_ = change.scope.get();
                MoveTo(change.scope->file, change.pointer, change.note);
                OverrideSettings(change, tree.nodes[i]);
            }
            tree.componentCount += tree.nodes[i].components.size();
        }
        current_ = nullptr;
        scope_ = nullptr;
    }

    // An override's settings take the place of the template's settings of the same name.
    void OverrideSettings(const SettingsOverride& change, ObjectPlan& node) {
        // If the object has several components of the type, the first one is changed.
        const auto found =
            std::find_if(node.components.begin(), node.components.end(),
                         [&](const ComponentPlan& plan) { return plan.type->name == change.type; });
        if (found == node.components.end()) {
            Step step(*this, "component");
            Fail("the object \"" + node.name + "\" has no " + change.type + " in the template");
            return;
        }
        ComponentPlan& component = *found;
        ReadMember(*change.entry, "enabled", component.enabled);
        const auto settings = change.entry->find("settings");
        if (settings == change.entry->end())
            return;
        Step step(*this, "settings");
        std::vector<Setter> setters;
        std::vector<const FieldEntry*> entries;
        if (!DecodeSettings(component.type->fields, *settings, *this, setters, component.type->name,
                            &entries))
            return;
        // settings[i] is the setter for fields[i], so both change together. With the fields speed
        // and health, an override of health and damage replaces the second setter and appends
        // damage as the third. Comparing entries by address works because both lists point into
        // the field list of the same type.
        for (size_t k = 0; k < setters.size(); ++k) {
            const auto same = std::find(component.fields.begin(), component.fields.end(), entries[k]);
            if (same != component.fields.end()) {
                component.settings[same - component.fields.begin()] = std::move(setters[k]);
            } else {
                component.settings.push_back(std::move(setters[k]));
                component.fields.push_back(entries[k]);
            }
        }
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
        ComponentPlan component{type, true, {}, {}};
        ReadMember(json, "enabled", component.enabled);
        // DecodeSettings fills the settings and their fields in step, which OverrideSettings
        // depends on. After a bad setting the component is not added to the node.
        if (const auto settings = json.find("settings"); settings != json.end()) {
            Step step(*this, "settings");
            if (!DecodeSettings(type->fields, *settings, *this, component.settings, type->name,
                                &component.fields))
                return;
        }
        node.components.push_back(std::move(component));
    }

    LoadPlan& plan_;
    const AssetDatabase& database_;
    const bool expectScene_;
    std::deque<ParsedFile> files_;  // a deque: a template's includes join while earlier files are read
    std::unordered_map<std::string, std::unique_ptr<TemplateFile>> templateFiles_;
    mutable std::unordered_map<std::string, std::string> canonicalKeys_;
    std::unordered_map<const Json*, std::shared_ptr<const Json>> authoredEntries_;
    std::vector<std::string> expanding_;  // the template files whose instances are being declared
    // The files being read, innermost last: canonical key and name for messages.
    std::vector<std::pair<std::string, std::string>> reading_;
    std::vector<PendingAsset> assets_;
    std::deque<PendingTree> trees_;  // a deque: trees are referred to while more are added
    std::unordered_map<std::string, DataAsset*> stagedAssets_;
    std::unordered_map<std::string, const Template*> stagedTemplates_;
    PendingTree* current_ = nullptr;
    const Scope* scope_ = nullptr;
    size_t objectCount_ = 0;
    bool tooManyObjects_ = false;
};

}  // namespace

// Returns a plan in any case. Problems are in its errors, and a plan with errors may be only
// partly filled, so look there before building from it. The planner and the JSON it parsed end
// with this function, so nothing kept in the plan may point into them.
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
