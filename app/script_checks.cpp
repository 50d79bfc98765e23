/*
 * Turns a JSON test script into checks on a running scene, screenshot requests and a quit flag.
 * parse validates the list, keeps the entries that carry one of those and sorts them by frame; run
 * then walks them with the cursor next_, so parse has to succeed before run is called. For each
 * due entry, check hands every key of "expect" to a comparison that returns false with a reason in
 * `why`. An expectation that is itself malformed throws instead, and run turns both outcomes into
 * a logged failure and carries on with the next entry. An entry that looks at photos can hold the
 * script for a limited number of calls while photoFolder_ gives no folder.
 */
#include "app/script_checks.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/json_read.h"
#include "engine/input/input_script.h"
#include "engine/platform/picture_folder.h"
#include "engine/platform/png_file.h"
#include "engine/reflect/reflect.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

namespace app {

namespace {

using nlohmann::json;

/// An expectation value that does not fit what it checks: the expectation fails with it.
struct BadValue {
  std::string why;
};

/// `v` when it is an object {"name": ...}, or BadValue naming `what`.
const json& objectOf(const json& v, const std::string& what) {
  if (!v.is_object())
    throw BadValue{"\"" + what + "\": expected {\"name\": ...}, got " + eng::describeJson(v)};
  return v;
}

/// `v` as T through the checked path, or BadValue naming `what`.
template <class T>
T want(const json& v, const std::string& what) {
  // Several functions below have a parameter called `want` that hides this template, which is why
  // they spell the call ::app::want.
  std::string why;
  if (std::optional<T> x = eng::readJson<T>(v, why)) return *x;
  throw BadValue{"\"" + what + "\": " + why};
}

/// `v` as a list of whole numbers, or BadValue naming `what`.
std::vector<int> wantInts(const json& v, const std::string& what) {
  if (!v.is_array())
    throw BadValue{"\"" + what + "\": expected a list, got " + eng::describeJson(v)};
  std::vector<int> out;
  for (const json& x : v) out.push_back(want<int>(x, what));
  return out;
}

/// The first active object with `name`, else the first inactive one.
eng::GameObject* findNamed(const eng::Runtime& rt, const std::string& name) {
  // The inactive match is kept only as a fallback, so an expectation such as "active": false can
  // still find its object. With several objects of one name, an active one wins wherever it stands
  // in the list.
  eng::GameObject* inactive = nullptr;
  for (eng::GameObject* o : rt.objects()) {
    if (o->name != name) continue;
    if (o->activeInHierarchy()) return o;
    if (!inactive) inactive = o;
  }
  return inactive;
}

// Prints the first n components, so n must not exceed 3.
std::string show(glm::vec3 v, size_t n) {
  std::string out = "[";
  for (size_t i = 0; i < n; ++i)
    out += (i ? ", " : "") + std::to_string(v[static_cast<glm::length_t>(i)]);
  return out + "]";
}

/// Compares the first 2 or 3 components that `want` lists.
bool nearVec(const json& want, glm::vec3 got, float tolerance, const std::string& what,
             std::string& why) {
  // The size test also guards the indexing below, since `got` has just three components. With [x,
  // y] the z of `got` is not compared.
  if (!want.is_array() || want.size() < 2 || want.size() > 3) {
    why = what + ": expected [x, y] or [x, y, z]";
    return false;
  }
  for (size_t i = 0; i < want.size(); ++i)
    if (std::abs(::app::want<float>(want[i], what) - got[static_cast<glm::length_t>(i)]) >
        tolerance) {
      // Only the first component that is off gets reported, but the whole vector is printed, cut
      // to as many components as the script listed.
      why = what + " is " + show(got, want.size()) + ", expected " + want.dump();
      return false;
    }
  return true;
}

/// The sprite and colour an object shows: its SpriteRenderer's, else its UI Image's.
bool picture(const eng::GameObject& o, const eng::Sprite*& sprite, float& alpha) {
  // The SpriteRenderer wins when an object has both. The result can be true with a null sprite, so
  // callers must test the pointer before using it; it is borrowed from the component.
  if (auto* r = o.getComponent<eng::SpriteRenderer>()) {
    sprite = r->sprite.get();
    alpha = r->color.w;
    return true;
  }
  if (auto* i = o.getComponent<eng::Image>()) {
    sprite = i->sprite.get();
    alpha = i->color.w;
    return true;
  }
  return false;
}

eng::Component* componentOfType(const eng::GameObject& o, const std::string& type) {
  // Components without type information are passed over. The name must match exactly, so naming a
  // base type does not find a component of a derived one.
  for (auto& c : o.components())
    if (const eng::TypeInfo* info = eng::typeOf(*c); info && info->name == type) return c.get();
  return nullptr;
}

}  // namespace

bool ScriptChecks::checkObject(const json& want, const eng::Runtime& rt, std::string& why) {
  // A list holds when each of its objects does, and stops at the first that does not; an empty
  // list passes.
  if (want.is_array()) {
    for (auto& one : want)
      if (!checkObject(one, rt, why)) return false;
    return true;
  }
  // The contains test has to come first, because operator[] on a const json must not be given a
  // missing key.
  if (!want.is_object() || !want.contains("name"))
    throw BadValue{"\"object\": expected {\"name\": ..., ...}, got " + eng::describeJson(want)};
  const std::string name = ::app::want<std::string>(want["name"], "name");
  eng::GameObject* o = findNamed(rt, name);
  if (!o) {
    why = "no object named \"" + name + "\"";
    return false;
  }
  // One tolerance serves every numeric key of this object: units for positions, degrees for
  // rotation, plain difference for alpha. It is read before the loop, so where "near" stands among
  // the keys does not matter.
  const float tolerance = want.contains("near") ? ::app::want<float>(want["near"], "near") : 0.01f;
  const std::string who = "object \"" + name + "\"";
  eng::Transform& t = o->transform();
  for (auto& [key, value] : want.items()) {
    bool ok = true;
    // Both were consumed above; without this they would end up in the unknown key branch.
    if (key == "name" || key == "near") continue;
    if (key == "active") {
      const bool active = ::app::want<bool>(value, key);
      ok = o->activeInHierarchy() == active;
      if (!ok) why = who + (active ? " is not active" : " is active");
    } else if (key == "position") {
      ok = nearVec(value, t.position(), tolerance, who + " position", why);
    } else if (key == "localPosition") {
      ok = nearVec(value, t.localPosition, tolerance, who + " localPosition", why);
    } else if (key == "scale") {
      ok = nearVec(value, t.localScale, tolerance, who + " scale", why);
    } else if (key == "rotation") {
      float z = t.localEulerAngles().z, wanted = ::app::want<float>(value, key);
      // Angles are compared around the circle. With z = 350 and 10 wanted, diff is 340 and the
      // smaller way round is 360 - 340 = 20. With 359.5 against -0.5, diff is 360, which fmod
      // brings to 0, so they match.
      float diff = std::fmod(std::abs(z - wanted), 360.0f);
      ok = std::min(diff, 360.0f - diff) <= tolerance;
      if (!ok) why = who + " rotation is " + std::to_string(z) + ", expected " + value.dump();
    } else if (key == "sprite" || key == "alpha") {
      const eng::Sprite* sprite = nullptr;
      float alpha = 0.0f;
      if (!picture(*o, sprite, alpha)) {
        why = who + " has no SpriteRenderer or Image";
        return false;
      }
      if (key == "sprite") {
        // The component can exist without a sprite, hence the test before the name is read.
        const std::string got = sprite ? sprite->name : "";
        ok = got == ::app::want<std::string>(value, key);
        if (!ok) why = who + " shows sprite \"" + got + "\", expected " + value.dump();
      } else {
        ok = std::abs(alpha - ::app::want<float>(value, key)) <= tolerance;
        if (!ok) why = who + " alpha is " + std::to_string(alpha) + ", expected " + value.dump();
      }
    } else if (key == "enabled") {
      // Maps component type names to the wanted flag, so one key can check several components of
      // the object. A component that is absent fails the check even when false was wanted.
      for (auto& [type, enabled] : objectOf(value, key).items()) {
        eng::Component* c = componentOfType(*o, type);
        if (!c) {
          why = who + " has no " + type;
          return false;
        }
        if (c->enabled() != ::app::want<bool>(enabled, type)) {
          why = who + " " + type + (c->enabled() ? " is enabled" : " is disabled");
          return false;
        }
      }
    } else {
      // A misspelt key fails the expectation rather than passing unnoticed.
      why = who + ": unknown key \"" + key + "\"";
      return false;
    }
    if (!ok) return false;
  }
  return true;
}

// One point of the screen as drawn now: {"at": [x, y] (pixels, y up, as taps), "rgb": [r, g, b],
// "near": how far each channel may be off (24)}.
bool ScriptChecks::checkPixel(const json& point, std::string& why) {
  // at() throws a json exception when the key is missing, which run reports as a malformed
  // expectation; "rgb" below relies on the same.
  const json& at = point.at("at");
  if (!at.is_array() || at.size() != 2) throw BadValue{"\"at\": expected [x, y]"};
  const float near = point.contains("near") ? want<float>(point["near"], "near") : 24.0f;
  eng::RenderSystem* render = eng::RenderSystem::current();
  std::vector<std::uint8_t> px;
  // Coordinates may be fractions and are cut towards zero, so 12.7 reads pixel 12.
  const eng::PixelRect area{static_cast<int>(want<float>(at[0], "at")),
                            static_cast<int>(want<float>(at[1], "at")), 1, 1};
  if (!render || !render->readPixels(area, px)) {
    why = "the screen cannot be read";
    return false;
  }
  // The limit is inclusive: with the default of 24 and 200 wanted, 224 passes and 225 fails.
  return nearVec(point.at("rgb"), glm::vec3(px[0], px[1], px[2]), near, "pixel " + at.dump(), why);
}

bool ScriptChecks::checkCount(const json& want, const eng::Runtime& rt, std::string& why) {
  for (auto& item : objectOf(want, "count").items()) {
    const std::string& name = item.key();
    const json& bounds = item.value();
    long count = 0;
    for (eng::GameObject* o : rt.objects())
      if (o->name == name && o->activeInHierarchy()) ++count;
    // Reads one end of the range, or takes the fallback when the script leaves it out.
    auto bound = [&](const char* key, long fallback) {
      return bounds.contains(key) ? ::app::want<long>(bounds[key], name + "." + key) : fallback;
    };
    // A plain number means exactly that many. In the object form a missing "min" is 0 and a
    // missing "max" is the count itself, so that side cannot fail: {"min": 2} with 5 objects gives
    // the range 2 to 5 and passes, while 1 object falls below 2.
    const long min = bounds.is_object() ? bound("min", 0L) : ::app::want<long>(bounds, name);
    const long max = bounds.is_object() ? bound("max", count) : min;
    if (count < min || count > max) {
      why = std::to_string(count) + " active objects named \"" + name + "\", expected " +
            bounds.dump();
      return false;
    }
  }
  return true;
}

bool ScriptChecks::checkPhotos(const json& want, std::string& why) const {
  const json& photos = objectOf(want, "photos");
  // No folder comes either from an unset photoFolder_ or from one that returns nothing yet; the
  // message below tells the two apart by whether the function is set.
  const std::optional<std::string> folderNow = photoFolder_ ? photoFolder_() : std::nullopt;
  if (!folderNow || folderNow->empty()) {
    why = photoFolder_ ? "photos are still being written" : "no photo folder";
    return false;
  }
  const std::string& dir = *folderNow;
  const eng::PictureFolder folder(dir);
  const std::vector<std::string> names = folder.list();
  for (auto& [key, value] : photos.items()) {
    if (key == "count") {
      const auto count = static_cast<long>(names.size());
      if (count != ::app::want<long>(value, key)) {
        why = std::to_string(count) + " photos in " + dir + ", expected " + value.dump();
        return false;
      }
    } else if (key == "newest") {
      // front() below needs at least one name. It also relies on list() putting the newest picture
      // first.
      if (names.empty()) {
        why = "no photo in " + dir;
        return false;
      }
      eng::RgbaImage photo;
      std::string error;
      if (!eng::decodePng(folder.path(names.front()), {}, 0, 0, photo, error)) {
        why = names.front() + ": " + error;
        return false;
      }
      for (auto& [what, wanted] : objectOf(value, key).items()) {
        if (what == "size") {
          const auto size = wantInts(wanted, "size");
          // Compared as whole lists, so a "size" with more or fewer than two numbers is reported
          // as a mismatch, not as malformed.
          if (size != std::vector<int>{photo.width, photo.height}) {
            why = names.front() + " is " + std::to_string(photo.width) + " x " +
                  std::to_string(photo.height) + ", expected " + wanted.dump();
            return false;
          }
        } else if (what == "pixels") {
          // This must be a list even for a single point, unlike the "pixel" expectation, which
          // also takes a bare object.
          for (const json& point : wanted) {
            // A missing "at" becomes null here, which wantInts rejects as not being a list.
            const auto at = wantInts(objectOf(point, "pixels").value("at", json()), "at");
            if (at.size() != 2 || !point.contains("rgb"))
              throw BadValue{"\"pixels\": expected {\"at\": [x, y], \"rgb\": [r, g, b]}"};
            const float near =
                point.contains("near") ? ::app::want<float>(point["near"], "near") : 24.0f;
            // Must stay ahead of the indexing below, which does no range check of its own.
            if (at[0] < 0 || at[1] < 0 || at[0] >= photo.width || at[1] >= photo.height) {
              why = names.front() + ": no pixel at " + point["at"].dump();
              return false;
            }
            // Four bytes per pixel, rows one after another: in a photo 100 wide, [3, 2] starts at
            // byte (2 * 100 + 3) * 4 = 812. The casts keep the product out of int. The fourth byte
            // is not compared.
            const std::uint8_t* p = &photo.pixels[(static_cast<std::size_t>(at[1]) *
                                                       static_cast<std::size_t>(photo.width) +
                                                   static_cast<std::size_t>(at[0])) *
                                                  4];
            if (!nearVec(point["rgb"], glm::vec3(p[0], p[1], p[2]), near,
                         names.front() + " at " + point["at"].dump(), why))
              return false;
          }
        } else {
          throw BadValue{"\"newest\": unknown key \"" + what + "\""};
        }
      }
    } else {
      throw BadValue{"\"photos\": unknown key \"" + key + "\""};
    }
  }
  return true;
}

namespace {

/// A screenshot name becomes a file in the screenshot folder, and only there.
bool plainFileName(const std::string& name) {
  // Refusing a leading dot rules out ".." as well as hidden files, and refusing both kinds of
  // slash rules out any path with a folder in it.
  return !name.empty() && name[0] != '.' && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

// Stops at the first bad entry with its index in `error`. Entries accepted before it stay in
// entries_, so a false result means the object should not be run.
bool ScriptChecks::parse(const nlohmann::json& script, std::string& error) {
  if (!script.is_array()) {
    error = "the script must be a JSON list of entries";
    return false;
  }
  for (size_t i = 0; i < script.size(); ++i) {
    const auto& e = script[i];
    const std::string at = "entry " + std::to_string(i) + ": ";
    std::string why;
    // An entry that is no object, has no "frame", or has one out of range all end as nullopt and
    // share one message.
    const std::optional<long> frame =
        e.is_object() && e.contains("frame")
            ? eng::readJson<long>(e["frame"], 0L, eng::InputScript::kMaxFrame, why)
            : std::nullopt;
    if (!frame) {
      error = at + "needs a \"frame\" (a whole number from 0 to " +
              std::to_string(eng::InputScript::kMaxFrame) + ")";
      return false;
    }
    // Done before the filter below, so entries that are not kept here still push the last frame
    // out.
    lastFrame_ = std::max(lastFrame_, *frame);
    if (e.contains("expect") && !e["expect"].is_object()) {
      error = at + "\"expect\" must be an object";
      return false;
    }
    if (e.contains("screenshot") &&
        (!e["screenshot"].is_string() || !plainFileName(e["screenshot"].get<std::string>()))) {
      error = at + "\"screenshot\" must be a file name (no folders), got " +
              eng::describeJson(e["screenshot"]);
      return false;
    }
    if (e.contains("quit") && !e["quit"].is_boolean()) {
      error = at + "\"quit\" must be true or false, got " + eng::describeJson(e["quit"]);
      return false;
    }
    // Entries with none of these keys are valid but leave nothing for run to do.
    if (e.contains("expect") || e.contains("screenshot") || e.contains("quit"))
      entries_.push_back({*frame, e});
  }
  // run stops at the first entry that is not yet due, so it needs this order. The sort is stable
  // so that entries of one frame keep their script order: frames 30, 10, 30 become 10, then the
  // first 30, then the second.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
  return true;
}

// Every key must hold, and the first that does not sets `why` and ends the check. Malformed values
// leave by exception, so a caller has to catch BadValue and json exceptions as run does.
bool ScriptChecks::check(const nlohmann::json& expect, eng::Runtime& rt, const eng::LogCapture& log,
                         const StateProbe& state, std::string& why) const {
  for (auto& [key, value] : expect.items()) {
    if (key == "scene") {
      if (rt.activeScene().name != want<std::string>(value, key)) {
        why = "scene is \"" + rt.activeScene().name + "\", expected " + value.dump();
        return false;
      }
    } else if (key == "active" || key == "inactive") {
      // A name that find does not return counts as inactive, so "inactive" also holds for an
      // object that does not exist.
      const bool active = rt.find(want<std::string>(value, key)) != nullptr;
      if (active != (key == "active")) {
        why = "object " + value.dump() + (active ? " is active" : " is not active");
        return false;
      }
    } else if (key == "log") {
      if (!log.contains(want<std::string>(value, key))) {
        why = "no log line contains " + value.dump();
        return false;
      }
    } else if (key == "state") {
      for (auto& [name, wanted] : objectOf(value, key).items()) {
        // The probe may be unset; every state name is then unknown and fails.
        const std::optional<double> got = state ? state(name) : std::nullopt;
        if (!got) {
          why = "unknown state value \"" + name + "\"";
          return false;
        }
        if (std::abs(*got - want<double>(wanted, name)) > 1e-6) {
          why = "state " + name + " is " + std::to_string(*got) + ", expected " + wanted.dump();
          return false;
        }
      }
    } else if (key == "object") {
      if (!checkObject(value, rt, why)) return false;
    } else if (key == "count") {
      if (!checkCount(value, rt, why)) return false;
    } else if (key == "photos") {
      if (!checkPhotos(value, why)) return false;
    } else if (key == "pixel") {
      // A single point is wrapped into a list of one so that both forms share the loop.
      for (const json& point : value.is_array() ? value : json::array({value}))
        if (!checkPixel(objectOf(point, key), why)) return false;
    } else {
      why = "unknown expectation \"" + key + "\"";
      return false;
    }
  }
  return true;
}

// Handles each entry due at or before `frame`, so entries of skipped frames are caught up on in
// order. Returns true while a photo entry holds the script, false once nothing more is due.
bool ScriptChecks::run(long frame, eng::Runtime& rt, const eng::LogCapture& log,
                       const StateProbe& state,
                       const std::function<void(const std::string&)>& shoot) {
  while (next_ < entries_.size() && entries_[next_].frame <= frame) {
    const Entry& due = entries_[next_];
    // Photos still being written where nothing can wait for them: the script holds here.
    if (due.body.contains("expect") && due.body["expect"].is_object() &&
        due.body["expect"].contains("photos") && photoFolder_ && held_ < kPhotoPatience &&
        !photoFolder_()) {
      // next_ stays put, so the same entry is tried again on the next call and those after it wait
      // too. After kPhotoPatience held calls the entry runs anyway, and its photo check fails if
      // there is still no folder.
      ++held_;
      return true;
    }
    // Reset so that the next photo entry gets the full patience again.
    held_ = 0;
    // The cursor moves on before anything is checked, so an entry that fails or throws is not
    // repeated.
    const auto& body = entries_[next_++].body;
    if (body.contains("expect")) {
      ++checked_;
      std::string why;
      bool ok = false;
      // A throw leaves ok false, so a malformed expectation counts as one failure and the script
      // goes on.
      try {
        ok = check(body["expect"], rt, log, state, why);
      } catch (const BadValue& e) {
        why = "malformed expectation: " + e.why;
      } catch (const nlohmann::json::exception& e) {  // a list or value where an object belongs
        why = "malformed expectation: " + eng::json_detail::withoutTag(e.what());
      }
      if (!ok) {
        ++failures_;
        eng::logError("script: frame " + std::to_string(frame) + ": expectation failed: " + why);
      }
    }
    // Taken even when the expectation failed. parse has already made sure that this is a plain
    // file name and "quit" a boolean, so neither get() can throw here, outside the try.
    if (body.contains("screenshot")) shoot(body["screenshot"].get<std::string>());
    // Only sets a flag: other entries already due are still handled in this call.
    if (body.contains("quit") && body["quit"].get<bool>()) quit_ = true;
  }
  return false;
}

}  // namespace app
