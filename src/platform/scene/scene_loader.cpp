/*
 * Turns scene and template JSON into descriptions, then builds those descriptions into object
 * trees that stay outside the world until they are complete. Parsing runs from ParseScene through
 * ParseSceneText into the recursive ParseObject, which copies in templates from a cache that later
 * loads share. Building takes two passes: Builder::Create makes the objects and components, then
 * SetFields fills in the fields, because a field may refer to an object created after its owner.
 * Failures inside both halves travel as LoadError and are caught in the public methods, which
 * report them through an optional error string and an empty result.
 */
#include "platform/scene/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/json.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace aq {
namespace {

// An empty path stands for the top level of a file and is left out of the message. With a path the
// text reads like "scenes/A.json: objects[2].layer: expected ...".
[[noreturn]] void Throw(const std::string& file, const std::string& path, const std::string& what) {
  throw LoadError{file + ": " + (path.empty() ? "" : path + ": ") + what};
}

// Keeps quoted JSON short in messages: text over 60 bytes is cut to 57, and the "..." brings it
// back to 60.
std::string Shown(const Value& v) {
  std::string s = v.ToJson();
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

// Needs exactly three elements; one that NumberToFloat refuses fails the load instead of leaving a
// partly filled vector.
Vector3 ReadVec3(const Value& v, const std::string& file, const std::string& path) {
  if (!v.IsArray() || v.size() != 3) Throw(file, path, "expected [x, y, z], found " + Shown(v));
  Vector3 out;
  for (int i = 0; i < 3; ++i) {
    if (!detail::NumberToFloat(v[static_cast<std::size_t>(i)], out[i]))
      Throw(file, path, "expected [x, y, z] within the float range, found " + Shown(v));
  }
  return out;
}

std::string ReadText(const Value& v, const std::string& file, const std::string& path) {
  if (!v.IsString()) Throw(file, path, "expected a text, found " + Shown(v));
  return v.AsString();
}

bool ReadBool(const Value& v, const std::string& file, const std::string& path) {
  if (!v.IsBool()) Throw(file, path, "expected true or false, found " + Shown(v));
  return v.AsBool();
}

// Only integers 0 to 31 count as numbers, so 32 or -1 falls through to the error. Text is looked
// up as a name, so "5" in quotes asks for a layer called 5, not for layer 5.
int ReadLayer(const Value& v, const std::string& file, const std::string& path) {
  if (v.IsInt() && v.AsInt() >= 0 && v.AsInt() < 32) return static_cast<int>(v.AsInt());
  if (v.IsString())
    if (auto l = Layers::FromName(v.AsString())) return *l;
  Throw(file, path, "expected a layer number 0..31 or a layer name, found " + Shown(v));
}

// Writes only the parts that are present, so on a template instance a transform with just
// "position" keeps the template's rotation and scale. The same keys may also stand directly on the
// object; whichever ParseObject visits later wins.
void ApplyTransform(ObjectDesc& d, const Value& t, const std::string& file, const std::string& path) {
  if (!t.IsObject()) Throw(file, path, "expected an object with position, rotation, scale");
  for (std::size_t i = 0; i < t.Keys().size(); ++i) {
    const std::string& k = t.Keys()[i];
    std::string p = path + "." + k;
    if (k == "position") d.position = ReadVec3(t.Member(i), file, p);
    else if (k == "rotation") d.rotation = Math::Euler(ReadVec3(t.Member(i), file, p));
    else if (k == "scale") d.scale = ReadVec3(t.Member(i), file, p);
    else Throw(file, p, "unknown key '" + k + "' (expected position, rotation or scale)");
  }
}

}  // namespace

SceneLoader::SceneLoader(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}

// Passing an error_code makes a missing folder give an empty list instead of an exception. The
// sort is needed because directory iteration has no defined order.
static std::vector<std::string> JsonStems(const std::filesystem::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> SceneLoader::SceneNames() const { return JsonStems(assetDir_ / "scenes"); }
std::vector<std::string> SceneLoader::TemplateNames() const { return JsonStems(assetDir_ / "templates"); }

// The ".." test matches anywhere in the name, so "a..b" is refused as well.
static bool SafeName(std::string_view name) {
  // Names come from data and scripts: keep them inside the asset folder.
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

// The name check comes first, so a refused name never reaches the file system. With the error_code
// a failed lookup counts as "no such scene" instead of throwing.
bool SceneLoader::HasScene(std::string_view name) const {
  std::error_code ec;
  return SafeName(name) && std::filesystem::is_regular_file(assetDir_ / "scenes" / (std::string(name) + ".json"), ec);
}

std::optional<SceneDesc> SceneLoader::ParseScene(std::string_view name, std::string* error) {
  if (!SafeName(name)) {
    if (error) *error = "scene name '" + std::string(name) + "' is not a plain name";
    return std::nullopt;
  }
  std::string file = "scenes/" + std::string(name) + ".json";
  std::ifstream in(assetDir_ / file, std::ios::binary);
  if (!in) {
    if (error) *error = file + ": cannot be opened";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseSceneText(text.str(), file, error);
}

// Both JSON syntax errors and LoadErrors from the nested parse calls end up as nullopt plus
// *error, so no LoadError leaves this method. A missing "name" is accepted and leaves
// SceneDesc::name empty for the caller to fill, while a missing "objects" is an error. *error is
// not touched on success.
std::optional<SceneDesc> SceneLoader::ParseSceneText(std::string_view text, std::string_view fileName,
                                                     std::string* error) {
  std::string file(fileName);
  std::string why;
  auto v = ParseJson(text, &why);
  if (!v) {
    if (error) *error = file + ": " + why;
    return std::nullopt;
  }
  try {
    if (!v->IsObject()) Throw(file, "", "expected an object with \"name\" and \"objects\"");
    SceneDesc d;
    d.file = file;
    for (std::size_t i = 0; i < v->Keys().size(); ++i) {
      const std::string& k = v->Keys()[i];
      const Value& m = v->Member(i);
      if (k == "name") {
        d.name = ReadText(m, file, "name");
      } else if (k == "objects") {
        if (!m.IsArray()) Throw(file, "objects", "expected an array of objects");
        for (std::size_t j = 0; j < m.size(); ++j)
          d.objects.push_back(ParseObject(m[j], file, "objects[" + std::to_string(j) + "]", 0));
      } else {
        Throw(file, k, "unknown key (expected name or objects)");
      }
    }
    // An empty object is a damaged scene file, not an empty scene.
    if (v->Find("objects") == nullptr) Throw(file, "objects", "missing (a scene lists its objects, [] for none)");
    return d;
  } catch (const LoadError& e) {
    if (error) *error = e.message;
    return std::nullopt;
  }
}

// A bare "levels/" or a deeper path such as "levels/a/b" gives nullopt, because the rest must be
// non-empty and may hold no slash. Names without the prefix go through SafeName and map to the
// templates folder.
std::optional<std::string> SceneLoader::TemplateFile(std::string_view name) {
  constexpr std::string_view kLevels = "levels/";
  if (name.starts_with(kLevels)) {
    // Level layouts: "levels/Level07" is levels/Level07.json; the rest of the name is
    // letters, digits and '_' only, so it cannot leave that folder.
    std::string_view rest = name.substr(kLevels.size());
    bool plain = !rest.empty() && std::all_of(rest.begin(), rest.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain) return std::nullopt;
    return "levels/" + std::string(rest) + ".json";
  }
  if (!SafeName(name)) return std::nullopt;
  return "templates/" + std::string(name) + ".json";
}

// The prefix is added back so that the results can be handed to Template, which would otherwise
// look in templates/.
std::vector<std::string> SceneLoader::LevelNames() const {
  std::vector<std::string> out;
  for (const std::string& stem : JsonStems(assetDir_ / "levels")) out.push_back("levels/" + stem);
  return out;
}

// The returned pointer stays valid while other templates are added, because std::map does not move
// its nodes; ParseObject and the Builder rely on this. A template that fails is not cached, so the
// next call reads its file again.
const ObjectDesc* SceneLoader::Template(std::string_view name, std::string* error) {
  auto it = templates_.find(name);
  if (it != templates_.end()) return &it->second;
  std::optional<std::string> resolved = TemplateFile(name);
  if (!resolved) {
    if (error)
      *error = "template name '" + std::string(name) +
               "' is not a plain name (a template name, or levels/ followed by letters, digits and '_')";
    return nullptr;
  }
  const std::string& file = *resolved;
  // A template enters the cache only after it is fully parsed, so a cycle misses the cache and is
  // caught here. If A uses B and B uses A, the stack holds A, B when A is asked for again; the
  // error then unwinds through both parses.
  if (std::find(templateStack_.begin(), templateStack_.end(), name) != templateStack_.end()) {
    if (error) *error = file + ": the template includes itself";
    return nullptr;
  }
  std::string why;
  auto v = ReadJsonFile((assetDir_ / file).string(), &why);
  if (!v) {
    if (error) *error = why;
    return nullptr;
  }
  // The name must be on the stack while ParseObject runs, since that call can come back into
  // Template. Both the normal path and the catch pop it; a name left behind would make a later
  // load of this template look like a cycle.
  templateStack_.emplace_back(name);
  try {
    ObjectDesc d = ParseObject(*v, file, "", 0);
    templateStack_.pop_back();
    return &templates_.emplace(std::string(name), std::move(d)).first->second;
  } catch (const LoadError& e) {
    templateStack_.pop_back();
    if (error) *error = e.message;
    return nullptr;
  }
}

// Checks the type and the field names now but stores the values unread, because references in them
// can be resolved only once the objects exist. SetFields reads them later and uses jsonPath to
// name the place in its errors.
ComponentDesc SceneLoader::ParseComponent(const Value& v, const std::string& file, const std::string& path) {
  if (!v.IsObject()) Throw(file, path, "expected a component object with \"type\"");
  const Value* typeName = v.Find("type");
  if (!typeName || !typeName->IsString()) Throw(file, path, "a component needs \"type\": the name of its class");
  ComponentDesc c;
  c.file = file;
  c.jsonPath = path;
  c.type = TypeRegistry::Find(typeName->AsString());
  // A registered type without a create function is reported as unknown too, since no component
  // could be made from it.
  if (!c.type || !c.type->create) Throw(file, path + ".type", "unknown component type '" + typeName->AsString() + "'");
  c.fields = Value::Object();
  for (std::size_t i = 0; i < v.Keys().size(); ++i) {
    const std::string& k = v.Keys()[i];
    // "type" and "enabled" are handled before the field lookup, so they never end up in c.fields.
    if (k == "type") continue;
    if (k == "enabled") {
      c.enabled = ReadBool(v.Member(i), file, path + ".enabled");
      continue;
    }
    if (!c.type->FindField(k)) {
      std::string known;
      for (const FieldInfo* f : c.type->AllFields()) known += (known.empty() ? "" : ", ") + f->name;
      Throw(file, path + "." + k,
            "unknown field '" + k + "' of " + c.type->name + (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
    }
    c.fields.Set(k, v.Member(i));
  }
  return c;
}

// Starts from defaults or from a copy of a template, then applies the object's own keys on top.
// The depth is counted per file, because Template starts its own parse at 0 again.
ObjectDesc SceneLoader::ParseObject(const Value& v, const std::string& file, const std::string& path, int depth) {
  if (depth > 64) Throw(file, path, "objects nested deeper than 64 levels");
  if (!v.IsObject()) Throw(file, path, "expected an object, found " + Shown(v));
  ObjectDesc d;
  d.file = file;
  d.jsonPath = path;
  auto at = [&](const std::string& k) { return path.empty() ? k : path + "." + k; };

  // The template is looked up before the loop because the copy replaces all of d; applied in key
  // order, it could wipe out a name or position already read. The copy also brings the template's
  // file and jsonPath with it.
  if (const Value* t = v.Find("template")) {
    std::string name = ReadText(*t, file, at("template"));
    std::string why;
    const ObjectDesc* base = Template(name, &why);
    if (!base) Throw(file, at("template"), "template '" + name + "' cannot be used: " + why);
    d = *base;
    // Taken from the template rather than from d after the loop, because a "name" key on the
    // instance may rename it. An instance "Door2" of a template whose root is "Door" still
    // resolves the reference "Door/Handle" written in the template.
    d.templateRootName = base->name;
  }
  for (std::size_t i = 0; i < v.Keys().size(); ++i) {
    const std::string& k = v.Keys()[i];
    const Value& m = v.Member(i);
    std::string p = at(k);
    if (k == "template") continue;
    if (k == "name") d.name = ReadText(m, file, p);
    else if (k == "tag") d.tag = ReadText(m, file, p);
    else if (k == "layer") d.layer = ReadLayer(m, file, p);
    else if (k == "active") d.active = ReadBool(m, file, p);
    else if (k == "transform") ApplyTransform(d, m, file, p);
    else if (k == "position") d.position = ReadVec3(m, file, p);
    else if (k == "rotation") d.rotation = Math::Euler(ReadVec3(m, file, p));
    else if (k == "scale") d.scale = ReadVec3(m, file, p);
    else if (k == "components") {
      if (!m.IsArray()) Throw(file, p, "expected an array of components");
      for (std::size_t j = 0; j < m.size(); ++j) {
        ComponentDesc c = ParseComponent(m[j], file, p + "[" + std::to_string(j) + "]");
        // On a template instance a component of a type the template has overrides its fields.
        auto same = std::find_if(d.components.begin(), d.components.end(),
                                 [&](const ComponentDesc& e) { return e.type == c.type; });
        // Fields are merged one by one: a template component with {a: 1, b: 2} and an instance
        // entry with {b: 3} give {a: 1, b: 3}. On a plain object templateRootName is empty, so two
        // components of one type both stay. After a merge, file and jsonPath point to the
        // instance, so errors name that entry.
        if (!d.templateRootName.empty() && same != d.components.end()) {
          for (std::size_t f = 0; f < c.fields.Keys().size(); ++f) same->fields.Set(c.fields.Keys()[f], c.fields.Member(f));
          same->enabled = c.enabled;
          same->file = file;
          same->jsonPath = c.jsonPath;
        } else {
          d.components.push_back(std::move(c));
        }
      }
    } else if (k == "children") {
      // Children are appended, so on a template instance they follow the children copied from the
      // template.
      if (!m.IsArray()) Throw(file, p, "expected an array of objects");
      for (std::size_t j = 0; j < m.size(); ++j)
        d.children.push_back(ParseObject(m[j], file, p + "[" + std::to_string(j) + "]", depth + 1));
    } else {
      Throw(file, p,
            "unknown key '" + k +
                "' (expected name, tag, layer, active, transform, position, rotation, scale, components, children or template)");
    }
  }
  return d;
}

// ---------------------------------------------------------------------------
// Building

namespace {

// Ties a template's original root name to the copy being built, so that references written in the
// template find their own copy first.
struct Scope {
  std::string name;
  GameObject* root;
};

// Work left for SetFields. The scopes are a copy because Builder::scopes has been unwound by then,
// and desc points into the description, which must stay alive and unchanged until the fields are
// set.
struct PendingFields {
  Component* component;
  const ComponentDesc* desc;
  std::vector<Scope> scopes;
};

// Holds the state of a single build. Create must have run for the whole scene or tree, and its
// roots must be in fileRoots, before SetFields is called.
struct Builder {
  World& world;
  std::vector<PendingFields> pending;
  std::vector<Scope> scopes;
  std::vector<GameObject*> fileRoots;
  bool keepAliveOnly = false;  // outside references may name keep-alive objects only

  // Returns the object itself and puts its descendants into out. Children refer to their parent's
  // transform, while ownership of the objects stays flat in the vector.
  std::unique_ptr<GameObject> Create(const ObjectDesc& d, Transform* parent, std::vector<std::unique_ptr<GameObject>>& out) {
    auto go = world.NewDetachedObject(d.name);
    go->SetTag(d.tag);
    go->layer = d.layer;
    go->transform()->localPosition = d.position;
    go->transform()->localRotation = d.rotation;
    go->transform()->localScale = d.scale;
    if (!d.active) go->SetActive(false);
    if (parent) go->transform()->SetParent(parent, false);
    bool scoped = !d.templateRootName.empty();
    if (scoped) scopes.push_back({d.templateRootName, go.get()});
    for (const auto& c : d.components) {
      Component* comp = go->AddComponent(*c.type);
      if (!comp) Throw(c.file, c.jsonPath, "component " + c.type->name + " cannot be created");
      pending.push_back({comp, &c, scopes});
    }
    for (const auto& child : d.children) {
      // The slot is reserved before the recursion so that a parent comes before its own
      // descendants: children A (with child A1) and B give A, A1, B. An index is used because the
      // recursion grows the vector and may move its elements.
      std::size_t slot = out.size();
      out.emplace_back();
      out[slot] = Create(child, go->transform(), out);
    }
    // Popped so that siblings created afterwards do not resolve names inside this template copy.
    if (scoped) scopes.pop_back();
    return go;
  }

  // Searches from near to far: enclosing template copies from the innermost outwards, then the
  // roots of this build, then the world. "Door/Handle" splits into "Door" and "Handle"; if a root
  // matches but has no such descendant, the search goes on to the next candidate.
  GameObject* Resolve(std::string_view path, const std::vector<Scope>& sc) const {
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = path.size() > first.size() ? path.substr(first.size() + 1) : std::string_view{};
    auto within = [&](GameObject* root) -> GameObject* {
      if (rest.empty()) return root;
      Transform* t = root->transform()->Find(rest);
      return t ? t->gameObject() : nullptr;
    };
    for (auto it = sc.rbegin(); it != sc.rend(); ++it)
      if (it->name == first)
        if (GameObject* g = within(it->root)) return g;
    for (GameObject* r : fileRoots)
      if (r->name == first)
        if (GameObject* g = within(r)) return g;
    // Without the restriction the whole path is looked up in the world; with it, only roots of the
    // persistent scene are tried.
    if (!keepAliveOnly) return world.FindByPath(path, true);
    for (GameObject* r : world.RootObjects(World::kPersistentScene))
      if (r->name == first)
        if (GameObject* g = within(r)) return g;
    return nullptr;
  }

  // The component is disabled only after its fields are read. The first failing field ends the
  // pass, and the caller then drops the detached objects.
  void SetFields() {
    for (auto& p : pending) {
      ReadContext ctx;
      ctx.file = p.desc->file;
      const auto& scopesHere = p.scopes;
      ctx.resolveObject = [this, &scopesHere](std::string_view path) { return Resolve(path, scopesHere); };
      const Value& fields = p.desc->fields;
      for (std::size_t i = 0; i < fields.Keys().size(); ++i) {
        const FieldInfo* f = p.desc->type->FindField(fields.Keys()[i]);
        ctx.path = p.desc->jsonPath + "." + fields.Keys()[i];
        // ParseComponent has already refused unknown fields, so this covers descriptions that were
        // put together some other way.
        if (!f) throw LoadError{ctx.file + ": " + ctx.path + ": unknown field"};
        if (!f->read(p.component, fields.Member(i), ctx)) throw LoadError{ctx.error};
      }
      if (!p.desc->enabled) p.component->SetEnabled(false);
    }
  }
};

}  // namespace

// SetFields runs once after the loop, so a component in objects[0] can refer to objects[2].
std::optional<std::vector<World::DetachedTree>> SceneLoader::PrepareScene(World& world, const SceneDesc& desc,
                                                                          std::string* error) {
  Builder b{world, {}, {}, {}, true};
  std::vector<World::DetachedTree> trees;
  try {
    for (const auto& o : desc.objects) {
      World::DetachedTree t;
      t.root = b.Create(o, nullptr, t.descendants);
      b.fileRoots.push_back(t.root.get());
      trees.push_back(std::move(t));
    }
    b.SetFields();
  } catch (const LoadError& e) {
    if (error) *error = e.message;
    return std::nullopt;  // the detached trees are freed here; nothing reached the world
  }
  return trees;
}

// Goes through PrepareScene, so references outside the file are limited to keep-alive objects here
// too.
bool SceneLoader::BuildScene(World& world, const SceneDesc& desc, int sceneId, std::string* error) {
  auto trees = PrepareScene(world, desc, error);
  if (!trees) return false;
  world.AddToWorld(std::move(*trees), sceneId);
  return true;
}

GameObject* SceneLoader::BuildObject(World& world, const ObjectDesc& desc, int sceneId, const Vector3* position,
                                     const Quaternion* rotation, std::string* error) {
  // keepAliveOnly keeps its default of false, so a spawned template may refer to objects already
  // in the world.
  Builder b{world, {}, {}, {}};
  std::vector<std::unique_ptr<GameObject>> descendants;
  std::unique_ptr<GameObject> root;
  try {
    root = b.Create(desc, nullptr, descendants);
    b.fileRoots.push_back(root.get());
    b.SetFields();
  } catch (const LoadError& e) {
    if (error) *error = e.message;
    return nullptr;
  }
  // The root has no parent, so its local pose is also its world pose. A null pointer keeps the
  // value from the description.
  if (position) root->transform()->localPosition = *position;
  if (rotation) root->transform()->localRotation = *rotation;
  return world.AddToWorld(std::move(root), std::move(descendants), sceneId);
}

}  // namespace aq
