#pragma once
// A reader of the .NET binary serializer's stream format (MS-NRBF), enough to pull plain records
// out of the legacy save file. It turns the stream into objects by id: class instances with
// their member names and values, and arrays of 32-bit integers; everything else is checked and
// skipped. Nothing in the stream is trusted: every count is bounded by the bytes left, and any
// truncation, unknown record or inconsistency ends the read with an error text.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace nrbf {

struct Null {};
// A primitive member; integer kinds carry their value, other kinds (floats, strings, dates) are
// only recognised as "not an integer".
struct Primitive {
  std::uint8_t type = 0;  // the format's primitive type number (8 = 32-bit integer)
  std::int64_t integer = 0;
};
struct Reference {
  std::int32_t id = 0;
};
using Value = std::variant<Null, Primitive, Reference>;

inline constexpr std::uint8_t kInt32 = 8;

struct ClassLayout {
  std::string name;
  std::vector<std::string> memberNames;
};

struct ClassObject {
  std::shared_ptr<const ClassLayout> layout;  // shared by every object that reuses it
  std::vector<Value> values;                  // one per member, in member order
};

struct Int32Array {
  std::vector<std::int32_t> values;
};

// Strings, arrays of other element kinds: present, but nothing the game reads.
struct OtherObject {};

using Object = std::variant<ClassObject, Int32Array, OtherObject>;

struct Graph {
  std::int32_t rootId = 0;
  std::map<std::int32_t, Object> objects;

  const Object* Find(std::int32_t id) const {
    const auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
  }
};

struct ReadResult {
  Graph graph;
  std::string error;  // empty when the stream was read to its end record
  bool Ok() const { return error.empty(); }
};

ReadResult Read(std::span<const std::uint8_t> bytes);

}  // namespace nrbf
