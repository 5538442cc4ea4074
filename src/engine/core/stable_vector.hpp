#pragma once
// A growable array whose elements never move: storage comes in fixed chunks, so a reference
// stays valid while more elements are added (systems that run callbacks mid-iteration need
// that), and neighbours stay close in memory (a std::deque of large records gives each record
// its own allocation). Elements are default-constructed a chunk at a time and never removed;
// callers recycle slots themselves.
#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

template <class T, std::size_t kChunk = 256>
class StableVector {
 public:
  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  T& operator[](std::size_t i) { return m_chunks[i / kChunk][i % kChunk]; }
  const T& operator[](std::size_t i) const { return m_chunks[i / kChunk][i % kChunk]; }
  // The next element, default-constructed (or as left by an earlier chunk allocation).
  T& emplace_back() {
    if (m_size % kChunk == 0) m_chunks.push_back(std::make_unique<T[]>(kChunk));
    return (*this)[m_size++];
  }

 private:
  std::vector<std::unique_ptr<T[]>> m_chunks;
  std::size_t m_size = 0;
};

}  // namespace eng
