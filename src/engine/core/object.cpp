/*
 * Hands out ids from a table of slots and turns them back into pointers. Slots are reused, and the
 * generation in each id tells a former occupant from the present one. The table has no lock, so
 * calls from several threads must not overlap.
 */
#include "engine/core/object.hpp"

namespace eng {
namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

std::uint64_t Pack(std::uint32_t index, std::uint32_t generation) {
  // The index is stored plus one so that the low half is never zero: slot 0 in generation 1 gives
  // 0x0000000100000001.
  return (static_cast<std::uint64_t>(generation) << 32) | (static_cast<std::uint64_t>(index) + 1);
}

std::uint32_t IndexOf(std::uint64_t id) { return static_cast<std::uint32_t>((id & 0xffffffffu) - 1); }

// Zero is the null handle's generation, never a live one.
void NextGeneration(Slot& slot) {
  if (++slot.generation == 0) slot.generation = 1;
}
}  // namespace

Object::Object() {
  Registry& r = TheRegistry();
  std::uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  r.slots[index].object = this;
  m_id = Pack(index, r.slots[index].generation);
}

Object::~Object() {
  Registry& r = TheRegistry();
  const std::uint32_t index = IndexOf(m_id);
  Slot& slot = r.slots[index];
  slot.object = nullptr;
  // Advancing the generation before the slot is reused keeps old ids dead: after
  // 0x0000000100000001, the next object in slot 0 gets 0x0000000200000001.
  NextGeneration(slot);
  r.freeSlots.push_back(index);
}

void Object::StartNewLife() {
  const std::uint32_t index = IndexOf(m_id);
  Slot& slot = TheRegistry().slots[index];
  NextGeneration(slot);
  m_id = Pack(index, slot.generation);
}

Object* Object::Resolve(std::uint64_t id) {
  const Registry& r = TheRegistry();
  const std::uint64_t low = id & 0xffffffffu;
  if (low == 0 || low > r.slots.size()) return nullptr;
  const Slot& slot = r.slots[static_cast<std::size_t>(low - 1)];
  return slot.generation == static_cast<std::uint32_t>(id >> 32) ? slot.object : nullptr;
}

}  // namespace eng
