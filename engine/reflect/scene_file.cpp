/*
 * Turns scene JSON into live objects inside a Runtime, or refuses it as a whole with one log line.
 * Loading runs in a fixed order: parse the text, build objects depth first, resolve the references
 * collected on the way, then check the fields' requirements. A prefab is built by the same
 * recursion as plain objects, in an id scope of its own whose parent is the scope that uses it,
 * with overrides merged into a copy of the node before it is built. Problems are thrown from any
 * depth and caught in loadSceneText, which then destroys the roots created so far.
 */
#include "engine/reflect/scene_file.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/file.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/reflect/reflect.h"

namespace eng {

namespace {

// Deeper trees are refused rather than risking the stack.
constexpr int kMaxDepth = 64;
// Prefabs multiply: a chain in which each prefab uses the next one twice doubles at every
// step. Far more than any scene of ours needs, far less than would stall a start.
constexpr int kMaxObjects = 10000;

// Carries the finished message, place included. FieldError knows only what is wrong with a value,
// so field() and resolveReferences() convert it to this type.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void refuse(const std::string& message) {
  throw LoadError(message);
}

// "scenes/main.json" gives "scenes"; a bare "main.json" gives "", which callers treat as no
// prefix.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

Json parse(const std::string& text, const std::string& origin) {
  std::string error;
  std::optional<Json> doc = parseJson<Json>(text, error);
  if (!doc) refuse(origin + ": " + error);
  return std::move(*doc);
}

// Refusing unknown keys makes a misspelt key an error instead of a setting that silently has no
// effect.
void checkKeys(const Json& node, std::initializer_list<const char*> allowed,
               const std::string& where) {
  for (auto& item : node.items()) {
    const std::string& key = item.key();  // lambdas cannot capture a structured binding in clang 14
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
      refuse(where + ": unknown key \"" + key + "\"");
  }
}

// A file written by a script names it at its top ("generatedBy": "scripts/art_hair.py"), so that
// nobody edits the file by hand; the game ignores the mark.
void dropGeneratedMark(Json& doc, const std::string& where) {
  if (!doc.contains("generatedBy")) return;
  if (!doc["generatedBy"].is_string()) refuse(where + ": field \"generatedBy\": expected string");
  // Must happen before the key checks, which do not list this key and would refuse the file.
  doc.erase("generatedBy");
}

/// The ids of one file or prefab instance; references look here first, then outwards.
struct Scope {
  // Null for the scene file itself; for a prefab instance, the scope that its "id" is written in.
  Scope* parent = nullptr;
  std::map<std::string, GameObject*> objects;
  // An instance's id is entered here and in objects: "hair" alone names its root object,
  // "hair/tip" goes through this map into its own scope.
  std::map<std::string, Scope*> instances;
};

/// Overrides of one prefab instance, by prefab-local id ("inner/hair" reaches nested ones).
struct Overrides {
  // One override entry plus the context it was written in. It travels unchanged when handed down
  // to a nested instance, so messages and added parts still belong to the writer.
  struct Change {
    // Points into the declaring instance's node, which stays alive in the callers' frames while
    // that instance is being built.
    const Json* json;
    std::string where;  // the instance that declared it
    // Where the change was written: children it adds are built there, with its ids and file.
    Scope* scope = nullptr;
    std::string origin;
    // The overrides in force where the change was written, so that children it adds can themselves
    // be overridden; null when that is the scene file.
    Overrides* overrides = nullptr;
  };
  std::map<std::string, Change> byId;
  // Keys that matched an object or were handed to a nested instance. Whatever is in byId but not
  // here after building is refused as naming nothing.
  std::set<std::string> used;
};

class Loader : public FieldReader {
 public:
  Loader(Runtime& runtime, const std::string& origin)
      : runtime_(runtime), origin_(origin), scenesFolder_(folderOf(origin)) {}

  void load(const std::string& text) {
    Json doc = parse(text, origin_);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
      refuse(origin_ + ": expected {\"objects\": [...]}");
    dropGeneratedMark(doc, origin_);
    checkKeys(doc, {"objects"}, origin_);
    Scope& scope = newScope(nullptr);
    for (auto& node : doc["objects"]) build(node, nullptr, scope, origin_, nullptr, 0);
    // Waits until the whole tree exists, so a reference may name an object that appears later in
    // the file or inside another prefab. Requirements come after it because they look through the
    // resolved pointers.
    resolveReferences();
    checkRequirements();
  }

  /// Takes back everything a refused file built.
  void discard() {
    // Only parentless objects are listed here, each from the moment it is created, so a tree that
    // failed half way is reached too.
    for (GameObject* root : roots_)
      if (runtime_.isAlive(root)) runtime_.destroyImmediate(*root);
  }

  // Scope, place and path are stored now because they change with the next field read. `out` must
  // keep its address until the load ends, which is why list fields are sized before their entries
  // are read.
  void resolveLater(std::string ref, Assign assign, void* out) override {
    pending_.push_back({scope_, std::move(ref), assign, out, where_, path});
  }

 private:
  struct Pending {
    Scope* scope;
    std::string ref;
    Assign assign;
    void* out;
    std::string where;
    std::string field;
  };

  // Scopes are allocated one by one so that their addresses survive growth of the vector: pending
  // references, instance maps and overrides hold pointers to them.
  Scope& newScope(Scope* parent) {
    scopes_.push_back(std::make_unique<Scope>());
    scopes_.back()->parent = parent;
    return *scopes_.back();
  }

  // Used for messages before the id has been validated, so a key that is not a string is passed
  // over rather than reported here.
  static std::string label(const Json& node) {
    for (const char* key : {"id", "name"})
      if (node.contains(key) && node[key].is_string()) return node[key].get<std::string>();
    return "(unnamed)";
  }

  // Runs a field reader, turning its complaint into a message with file, object and field.
  template <class Fn>
  void field(const std::string& where, const std::string& key, Fn&& fn) {
    where_ = where;
    path = key;
    try {
      fn();
    } catch (const FieldError& e) {
      // `path` is read after the throw on purpose: list readers restore it only after an entry
      // succeeds, so here it still names the failing one, such as "Areas[2]".
      refuse(where + ": field \"" + path + "\": " + e.what());
    }
  }

  // Builds one object and its subtree. `scope` receives its id, `origin` is the file named in
  // messages, and `overrides` is null unless a prefab instance is being expanded. The scene's top
  // objects have depth 0, so depth 64 is still accepted and 65 refused.
  GameObject& build(const Json& source, Transform* parent, Scope& scope, const std::string& origin,
                    Overrides* overrides, int depth) {
    if (depth > kMaxDepth) refuse(origin + ": objects nested too deeply");
    if (!source.is_object())
      refuse(origin + ": expected an object {...}, got " + detail::kindOf(source));
    const std::string where = origin + ": object \"" + label(source) + "\"";
    if (source.contains("id") && !source["id"].is_string())
      refuse(where + ": field \"id\": expected string");
    const std::string id = source.value("id", std::string());
    // Stays null unless an override applies, and null is what selects `source` below. The source
    // may not be edited, since the same node can still be in use by the callers.
    Json changed;  // a copy only for an overridden object
    const Overrides::Change* change = nullptr;
    std::string changeWhere;
    if (overrides && !id.empty() && overrides->byId.count(id)) {
      overrides->used.insert(id);
      changed = source;
      change = &overrides->byId[id];
      changeWhere = change->where + ": override \"" + id + "\"";
      applyOverride(changed, *change->json, changeWhere);
    }
    const Json& node = changed.is_null() ? source : changed;
    // Tested after the override is merged, so a nested instance can be moved or renamed from
    // outside like a plain object.
    if (node.contains("prefab")) {
      GameObject& instance = buildInstance(node, parent, scope, origin, overrides, depth);
      addOverrideParts(instance, change, changeWhere, depth);
      return instance;
    }
    checkKeys(node,
              {"id", "name", "active", "layer", "position", "rotation", "scale", "components",
               "children"},
              where);

    // Counted before creation: object 10000 is built, the next one is refused without being made.
    // Prefab roots pass through here as well, so instances need no count of their own.
    if (++built_ > kMaxObjects) refuseTooMany();
    GameObject& object = runtime_.createObject("GameObject", parent);
    // Recorded before anything below can throw, otherwise discard() would miss this object.
    if (!parent) roots_.push_back(&object);
    if (!id.empty()) name(scope, id, object, where);
    applyObjectFields(object, node, where);
    addComponents(object, node, scope, where);
    for (auto& child : list(node, "children", where))
      build(child, &object.transform(), scope, origin, overrides, depth + 1);
    // Runs after the object's own components and children, so parts added by an override are built
    // behind them.
    addOverrideParts(object, change, changeWhere, depth);
    return object;
  }

  // Components and children that an override adds belong to the file that wrote it: its ids,
  // its references.
  void addOverrideParts(GameObject& object, const Overrides::Change* change,
                        const std::string& where, int depth) {
    if (!change) return;
    // Ids and references of added parts use the scope of the file that wrote the override, not the
    // prefab's, so they cannot collide with ids inside the prefab.
    addComponentList(object, list(*change->json, "addComponents", where), *change->scope, where);
    for (auto& child : list(*change->json, "children", where))
      build(child, &object.transform(), *change->scope, change->origin, change->overrides,
            depth + 1);
  }

  // Expands a prefab: a copy of its root takes the instance's own settings, is built in a new
  // inner scope, and then receives the components and children written on the instance, which
  // belong to the outer scope.
  GameObject& buildInstance(const Json& node, Transform* parent, Scope& outer,
                            const std::string& origin, Overrides* outerOverrides, int depth) {
    const std::string where = origin + ": object \"" + label(node) + "\"";
    checkKeys(node,
              {"id", "prefab", "overrides", "name", "active", "layer", "position", "rotation",
               "scale", "components", "children"},
              where);
    if (!node["prefab"].is_string()) refuse(where + ": field \"prefab\": expected string");
    const std::string relative = node["prefab"].get<std::string>();
    // Prefab paths start at the scene file's folder even when written inside another prefab: for
    // "scenes/main.json", "prefabs/hair.json" becomes "scenes/prefabs/hair.json".
    const std::string file = scenesFolder_.empty() ? relative : scenesFolder_ + "/" + relative;
    // A copy, so the settings written into it next do not leak into other instances of the same
    // prefab.
    Json root = prefab(file, relative, where);
    for (const char* key : {"name", "active", "layer", "position", "rotation", "scale"})
      if (node.contains(key)) root[key] = node[key];

    const std::string id = node.value("id", std::string());
    Overrides overrides = collectOverrides(node, id, outer, origin, outerOverrides, where);
    Scope& inner = newScope(&outer);
    // A repeated id would replace the entry here, but name() below then refuses the file.
    if (!id.empty()) outer.instances[id] = &inner;
    // On the stack only while its own content is built; using the same prefab twice side by side
    // is therefore no cycle.
    stack_.push_back(file);
    GameObject& object = build(root, parent, inner, file, &overrides, depth + 1);
    stack_.pop_back();
    // Only meaningful once the build is over, when each object with an id has had the chance to
    // claim its entry.
    for (auto& [key, value] : overrides.byId)
      if (!overrides.used.count(key))
        refuse(where + ": override \"" + key + "\": no such object in \"" + relative + "\"");

    // The prefab's root may also have an id of its own, valid inside the prefab; this one makes
    // the same object known to the file that uses it.
    if (!id.empty()) name(outer, id, object, where);
    addComponents(object, node, outer, where);
    for (auto& child : list(node, "children", where))
      build(child, &object.transform(), outer, origin, outerOverrides, depth + 1);
    return object;
  }

  [[noreturn]] void refuseTooMany() const {
    std::string chain;
    for (auto& f : stack_) chain += (chain.empty() ? "" : " -> ") + f;
    refuse(origin_ + ": more than " + std::to_string(kMaxObjects) + " objects" +
           (chain.empty() ? "" : ", while building prefabs " + chain));
  }

  Json prefab(const std::string& file, const std::string& relative, const std::string& where) {
    // Has to come before the cache lookup: a file that reaches itself is already cached, and a hit
    // would let the recursion go on.
    if (std::find(stack_.begin(), stack_.end(), file) != stack_.end()) {
      std::string chain;
      for (auto& f : stack_) chain += f + " -> ";
      refuse(where + ": prefab cycle: " + chain + file);
    }
    auto cached = prefabs_.find(file);
    if (cached != prefabs_.end()) return cached->second;
    const std::optional<std::string> text = readFile(file);
    if (!text) refuse(where + ": cannot read prefab \"" + relative + "\"");
    Json root = parse(*text, file);
    if (!root.is_object()) refuse(file + ": a prefab is one object {...}");
    dropGeneratedMark(root, file);
    return prefabs_[file] = root;
  }

  static Overrides collectOverrides(const Json& node, const std::string& id, Scope& scope,
                                    const std::string& origin, Overrides* outer,
                                    const std::string& where) {
    Overrides result;
    if (node.contains("overrides")) {
      const Json& own = node["overrides"];
      if (!own.is_object()) refuse(where + ": field \"overrides\": expected {\"id\": {...}}");
      for (auto& [key, value] : own.items())
        result.byId[key] = {&value, where, &scope, origin, outer};
    }
    // An instance without an id cannot be addressed from outside, so nothing is handed down to it.
    if (outer && !id.empty())
      for (auto& [key, value] : outer->byId)
        if (key.rfind(id + "/", 0) == 0) {
          // Handing a key down settles it at this level; the nested instance checks the remainder.
          // For id "hair", "hair/tip" arrives there as "tip".
          outer->used.insert(key);
          result.byId.emplace(key.substr(id.size() + 1), value);
        }
    return result;
  }

  // Merges a change into the copied node. Plain keys replace the whole value, while "components"
  // is merged field by field into the entry of the same type, leaving its other fields as the
  // prefab has them.
  static void applyOverride(Json& node, const Json& change, const std::string& where) {
    if (!change.is_object()) refuse(where + ": expected {...}");
    checkKeys(change,
              {"name", "active", "layer", "position", "rotation", "scale", "components",
               "addComponents", "children"},
              where);
    for (auto& [key, value] : change.items()) {
      if (key == "children" || key == "addComponents") continue;  // built where it was written
      if (key != "components") {
        node[key] = value;
        continue;
      }
      if (!value.is_object()) refuse(where + ": \"components\": expected {\"Type\": {...}}");
      for (auto& [type, fields] : value.items()) {
        // The first entry of the type is the one changed when an object carries several. On a
        // nested instance the list searched is the one written on that instance, not its prefab's.
        Json* target = nullptr;
        if (node.contains("components") && node["components"].is_array())
          for (auto& c : node["components"])
            if (c.is_object() && c.contains("type") && c["type"] == type) {
              target = &c;
              break;
            }
        if (!target) refuse(where + ": no component " + type + " to change");
        if (!fields.is_object()) refuse(where + ": " + type + ": expected {...}");
        // References in these values are looked up from the changed object's scope outwards,
        // unlike those in added components, which start at the writer's scope.
        for (auto& [k, v] : fields.items()) (*target)[k] = v;
      }
    }
  }

  static const Json& list(const Json& node, const char* key, const std::string& where) {
    // Static because a reference to it is returned when the key is absent.
    static const Json empty = Json::array();
    if (!node.contains(key)) return empty;
    if (!node[key].is_array()) refuse(where + ": field \"" + key + "\": expected list");
    return node[key];
  }

  static void name(Scope& scope, const std::string& id, GameObject& object,
                   const std::string& where) {
    // Ids need to be unique within one scope only; two instances of a prefab each hold the same
    // ids in their own.
    if (!scope.objects.emplace(id, &object).second) refuse(where + ": duplicate id \"" + id + "\"");
  }

  void applyObjectFields(GameObject& object, const Json& node, const std::string& where) {
    // "name" wins over "id"; with neither, the object keeps the "GameObject" it was created with.
    if (node.contains("name") || node.contains("id"))
      field(where, "name", [&] {
        const Json& n = node.contains("name") ? node["name"] : node["id"];
        detail::Codec<std::string>::read(object.name, n, *this);
      });
    Transform& t = object.transform();
    for (auto& [key, value] : node.items()) {
      const Json& v = value;
      if (key == "active")
        field(where, key, [&] {
          bool active = true;
          detail::Codec<bool>::read(active, v, *this);
          object.SetActive(active);
        });
      else if (key == "layer")
        field(where, key, [&] {
          int layer = detail::readInt(v);
          if (layer < 0 || layer > 31) detail::fail("expected a layer 0..31");
          object.layer = layer;
        });
      else if (key == "position")
        field(where, key, [&] {
          t.localPosition = v.is_array() && v.size() == 2 ? glm::vec3(detail::readVec(v, 2, false))
                                                          : glm::vec3(detail::readVec(v, 3, false));
        });
      else if (key == "rotation")
        field(where, key, [&] {
          // A single number turns about z: 90 becomes (0, 0, 90).
          t.setLocalEulerAngles(v.is_number() ? glm::vec3(0.0f, 0.0f, detail::readFloat(v))
                                              : glm::vec3(detail::readVec(v, 3, false)));
        });
      else if (key == "scale")
        field(where, key, [&] {
          // A number scales all three axes, so 2 gives (2, 2, 2). Two numbers leave z at 1: [2, 3]
          // gives (2, 3, 1).
          if (v.is_number())
            t.localScale = glm::vec3(detail::readFloat(v));
          else if (v.is_array() && v.size() == 2)
            t.localScale = glm::vec3(glm::vec2(detail::readVec(v, 2, false)), 1.0f);
          else
            t.localScale = glm::vec3(detail::readVec(v, 3, false));
        });
    }
  }

  void addComponents(GameObject& object, const Json& node, Scope& scope, const std::string& where) {
    addComponentList(object, list(node, "components", where), scope, where);
  }

  void addComponentList(GameObject& object, const Json& components, Scope& scope,
                        const std::string& where) {
    // resolveLater() picks this up. It is set on each call because building children or prefabs in
    // between moves it to other scopes.
    scope_ = &scope;
    for (auto& entry : components) {
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        refuse(where + ": a component needs {\"type\": \"Name\", ...}");
      const std::string typeName = entry["type"].get<std::string>();
      const TypeInfo* type = findType(typeName);
      if (!type) refuse(where + ": unknown component type \"" + typeName + "\"");
      Component& component = object.addComponent(type->create());
      // Kept with its place because the requirement check runs long after this node has been left.
      components_.push_back({&component, where});
      // The field functions cast this pointer straight back to the component's own class, so it
      // must be that class's address and not simply the Component's.
      void* self = type->self(component);
      const std::string& at = where;
      for (auto& item : entry.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        if (key == "type") continue;
        // Handled here for every component type, so it needs no reflected field.
        if (key == "enabled") {
          field(at, key, [&] {
            bool enabled = true;
            detail::Codec<bool>::read(enabled, value, *this);
            component.setEnabled(enabled);
          });
          continue;
        }
        // The path starts empty because readField adds the key itself.
        field(at, "", [&] { detail::readField(self, *type, key, value, *this, ""); });
      }
      // After all keys, and driven by the type rather than the entry, so a list the file leaves
      // out is measured too. A field with minimum 5 refuses 4 entries.
      field(at, "", [&] { detail::checkLengths(self, *type, *this, ""); });
    }
  }

  // "a" looks outwards from `scope`; the parts after "a/" look only inside instance a.
  GameObject* lookUp(Scope* scope, const std::string& id, bool outwards = true) const {
    const size_t slash = id.find('/');
    const std::string head = id.substr(0, slash);
    // The nearest scope that knows the first part decides. For "hair/clip/pin" the search goes
    // outwards for instance "hair", then strictly inside it for "clip" and "pin"; a miss there
    // ends the search instead of trying a farther "hair".
    for (Scope* s = scope; s; s = outwards ? s->parent : nullptr) {
      if (slash == std::string::npos) {
        auto it = s->objects.find(head);
        if (it != s->objects.end()) return it->second;
      } else {
        auto it = s->instances.find(head);
        if (it != s->instances.end()) return lookUp(it->second, id.substr(slash + 1), false);
      }
    }
    return nullptr;
  }

  void resolveReferences() {
    for (auto& p : pending_) {
      const size_t colon = p.ref.find(':');
      // Skips the leading "@" and stops at the colon: "@door:Collider" has its colon at 5, so 4
      // characters from 1 give "door", and the rest is "Collider".
      const std::string id =
          p.ref.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
      const std::string type = colon == std::string::npos ? std::string() : p.ref.substr(colon + 1);
      GameObject* target = lookUp(p.scope, id);
      const std::string at = p.where + ": field \"" + p.field + "\": ";
      if (!target) refuse(at + "unknown reference \"" + p.ref + "\"");
      try {
        p.assign(p.out, *target, type);
      } catch (const FieldError& e) {
        // Reached when the object exists but does not suit the field, such as a component
        // reference given to a GameObject field.
        refuse(at + "\"" + p.ref + "\": " + e.what());
      }
    }
  }

  // What the fields' reflection entries require, once every reference points where it will.
  void checkRequirements() {
    for (auto& [component, where] : components_)
      if (std::string why = unmetRequirement(*component); !why.empty()) refuse(where + ": " + why);
  }

  Runtime& runtime_;
  std::string origin_;
  std::string scenesFolder_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<GameObject*> roots_;
  std::vector<Pending> pending_;
  std::vector<std::pair<Component*, std::string>> components_;  // with where each is
  std::vector<std::string> stack_;  // prefab files being built, for cycles
  int built_ = 0;                   // objects made so far
  // Parsed files by path, before any instance settings or overrides are applied.
  std::map<std::string, Json> prefabs_;
  Scope* scope_ = nullptr;  // where the references being read resolve
  std::string where_;       // object and component of the field being read
};

}  // namespace

bool loadSceneText(Runtime& runtime, const std::string& text, const std::string& origin) {
  // Declared before the loader and outside the try, so it spans building, reference resolving and,
  // on failure, discarding.
  Runtime::BuildScope scope(runtime);
  Loader loader(runtime, origin);
  try {
    loader.load(text);
    return true;
  } catch (const LoadError& e) {
    // Already names its file. Other exceptions do not, so the handler below adds the origin; this
    // one must stand first, as LoadError is a std::exception too.
    logError(e.what());
  } catch (const std::exception& e) {
    logError(origin + ": " + e.what());
  }
  loader.discard();
  return false;
}

// The path doubles as origin: it heads the messages and its folder is where prefabs are looked
// for.
bool loadSceneFile(Runtime& runtime, const std::string& path) {
  const std::optional<std::string> text = readFile(path);
  if (!text) {
    logError(path + ": cannot read scene file");
    return false;
  }
  return loadSceneText(runtime, *text, path);
}

// Entries keep their positions, since scenes are found by index: "scenes/build.json" holding
// ["splash.json", ""] gives "scenes/splash.json" and "". A failure is logged and gives an empty
// list, the same result as an empty file list.
std::vector<std::string> readBuildList(const std::string& path) {
  const std::optional<std::string> text = readFile(path);
  if (!text) {
    logError(path + ": cannot read build list");
    return {};
  }
  std::string error;
  const std::optional<Json> list = parseJson<Json>(*text, error);
  if (!list || !list->is_array() ||
      std::any_of(list->begin(), list->end(), [](const Json& e) { return !e.is_string(); })) {
    logError(path + ": expected a list of scene files [\"splash.json\", ...]" +
             (list ? "" : ": " + error));
    return {};
  }
  const std::string folder = folderOf(path);
  std::vector<std::string> files;
  for (auto& entry : *list) {
    const std::string file = entry.get<std::string>();
    // "" keeps an index free for a scene that does not exist yet.
    files.push_back(file.empty() || folder.empty() ? file : folder + "/" + file);
  }
  return files;
}

}  // namespace eng
