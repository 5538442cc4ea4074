/*
 * Parses a .NET binary object stream into a graph of objects keyed by id. Run reads the header,
 * then takes top-level records until the end record; ReadObject and ValueRecord call each other
 * for objects nested in members and arrays. Class member names and values and one-dimensional
 * int32 arrays are kept, while other objects are read past and registered as placeholders. All
 * steps share one read position and one error string: the first failure stops the parse and
 * empties the graph.
 */
#include "player/nrbf_reader.hpp"

#include <limits>

namespace nrbf {
namespace {

// These are the type bytes as they stand in the stream, so the numbers are fixed.
// ArraySingleString is the highest, which Run uses to tell a misplaced record from an unknown one.
enum Record : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

// Says how a member or array element is stored: PrimitiveType means raw bytes with no record in
// front, and the others arrive as records. PrimitiveArrayType is the highest and bounds the range
// checks.
enum BinaryType : std::uint8_t {
  PrimitiveType = 0,
  StringType = 1,
  ObjectType = 2,
  SystemClassType = 3,
  ClassType = 4,
  ObjectArrayType = 5,
  StringArrayType = 6,
  PrimitiveArrayType = 7,
};

// The types without a fixed width here: PrimitiveValue reads a character as UTF-8 and the other
// two as length-prefixed text.
constexpr std::uint8_t kString = 18;
constexpr std::uint8_t kDecimal = 5;
constexpr std::uint8_t kChar = 3;
// Inline objects nest through member values and array elements; real saves nest two deep.
constexpr int kMaxDepth = 32;

// Byte width of a fixed-size primitive, 0 for the variable-size ones, -1 for unknown numbers.
int FixedSize(std::uint8_t type) {
  switch (type) {
    case 1:   // boolean
    case 2:   // byte
    case 10:  // signed byte
      return 1;
    case 7:   // int16
    case 14:  // uint16
      return 2;
    case 8:   // int32
    case 11:  // single
    case 15:  // uint32
      return 4;
    case 6:   // double
    case 9:   // int64
    case 12:  // time span
    case 13:  // date time
    case 16:  // uint64
      return 8;
    case kChar:
    case kDecimal:
    case kString:
      return 0;
    default:
      return -1;
  }
}

struct MemberInfo {
  std::uint8_t binaryType = ObjectType;
  std::uint8_t primitive = 0;  // for PrimitiveType members
};

// Kept for each class id so that a later ClassWithId record can reuse it. `shared` also goes into
// every ClassObject, which saves copying the member names.
struct Layout {
  std::shared_ptr<const ClassLayout> shared;
  std::vector<MemberInfo> members;  // empty when the record carried no type information
  bool typed = false;
};

// What one record in a value position turned out to be.
struct Element {
  Value value;
  std::int64_t nullRun = 0;  // > 0 for a run of nulls inside an array
};

// Good for a single Run, which moves the collected objects out. Reading methods return false once
// m_error is set, and callers pass that up.
class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

  ReadResult Run() {
    ReadResult result;
    if (!ReadHeader(result.graph.rootId)) return Finish(result);
    while (m_error.empty()) {
      std::uint8_t type = 0;
      if (!U8(type)) break;
      if (type == MessageEnd) {
        // The root is looked for only at the end, since its record may come after others. Bytes
        // behind the end record are not read.
        if (!m_objects.count(result.graph.rootId)) Fail("the root object is missing");
        break;
      }
      if (type == BinaryLibrary) {
        SkipLibrary();
        continue;
      }
      std::int32_t id = 0;
      if (!IsObjectRecord(type)) {
        Fail(type <= ArraySingleString
                 ? "record type " + std::to_string(type) + " cannot stand at the top level"
                 : "unknown record type " + std::to_string(type));
        break;
      }
      // The result can be ignored because a failure sets m_error, which ends the loop.
      ReadObject(type, 0, id);
    }
    result.graph.objects = std::move(m_objects);
    return Finish(result);
  }

 private:
  ReadResult Finish(ReadResult& result) {
    result.error = m_error;
    // A failed parse hands out no partial graph.
    if (!result.Ok()) result.graph = Graph{};
    return std::move(result);
  }

  // Only the first message is kept, as later ones would be consequences of it. The position is
  // where reading had got to, which can be just past the bad value.
  bool Fail(std::string message) {
    if (m_error.empty()) m_error = "at byte " + std::to_string(m_pos) + ": " + std::move(message);
    return false;
  }
  std::size_t Left() const { return m_bytes.size() - m_pos; }
  // m_pos never passes the end, so Left() cannot wrap, and comparing against it avoids overflow in
  // m_pos + count.
  bool Need(std::size_t count) { return count <= Left() || Fail("the file ends too early"); }

  bool U8(std::uint8_t& out) {
    if (!Need(1)) return false;
    out = m_bytes[m_pos++];
    return true;
  }
  bool I32(std::int32_t& out) {
    if (!Need(4)) return false;
    std::uint32_t value = 0;
    // Lowest byte first, whatever the host's byte order: 2C 01 00 00 gives 0x2C + 0x100 = 300.
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(m_bytes[m_pos + i]) << (8 * i);
    m_pos += 4;
    out = static_cast<std::int32_t>(value);
    return true;
  }
  // For lengths and counts: zero passes, negative values fail before they can be cast to a huge
  // size.
  bool Count(std::int32_t& out, const char* what) {
    if (!I32(out)) return false;
    return out >= 0 || Fail(std::string("negative ") + what);
  }
  bool Skip(std::size_t count) {
    if (!Need(count)) return false;
    m_pos += count;
    return true;
  }

  // A length in 7-bit groups (at most five bytes), then that many bytes.
  bool String(std::string* out) {
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
      // Shifts 0, 7, 14, 21 and 28 are the five permitted bytes.
      if (shift > 28) return Fail("a string length runs past five bytes");
      std::uint8_t byte = 0;
      if (!U8(byte)) return false;
      // The low seven bits carry data and the top bit announces another byte: AC 02 gives 0x2C +
      // (2 << 7) = 300.
      length |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) break;
    }
    // Five groups can hold 35 bits, more than a 32-bit length allows, hence the 64-bit sum and
    // this check.
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      return Fail("a string length is out of range");
    }
    if (!Need(static_cast<std::size_t>(length))) return false;
    if (out)
      out->assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), static_cast<std::size_t>(length));
    m_pos += static_cast<std::size_t>(length);
    return true;
  }

  bool PrimitiveTypeByte(std::uint8_t& out) {
    if (!U8(out)) return false;
    return FixedSize(out) >= 0 || Fail("unknown primitive type " + std::to_string(out));
  }

  // One raw primitive value of `type`; integers are kept, the rest only skipped.
  bool PrimitiveValue(std::uint8_t type, Primitive& out) {
    out = Primitive{type, 0};
    const int size = FixedSize(type);
    if (size < 0) return Fail("unknown primitive type " + std::to_string(type));
    if (type == kDecimal || type == kString) return String(nullptr);
    if (type == kChar) {
      std::uint8_t lead = 0;
      if (!U8(lead)) return false;
      // The lead byte tells how many bytes follow: 0xC3 >> 5 is 6, so one more. A continuation
      // byte such as 0x80 fits no pattern and is refused.
      const int extra = lead < 0x80           ? 0
                        : (lead >> 5) == 0x6  ? 1
                        : (lead >> 4) == 0xe  ? 2
                        : (lead >> 3) == 0x1e ? 3
                                              : -1;
      if (extra < 0) return Fail("a character is not UTF-8");
      return Skip(static_cast<std::size_t>(extra));
    }
    if (!Need(static_cast<std::size_t>(size))) return false;
    std::uint64_t bits = 0;
    for (int i = 0; i < size; ++i) bits |= static_cast<std::uint64_t>(m_bytes[m_pos + i]) << (8 * i);
    m_pos += static_cast<std::size_t>(size);
    switch (type) {
      case 8:  // int32
        // Narrowing to the exact width first restores the sign: FF FF FF FF becomes -1, not
        // 4294967295.
        out.integer = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        break;
      case 7:  // int16
        out.integer = static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
        break;
      case 10:  // signed byte
        out.integer = static_cast<std::int8_t>(static_cast<std::uint8_t>(bits));
        break;
      case 9:  // int64
        out.integer = static_cast<std::int64_t>(bits);
        break;
      default:
        out.integer = static_cast<std::int64_t>(bits & 0x7fffffffffffffffULL);
        break;
    }
    return true;
  }

  bool ReadHeader(std::int32_t& rootId) {
    std::uint8_t type = 0;
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!U8(type)) return false;
    if (type != SerializedStreamHeader) return Fail("not a serialized object stream");
    // The root id is kept for the final check in Run; the header id is read only to move past it.
    if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    return (major == 1 && minor == 0) || Fail("unsupported stream version");
  }

  // Returns nothing, so a caller must look at m_error to see whether it failed.
  void SkipLibrary() {
    std::int32_t id = 0;
    if (I32(id)) String(nullptr);
  }

  static bool IsObjectRecord(std::uint8_t type) {
    switch (type) {
      case ClassWithId:
      case SystemClassWithMembers:
      case ClassWithMembers:
      case SystemClassWithMembersAndTypes:
      case ClassWithMembersAndTypes:
      case BinaryObjectString:
      case BinaryArray:
      case ArraySinglePrimitive:
      case ArraySingleObject:
      case ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  // An existing entry is never replaced. Containers register after their contents, so inline
  // objects enter the map before the object that holds them.
  bool Register(std::int32_t id, Object object) {
    if (!m_objects.emplace(id, std::move(object)).second) {
      return Fail("object id " + std::to_string(id) + " appears twice");
    }
    return true;
  }

  // Class name, member count and member names.
  bool ClassInfo(std::int32_t& id, ClassLayout& layout) {
    std::int32_t count = 0;
    if (!I32(id) || !String(&layout.name) || !Count(count, "member count")) return false;
    // Every member name takes at least its one length byte.
    if (static_cast<std::size_t>(count) > Left()) return Fail("the member count exceeds the file");
    layout.memberNames.resize(static_cast<std::size_t>(count));
    for (std::string& name : layout.memberNames)
      if (!String(&name)) return false;
    return true;
  }

  // The extra information a binary type carries (a primitive type, a class name, a library id).
  bool TypeExtra(MemberInfo& info) {
    switch (info.binaryType) {
      case PrimitiveType:
      case PrimitiveArrayType:
        return PrimitiveTypeByte(info.primitive);
      case SystemClassType:
        return String(nullptr);
      // A class name followed by the id of its library; both are read only to stay in step.
      case ClassType: {
        std::int32_t library = 0;
        return String(nullptr) && I32(library);
      }
      default:
        return true;
    }
  }

  bool MemberTypes(Layout& layout) {
    layout.typed = true;
    layout.members.resize(layout.shared->memberNames.size());
    for (MemberInfo& info : layout.members) {
      if (!U8(info.binaryType)) return false;
      if (info.binaryType > PrimitiveArrayType)
        return Fail("unknown member type " + std::to_string(info.binaryType));
    }
    // The stream holds all the type bytes first and then the extras in the same order, so one loop
    // cannot read both.
    for (MemberInfo& info : layout.members)
      if (!TypeExtra(info)) return false;
    return true;
  }

  bool ClassRecord(std::uint8_t type, int depth, std::int32_t& id) {
    const Layout* layout = nullptr;
    if (type == ClassWithId) {
      std::int32_t metadataId = 0;
      if (!I32(id) || !I32(metadataId)) return false;
      // The metadata id is the object id of an earlier record that carried the full class
      // description.
      const auto it = m_layouts.find(metadataId);
      if (it == m_layouts.end())
        return Fail("a class refers to unknown metadata " + std::to_string(metadataId));
      layout = &it->second;
    } else {
      Layout read;
      auto info = std::make_shared<ClassLayout>();
      if (!ClassInfo(id, *info)) return false;
      read.shared = info;
      if (type == SystemClassWithMembersAndTypes || type == ClassWithMembersAndTypes) {
        if (!MemberTypes(read)) return false;
      }
      if (type == ClassWithMembers || type == ClassWithMembersAndTypes) {
        std::int32_t library = 0;
        if (!I32(library)) return false;
      }
      // Stored before the values are read, so that an object nested in them can already refer to
      // this class. Pointers into a std::map survive the insertions that nested records make,
      // which keeps `layout` valid below.
      const auto [it, added] = m_layouts.emplace(id, std::move(read));
      if (!added) return Fail("class metadata " + std::to_string(id) + " appears twice");
      layout = &it->second;
    }

    ClassObject object;
    object.layout = layout->shared;
    object.values.reserve(layout->shared->memberNames.size());
    for (std::size_t i = 0; i < layout->shared->memberNames.size(); ++i) {
      // Without type information, each member must come as a full record, primitives included.
      if (layout->typed && layout->members[i].binaryType == PrimitiveType) {
        Primitive value;
        if (!PrimitiveValue(layout->members[i].primitive, value)) return false;
        object.values.emplace_back(value);
        continue;
      }
      Element element;
      // Null runs are refused here, since each member name must get exactly one value.
      if (!ValueRecord(depth, false, element)) return false;
      object.values.push_back(element.value);
    }
    return Register(id, std::move(object));
  }

  // Elements of an array of records; null runs stand for many elements in a few bytes, so
  // `count` is never used to size anything.
  bool RecordElements(std::int64_t count, int depth) {
    // The values are dropped, but objects found inline stay registered. For 5 elements, one
    // reference and a run of 4 nulls end at 0, while a run of 5 in that place would overrun.
    while (count > 0) {
      Element element;
      if (!ValueRecord(depth, true, element)) return false;
      const std::int64_t step = element.nullRun > 0 ? element.nullRun : 1;
      if (step > count) return Fail("a run of nulls overruns its array");
      count -= step;
    }
    return true;
  }

  // `count` raw primitives; 32-bit integers are kept when `out` is given.
  bool PrimitiveElements(std::uint8_t type, std::int64_t count, Int32Array* out) {
    const int size = FixedSize(type);
    if (size < 0) return Fail("unknown primitive type " + std::to_string(type));
    const std::int64_t minimum = size > 0 ? size : 1;
    // Each element takes at least `minimum` bytes, so 100 bytes left allow at most 25 int32
    // values. Dividing avoids overflow, and checking first keeps the reserve below within the
    // file's size.
    if (count > static_cast<std::int64_t>(Left()) / minimum) return Fail("the array length exceeds the file");
    if (out) out->values.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
      Primitive value;
      if (!PrimitiveValue(type, value)) return false;
      if (out) out->values.push_back(static_cast<std::int32_t>(value.integer));
    }
    return true;
  }

  bool GeneralArray(int depth, std::int32_t& id) {
    std::uint8_t kind = 0;
    std::int32_t rank = 0;
    if (!I32(id) || !U8(kind) || !Count(rank, "array rank")) return false;
    if (kind > 5) return Fail("unknown array kind " + std::to_string(kind));
    // Each dimension has a four-byte length, so the rank cannot exceed a quarter of the bytes
    // left.
    if (rank == 0 || static_cast<std::size_t>(rank) > Left() / 4)
      return Fail("the array rank is out of range");
    std::int64_t total = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      std::int32_t length = 0;
      if (!Count(length, "array length")) return false;
      // Both factors stay below 2^31, so the product fits 64 bits before it is checked.
      total *= length;
      if (total > std::numeric_limits<std::int32_t>::max()) return Fail("the array is too large");
    }
    // Kinds 3 to 5 carry a lower bound per dimension, four bytes each, which is skipped.
    const bool hasOffsets = kind >= 3;
    if (hasOffsets && !Skip(static_cast<std::size_t>(rank) * 4)) return false;
    MemberInfo element;
    if (!U8(element.binaryType)) return false;
    if (element.binaryType > PrimitiveArrayType)
      return Fail("unknown element type " + std::to_string(element.binaryType));
    if (!TypeExtra(element)) return false;
    if (element.binaryType == PrimitiveType) {
      // Only one-dimensional int32 arrays keep their values; the rest get a placeholder, so their
      // ids still count as known.
      const bool ints = element.primitive == kInt32 && rank == 1;
      Int32Array array;
      if (!PrimitiveElements(element.primitive, total, ints ? &array : nullptr)) return false;
      return ints ? Register(id, std::move(array)) : Register(id, OtherObject{});
    }
    if (!RecordElements(total, depth)) return false;
    return Register(id, OtherObject{});
  }

  bool ReadObject(std::uint8_t type, int depth, std::int32_t& id) {
    // Bounds the recursion through ValueRecord, so deeply nested input ends in an error instead of
    // exhausting the stack.
    if (depth > kMaxDepth) return Fail("objects are nested too deeply");
    switch (type) {
      case BinaryObjectString:
        return I32(id) && String(nullptr) && Register(id, OtherObject{});
      case ArraySinglePrimitive: {
        std::int32_t length = 0;
        std::uint8_t primitive = 0;
        if (!I32(id) || !Count(length, "array length") || !PrimitiveTypeByte(primitive)) return false;
        if (primitive == kInt32) {
          Int32Array array;
          return PrimitiveElements(primitive, length, &array) && Register(id, std::move(array));
        }
        return PrimitiveElements(primitive, length, nullptr) && Register(id, OtherObject{});
      }
      case ArraySingleObject:
      case ArraySingleString: {
        std::int32_t length = 0;
        return I32(id) && Count(length, "array length") && RecordElements(length, depth + 1) &&
               Register(id, OtherObject{});
      }
      case BinaryArray:
        return GeneralArray(depth + 1, id);
      // Only class records get here, because both callers check IsObjectRecord first.
      default:
        return ClassRecord(type, depth + 1, id);
    }
  }

  // One record where a value stands: a member of a class without a primitive type, or an array
  // element. Libraries may precede the value; inline objects are registered and referenced.
  bool ValueRecord(int depth, bool inArray, Element& out) {
    for (;;) {
      std::uint8_t type = 0;
      if (!U8(type)) return false;
      switch (type) {
        case BinaryLibrary:
          SkipLibrary();
          if (!m_error.empty()) return false;
          // Continues the outer loop, so the value behind the library record is read next.
          continue;
        case MemberPrimitiveTyped: {
          std::uint8_t primitive = 0;
          Primitive value;
          if (!PrimitiveTypeByte(primitive) || !PrimitiveValue(primitive, value)) return false;
          out.value = value;
          return true;
        }
        case MemberReference: {
          std::int32_t id = 0;
          if (!I32(id)) return false;
          // The id is not looked up yet, as it may name an object further on in the stream.
          out.value = Reference{id};
          return true;
        }
        case ObjectNull:
          out.value = Null{};
          return true;
        case ObjectNullMultiple256:
        case ObjectNullMultiple: {
          if (!inArray) return Fail("a run of nulls outside an array");
          std::int32_t count = 0;
          if (type == ObjectNullMultiple256) {
            std::uint8_t small = 0;
            if (!U8(small)) return false;
            count = small;
          } else if (!Count(count, "null count")) {
            return false;
          }
          // A count of 0 would look like nullRun's default, and RecordElements would take it for
          // one element.
          if (count == 0) return Fail("an empty run of nulls");
          out.value = Null{};
          out.nullRun = count;
          return true;
        }
        default: {
          if (!IsObjectRecord(type)) return Fail("unknown record type " + std::to_string(type));
          std::int32_t id = 0;
          if (!ReadObject(type, depth, id)) return false;
          // An inline object looks the same to the holder as a reference to one stored elsewhere.
          out.value = Reference{id};
          return true;
        }
      }
    }
  }

  // Borrowed from the caller and needed only while parsing, since names and integers are copied
  // out.
  std::span<const std::uint8_t> m_bytes;
  std::size_t m_pos = 0;
  std::string m_error;
  std::map<std::int32_t, Object> m_objects;
  // Keyed by the id of the object whose record described the class.
  std::map<std::int32_t, Layout> m_layouts;
};

}  // namespace

// Each call gets a fresh parser, so no state carries over from one stream to the next.
ReadResult Read(std::span<const std::uint8_t> bytes) { return Parser(bytes).Run(); }

}  // namespace nrbf
