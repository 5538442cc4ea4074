/*
 * Parses the JSON text of a figure into RigData, or refuses it with a message naming the place of
 * the first problem. Read checks size and nesting, parses, then takes bones, slots and animations
 * in that order, because slots look up bones by name and animations look up both. The reading
 * methods return false on failure and their callers pass it straight up, while m_error keeps the
 * message. Names become indices on the way, so the finished data needs no lookups to be posed. The
 * data is handed out only once the whole document has been accepted.
 */
#include "engine/rig/rig_reader.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace eng {

namespace {

using Json = nlohmann::json;

constexpr int kFormatVersion = 1;
constexpr int kMaxDepth = 32;
constexpr std::size_t kMaxBones = 256;
constexpr std::size_t kMaxSlots = 256;
constexpr std::size_t kMaxAttachments = 64;  // per slot
constexpr std::size_t kMaxAnimations = 256;
// Also bounds an animation's draw order list and its event list.
constexpr std::size_t kMaxKeys = 1024;        // per timeline
constexpr std::size_t kMaxTotalKeys = 65536;  // in the whole figure
constexpr std::size_t kMaxName = 64;
// Bounds how deep ResolveAnimation may recurse while following "like".
constexpr int kMaxLikeDepth = 8;
constexpr double kMaxTime = 3600.0;
// Serves for positions, picture sizes and angles alike.
constexpr double kMaxCoordinate = 1e5;
constexpr double kMaxScale = 1e3;
constexpr double kMaxMix = 10.0;

// Deeply nested text is refused before parsing, so no part of the reader recurses deeply.
bool NestingWithin(std::string_view text, int limit) {
  // Counts open brackets outside strings, so a bracket within a name does not matter, and a quote
  // after a backslash does not end its string. With a limit of 32 the 32nd level passes and the
  // 33rd is refused. Unmatched closing brackets may push the count below zero; the parser turns
  // such text down afterwards.
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// Reads one text and is then spent, as its data is moved into the result. Its maps and counters
// build up over that single reading and are not reset.
class Reader {
 public:
  // The figure's name comes from the caller; a "name" at the top of the file is not looked at.
  explicit Reader(std::string name) { m_data.name = std::move(name); }

  RigReadResult Read(std::string_view text) {
    if (text.size() > kMaxRigFileBytes) return Failed("the file is larger than 1 MiB");
    if (!NestingWithin(text, kMaxDepth)) return Failed("nested deeper than " + std::to_string(kMaxDepth));
    // The last argument turns exceptions off: broken text yields a discarded value, which the next
    // line tests.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return Failed("not valid JSON");
    if (!root.is_object()) return Failed("the document is not an object");
    if (!ReadRoot(root)) return Failed(m_error);
    return {std::move(m_data), {}};
  }

 private:
  RigReadResult Failed(std::string error) { return {std::nullopt, std::move(error)}; }
  bool Fail(const std::string& where, const std::string& what) {
    // The first message wins, as it comes from the innermost check and names the exact place.
    // Returning false lets callers write `return Fail(...)`.
    if (m_error.empty()) m_error = where + ": " + what;
    return false;
  }

  // --- values
  bool Number(const Json& object, const char* key, double fallback, double lo, double hi,
              const std::string& where, float& out) {
    // A missing field takes the fallback, which is not checked against the range, while a field
    // that is present but null or text is an error. Both bounds are allowed values, and they are
    // compared as double before the value is narrowed to float.
    const auto it = object.find(key);
    if (it == object.end()) {
      out = static_cast<float>(fallback);
      return true;
    }
    if (!it->is_number()) return Fail(where + "." + key, "not a number");
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
      return Fail(where + "." + key, "out of range " + Text(lo) + " .. " + Text(hi));
    out = static_cast<float>(v);
    return true;
  }
  static std::string Text(double v) {
    // std::to_string writes six decimals, which are trimmed for the message: 3600.000000 becomes
    // "3600." and then "3600". The point stops the trimming, so zeros of the whole part survive.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  bool Name(const Json& value, const std::string& where, std::string& out) {
    if (!value.is_string()) return Fail(where, "not a text");
    out = value.get<std::string>();
    // The length is counted in bytes, so a letter outside ASCII uses up more than one.
    if (out.empty() || out.size() > kMaxName) return Fail(where, "a name must have 1 to 64 characters");
    return true;
  }
  bool NameField(const Json& object, const char* key, const std::string& where, std::string& out) {
    const auto it = object.find(key);
    if (it == object.end()) return Fail(where + "." + key, "missing");
    return Name(*it, where + "." + key, out);
  }
  bool Colour(const Json& value, const std::string& where, Color& out) {
    if (!value.is_string()) return Fail(where, "a colour is a text like \"ff8800\" or \"ff8800cc\"");
    const std::string text = value.get<std::string>();
    if (text.size() != 6 && text.size() != 8) return Fail(where, "a colour has 6 or 8 hex digits");
    // Alpha starts opaque and keeps that value when only six digits are given.
    unsigned channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      int digit;
      if (c >= '0' && c <= '9')
        digit = c - '0';
      else if (c >= 'a' && c <= 'f')
        digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digit = c - 'A' + 10;
      else
        return Fail(where, "a colour has 6 or 8 hex digits");
      // Two digits make a channel, and the first one clears it, which matters for alpha because it
      // starts at 255. In "ff8800cc" the last pair gives 12, then 12 * 16 + 12 = 204.
      if (i % 2 == 0) channels[i / 2] = 0;
      channels[i / 2] = channels[i / 2] * 16 + static_cast<unsigned>(digit);
    }
    out = Color::RGBA8(static_cast<int>(channels[0]), static_cast<int>(channels[1]),
                       static_cast<int>(channels[2]), static_cast<int>(channels[3]));
    return true;
  }
  // An optional list (or object) of at most `limit` entries: null when absent.
  bool Container(const Json& object, const char* key, const std::string& where, std::size_t limit, bool list,
                 const Json*& out) {
    // Absence is no error here: the caller gets true with a null `out` and decides itself whether
    // the entry was needed. A present entry of the wrong kind, null included, is refused.
    out = nullptr;
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (list ? !it->is_array() : !it->is_object())
      return Fail(where + "." + key, list ? "not a list" : "not an object");
    if (it->size() > limit) return Fail(where + "." + key, "more than " + std::to_string(limit) + " entries");
    // Points into the parsed document, which lives in Read until the reading is over.
    out = &*it;
    return true;
  }
  bool ArrayField(const Json& object, const char* key, const std::string& where, std::size_t limit,
                  const Json*& out) {
    return Container(object, key, where, limit, true, out);
  }
  bool ObjectField(const Json& object, const char* key, const std::string& where, std::size_t limit,
                   const Json*& out) {
    return Container(object, key, where, limit, false, out);
  }

  // --- the figure
  bool ReadRoot(const Json& root) {
    const auto version = root.find("version");
    // The type is tested before the value is taken; a version written as 1.0 is no integer and is
    // refused too.
    if (version == root.end() || !version->is_number_integer() || version->get<long long>() != kFormatVersion)
      return Fail("version", "must be " + std::to_string(kFormatVersion));
    if (!Number(root, "mix", 0.0, 0.0, kMaxMix, "figure", m_data.defaultMix)) return false;
    const Json* bones = nullptr;
    const Json* slots = nullptr;
    const Json* animations = nullptr;
    if (!ArrayField(root, "bones", "figure", kMaxBones, bones) ||
        !ArrayField(root, "slots", "figure", kMaxSlots, slots) ||
        !ObjectField(root, "animations", "figure", kMaxAnimations, animations))
      return false;
    if (!bones || bones->empty()) return Fail("bones", "a figure needs at least one bone");
    for (std::size_t i = 0; i < bones->size(); ++i)
      if (!ReadBone((*bones)[i], "bones[" + std::to_string(i) + "]")) return false;
    if (slots)
      for (std::size_t i = 0; i < slots->size(); ++i)
        if (!ReadSlot((*slots)[i], "slots[" + std::to_string(i) + "]")) return false;
    if (animations) {
      // Kept because "like" may lead to an animation anywhere in the object, not just to the one
      // the loop has reached.
      m_animationsJson = animations;
      for (auto it = animations->begin(); it != animations->end(); ++it)
        if (!ResolveAnimation(it.key(), 0)) return false;
      // m_resolved is sorted by name, so the animations end up in name order whatever order the
      // file had.
      for (const auto& [name, animation] : m_resolved) m_data.animations.push_back(animation);
    }
    return true;
  }

  bool ReadBone(const Json& json, const std::string& where) {
    if (!json.is_object()) return Fail(where, "not an object");
    RigBoneData bone;
    if (!NameField(json, "name", where, bone.name)) return false;
    // Slots, children and timelines refer to bones by name, so a name must lead to a single bone.
    if (m_data.FindBone(bone.name) >= 0) return Fail(where + ".name", "\"" + bone.name + "\" is used twice");
    if (const auto parent = json.find("parent"); parent != json.end()) {
      std::string parentName;
      if (!Name(*parent, where + ".parent", parentName)) return false;
      // m_data holds only the bones read so far and not yet this one, so a parent has a lower
      // index than its child, and neither a loop nor a bone that is its own parent can arise.
      // RigPose::UpdateWorld relies on this.
      bone.parent = m_data.FindBone(parentName);
      if (bone.parent < 0) return Fail(where + ".parent", "\"" + parentName + "\" is not an earlier bone");
    }
    // Scale falls back to 1 and the rest to 0, so a bone with nothing but a name leaves its
    // parent's transform unchanged.
    if (!Number(json, "x", 0, -kMaxCoordinate, kMaxCoordinate, where, bone.position.x) ||
        !Number(json, "y", 0, -kMaxCoordinate, kMaxCoordinate, where, bone.position.y) ||
        !Number(json, "rotation", 0, -kMaxCoordinate, kMaxCoordinate, where, bone.rotation) ||
        !Number(json, "scaleX", 1, -kMaxScale, kMaxScale, where, bone.scale.x) ||
        !Number(json, "scaleY", 1, -kMaxScale, kMaxScale, where, bone.scale.y))
      return false;
    m_data.bones.push_back(std::move(bone));
    return true;
  }

  bool ReadSlot(const Json& json, const std::string& where) {
    if (!json.is_object()) return Fail(where, "not an object");
    RigSlotData slot;
    if (!NameField(json, "name", where, slot.name)) return false;
    if (m_data.FindSlot(slot.name) >= 0) return Fail(where + ".name", "\"" + slot.name + "\" is used twice");
    std::string boneName;
    if (!NameField(json, "bone", where, boneName)) return false;
    slot.bone = m_data.FindBone(boneName);
    if (slot.bone < 0) return Fail(where + ".bone", "no bone \"" + boneName + "\"");
    if (const auto colour = json.find("color"); colour != json.end())
      if (!Colour(*colour, where + ".color", slot.color)) return false;
    const Json* attachments = nullptr;
    if (!ObjectField(json, "attachments", where, kMaxAttachments, attachments)) return false;
    if (attachments) {
      for (auto it = attachments->begin(); it != attachments->end(); ++it) {
        const std::string at = where + ".attachments." + it.key();
        RigAttachmentData attachment;
        // The key is wrapped as a JSON value so that it passes the same length check as other
        // names.
        if (!Name(Json(it.key()), at, attachment.name)) return false;
        if (!it->is_object()) return Fail(at, "not an object");
        if (!NameField(*it, "picture", at, attachment.picture)) return false;
        // Width and height fall back to 0, which gives a quad without area. Negative sizes pass
        // and mirror the picture when it is drawn.
        if (!Number(*it, "x", 0, -kMaxCoordinate, kMaxCoordinate, at, attachment.position.x) ||
            !Number(*it, "y", 0, -kMaxCoordinate, kMaxCoordinate, at, attachment.position.y) ||
            !Number(*it, "rotation", 0, -kMaxCoordinate, kMaxCoordinate, at, attachment.rotation) ||
            !Number(*it, "width", 0, -kMaxCoordinate, kMaxCoordinate, at, attachment.size.x) ||
            !Number(*it, "height", 0, -kMaxCoordinate, kMaxCoordinate, at, attachment.size.y))
          return false;
        slot.attachments.push_back(std::move(attachment));
      }
    }
    // Read after the attachments, since the name is looked up among them. Null and a missing entry
    // both leave the slot's default in place.
    if (const auto shown = json.find("attachment"); shown != json.end() && !shown->is_null()) {
      std::string shownName;
      if (!Name(*shown, where + ".attachment", shownName)) return false;
      slot.attachment = slot.FindAttachment(shownName);
      if (slot.attachment < 0)
        return Fail(where + ".attachment", "the slot has no attachment \"" + shownName + "\"");
    }
    m_data.slots.push_back(std::move(slot));
    return true;
  }

  // --- animations
  bool ResolveAnimation(const std::string& name, int depth) {
    // Builds the animation, its "like" base first, and files it in m_resolved. One that already
    // served as a base is done by the time the loop in ReadRoot gets to it, so it is not read
    // twice.
    if (m_resolved.count(name)) return true;
    const std::string where = "animations." + name;
    // The limit is on the recursion, not on the chain itself, since animations already resolved
    // return above. With none resolved yet, a chain of nine passes (depths 0 to 8) and a tenth is
    // refused.
    if (depth > kMaxLikeDepth)
      return Fail(where, "\"like\" goes deeper than " + std::to_string(kMaxLikeDepth));
    // m_resolving holds the names on the current path. If "a" is like "b" and "b" is like "a", the
    // second visit to "a" finds its name still there and stops.
    if (!m_resolving.insert(name).second) return Fail(where, "\"like\" comes back to itself");
    // Lookup in a constant JSON object needs an existing key: ReadRoot passes keys of this very
    // object, and a base is checked with contains first.
    const Json& json = (*m_animationsJson)[name];
    if (!json.is_object()) return Fail(where, "not an object");
    RigAnimation animation;
    if (!Name(Json(name), where, animation.name)) return false;
    if (const auto like = json.find("like"); like != json.end()) {
      std::string base;
      if (!Name(*like, where + ".like", base)) return false;
      if (!m_animationsJson->contains(base)) return Fail(where + ".like", "no animation \"" + base + "\"");
      if (!ResolveAnimation(base, depth + 1)) return false;
      // Starts as a full copy of the base, its name included, so the own name has to be put back.
      // ReadAnimation then lays this animation's entries over the copy.
      animation = m_resolved[base];
      animation.name = name;
    }
    if (!ReadAnimation(json, where, animation)) return false;
    m_resolving.erase(name);
    m_resolved.emplace(name, std::move(animation));
    return true;
  }

  bool ReadAnimation(const Json& json, const std::string& where, RigAnimation& animation) {
    // `animation` may already hold a base's content. A timeline given here takes the place of the
    // base's timeline for the same target and property as a whole, and timelines not mentioned
    // stay.
    const Json* bones = nullptr;
    const Json* slots = nullptr;
    const Json* drawOrder = nullptr;
    const Json* events = nullptr;
    if (!ObjectField(json, "bones", where, kMaxBones, bones) ||
        !ObjectField(json, "slots", where, kMaxSlots, slots) ||
        !ArrayField(json, "drawOrder", where, kMaxKeys, drawOrder) ||
        !ArrayField(json, "events", where, kMaxKeys, events))
      return false;
    if (bones) {
      for (auto it = bones->begin(); it != bones->end(); ++it) {
        const std::string at = where + ".bones." + it.key();
        const int bone = m_data.FindBone(it.key());
        if (bone < 0) return Fail(at, "no such bone");
        if (!it->is_object()) return Fail(at, "not an object");
        static constexpr std::pair<const char*, RigProperty> kinds[] = {{"rotate", RigProperty::Rotate},
                                                                        {"translate", RigProperty::Translate},
                                                                        {"scale", RigProperty::Scale}};
        for (const auto& [key, property] : kinds)
          if (!ReadCurveTimeline(*it, key, property, bone, at, animation)) return false;
      }
    }
    if (slots) {
      for (auto it = slots->begin(); it != slots->end(); ++it) {
        const std::string at = where + ".slots." + it.key();
        const int slot = m_data.FindSlot(it.key());
        if (slot < 0) return Fail(at, "no such slot");
        if (!it->is_object()) return Fail(at, "not an object");
        if (!ReadCurveTimeline(*it, "color", RigProperty::Color, slot, at, animation) ||
            !ReadAttachmentTimeline(*it, slot, at, animation))
          return false;
      }
    }
    // A list that is present replaces the base's list even when it is empty, so an empty list
    // removes inherited events or order changes; leaving the entry out keeps them.
    if (drawOrder && !ReadDrawOrder(*drawOrder, where + ".drawOrder", animation)) return false;
    if (events && !ReadEvents(*events, where + ".events", animation)) return false;
    float duration = 0.0f;
    if (!Number(json, "duration", 0, 0, kMaxTime, where, duration)) return false;
    // The duration only ever grows. With a base of 2 s, own keys up to 1.5 s and a "duration" of 1
    // the result stays 2 s, so an animation cannot be shorter than its base or its last key.
    animation.duration = std::max(animation.duration, duration);
    return true;
  }

  // The key's time, not before the previous key's; grows the animation's duration.
  bool KeyTime(const Json& key, const std::string& at, float previous, RigAnimation& animation, float& time) {
    if (!key.is_object()) return Fail(at, "not an object");
    // A missing time counts as 0, which passes only as long as the keys before it are at 0 as
    // well.
    if (!Number(key, "time", 0, 0, kMaxTime, at, time)) return false;
    // Equal times are allowed and make a value jump, since KeyAt picks the later key. The binary
    // search there depends on this order.
    if (time < previous) return Fail(at + ".time", "keys must be in time order");
    // Counted over all timelines, draw orders and events of the figure. Keys copied from a "like"
    // base are not counted again.
    if (++m_totalKeys > kMaxTotalKeys)
      return Fail(at, "more than " + std::to_string(kMaxTotalKeys) + " keys");
    animation.duration = std::max(animation.duration, time);
    return true;
  }

  bool Curve(const Json& key, const std::string& at, RigCurve& out) {
    const auto it = key.find("curve");
    // Linear, written out or left away, keeps `out` as it was constructed. The curve belongs to
    // the span that starts at its key, so on a timeline's last key it has no effect.
    if (it == key.end() || (it->is_string() && it->get<std::string>() == "linear")) return true;
    if (it->is_string() && it->get<std::string>() == "stepped") {
      out.kind = RigCurve::Kind::Stepped;
      return true;
    }
    if (!it->is_array() || it->size() != 4)
      return Fail(at + ".curve", "\"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
    double c[4];
    for (std::size_t i = 0; i < 4; ++i) {
      const Json& v = (*it)[i];
      // The number test comes first because get<double> throws on a value of another type.
      if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > 100.0)
        return Fail(at + ".curve", "bezier control points are numbers within -100 .. 100");
      c[i] = v.get<double>();
    }
    out = RigCurve::Bezier(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
                           static_cast<float>(c[3]));
    return true;
  }

  bool ReadCurveTimeline(const Json& json, const char* key, RigProperty property, int target,
                         const std::string& where, RigAnimation& animation) {
    const Json* keys = nullptr;
    const std::string at = where + "." + key;
    if (!ArrayField(json, key, where, kMaxKeys, keys)) return false;
    if (!keys) return true;
    // RigPose reads the first key without asking whether there is one, so an empty timeline must
    // not get through.
    if (keys->empty()) return Fail(at, "a timeline needs at least one key");
    RigCurveTimeline timeline{property, target, {}};
    float previous = 0.0f;
    for (std::size_t i = 0; i < keys->size(); ++i) {
      const Json& k = (*keys)[i];
      const std::string kat = at + "[" + std::to_string(i) + "]";
      RigKey out;
      if (!KeyTime(k, kat, previous, animation, out.time) || !Curve(k, kat, out.curve)) return false;
      previous = out.time;
      bool ok = true;
      switch (property) {
        case RigProperty::Rotate:
          ok = Number(k, "angle", 0, -kMaxCoordinate, kMaxCoordinate, kat, out.value[0]);
          break;
        case RigProperty::Translate:
          ok = Number(k, "x", 0, -kMaxCoordinate, kMaxCoordinate, kat, out.value[0]) &&
               Number(k, "y", 0, -kMaxCoordinate, kMaxCoordinate, kat, out.value[1]);
          break;
        case RigProperty::Scale:
          // Scale keys are factors on the set-up scale, hence the fallback of 1: a key with only
          // "x" leaves the height alone. Angles and offsets fall back to 0 for the same reason.
          ok = Number(k, "x", 1, -kMaxScale, kMaxScale, kat, out.value[0]) &&
               Number(k, "y", 1, -kMaxScale, kMaxScale, kat, out.value[1]);
          break;
        case RigProperty::Color: {
          Color c;
          const auto colour = k.find("color");
          // A colour replaces the slot's own and has no neutral value to fall back to, so it has
          // to be given.
          if (colour == k.end()) return Fail(kat + ".color", "missing");
          ok = Colour(*colour, kat + ".color", c);
          out.value[0] = c.r, out.value[1] = c.g, out.value[2] = c.b, out.value[3] = c.a;
          break;
        }
      }
      if (!ok) return false;
      timeline.keys.push_back(out);
    }
    Replace(animation.curves, std::move(timeline),
            [&](const RigCurveTimeline& t) { return t.property == property && t.target == target; });
    return true;
  }

  bool ReadAttachmentTimeline(const Json& json, int slot, const std::string& where, RigAnimation& animation) {
    const Json* keys = nullptr;
    const std::string at = where + ".attachment";
    if (!ArrayField(json, "attachment", where, kMaxKeys, keys)) return false;
    if (!keys) return true;
    if (keys->empty()) return Fail(at, "a timeline needs at least one key");
    const RigSlotData& data = m_data.slots[static_cast<std::size_t>(slot)];
    RigAttachmentTimeline timeline{slot, {}};
    float previous = 0.0f;
    for (std::size_t i = 0; i < keys->size(); ++i) {
      const Json& k = (*keys)[i];
      const std::string kat = at + "[" + std::to_string(i) + "]";
      RigAttachmentKey out;
      if (!KeyTime(k, kat, previous, animation, out.time)) return false;
      previous = out.time;
      const auto name = k.find("name");
      // Hiding has to be spelled out as null; a forgotten name is an error and does not hide the
      // slot.
      if (name == k.end()) return Fail(kat + ".name", "missing (null hides the slot)");
      if (!name->is_null()) {
        std::string shown;
        if (!Name(*name, kat + ".name", shown)) return false;
        // Stored as an index into this slot's own attachments, so the same name in another slot
        // does not count.
        out.attachment = data.FindAttachment(shown);
        if (out.attachment < 0) return Fail(kat + ".name", "the slot has no attachment \"" + shown + "\"");
      }
      timeline.keys.push_back(out);
    }
    Replace(animation.attachments, std::move(timeline),
            [slot](const RigAttachmentTimeline& t) { return t.slot == slot; });
    return true;
  }

  bool ReadDrawOrder(const Json& keys, const std::string& where, RigAnimation& animation) {
    animation.drawOrder.clear();
    float previous = 0.0f;
    const int count = static_cast<int>(m_data.slots.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const Json& k = keys[i];
      const std::string kat = where + "[" + std::to_string(i) + "]";
      RigDrawOrderKey out;
      if (!KeyTime(k, kat, previous, animation, out.time)) return false;
      previous = out.time;
      const Json* offsets = nullptr;
      if (!ArrayField(k, "offsets", kat, kMaxSlots, offsets)) return false;
      // Offsets count from the set-up order, not from the previous key, so a key without offsets
      // brings the set-up order back.
      std::map<int, int> moves;  // slot -> offset, in set-up order
      if (offsets) {
        for (std::size_t j = 0; j < offsets->size(); ++j) {
          const Json& o = (*offsets)[j];
          const std::string oat = kat + ".offsets[" + std::to_string(j) + "]";
          if (!o.is_object()) return Fail(oat, "not an object");
          std::string slotName;
          if (!NameField(o, "slot", oat, slotName)) return false;
          const int slot = m_data.FindSlot(slotName);
          if (slot < 0) return Fail(oat + ".slot", "no slot \"" + slotName + "\"");
          float offset = 0.0f;
          if (!Number(o, "offset", 0, -count, count, oat, offset)) return false;
          // Number delivers a float, so fractions are caught here before the cast would cut them
          // off.
          if (offset != std::floor(offset)) return Fail(oat + ".offset", "not a whole number");
          if (!moves.emplace(slot, static_cast<int>(offset)).second)
            return Fail(oat + ".slot", "moved twice");
        }
      }
      // Moved slots take their places; the others keep their set-up order in the places left.
      std::vector<int> order(static_cast<std::size_t>(count), -1);
      std::vector<int> unchanged;
      // With slots a, b, c, d and an offset of 2 for a, a takes place 2 and b, c, d fill places 0,
      // 1 and 3: the order becomes b, c, a, d.
      for (int slot = 0; slot < count; ++slot) {
        const auto move = moves.find(slot);
        if (move == moves.end()) {
          unchanged.push_back(slot);
          continue;
        }
        const int place = slot + move->second;
        // The range check on the offset alone is not enough: with four slots, an offset of 2 is
        // within range but would take the last slot to place 5.
        if (place < 0 || place >= count || order[static_cast<std::size_t>(place)] >= 0)
          return Fail(kat + ".offsets", "slot \"" + m_data.slots[static_cast<std::size_t>(slot)].name +
                                            "\" moves outside the order or onto another moved slot");
        order[static_cast<std::size_t>(place)] = slot;
      }
      // The free places are exactly as many as the unmoved slots, because each moved slot took one
      // place of its own, so `next` cannot run past the end. The result names each slot once.
      auto next = unchanged.begin();
      for (int& place : order)
        if (place < 0) place = *next++;
      out.order = std::move(order);
      animation.drawOrder.push_back(std::move(out));
    }
    return true;
  }

  bool ReadEvents(const Json& keys, const std::string& where, RigAnimation& animation) {
    // Events do not add to those of a base; they take their place.
    animation.events.clear();
    float previous = 0.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::string kat = where + "[" + std::to_string(i) + "]";
      RigEventKey out;
      if (!KeyTime(keys[i], kat, previous, animation, out.time) || !NameField(keys[i], "name", kat, out.name))
        return false;
      previous = out.time;
      animation.events.push_back(std::move(out));
    }
    return true;
  }

  template <class T, class Same>
  static void Replace(std::vector<T>& timelines, T timeline, Same same) {
    // Overwriting the match keeps a single timeline per target and property. With two of them
    // RigPose::Apply would let the later one win, as each writes the value anew from the set-up.
    const auto it = std::find_if(timelines.begin(), timelines.end(), same);
    if (it != timelines.end())
      *it = std::move(timeline);
    else
      timelines.push_back(std::move(timeline));
  }

  RigData m_data;
  // Empty until the first failure.
  std::string m_error;
  const Json* m_animationsJson = nullptr;
  // Finished animations by name, from which later ones copy their base.
  std::map<std::string, RigAnimation> m_resolved;
  // Names leave this set only on success; after a failure the whole reading ends, so leftovers do
  // no harm.
  std::set<std::string> m_resolving;
  std::size_t m_totalKeys = 0;
};

}  // namespace

// A fresh Reader for each call, so nothing carries over from one figure to the next.
RigReadResult ReadRig(std::string_view json, std::string name) { return Reader(std::move(name)).Read(json); }

}  // namespace eng
