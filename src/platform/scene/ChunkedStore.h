#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// A growable array whose elements never move: it grows by whole chunks, so references taken before
// an append stay valid (callbacks add tweens while a tween is in use), and indexing is a shift and a mask.
template <typename T, unsigned ChunkBits = 8>
class ChunkedStore {
public:
    static constexpr uint32_t kChunkSize = 1u << ChunkBits;

    uint32_t Size() const { return size_; }
    T& operator[](uint32_t index) { return chunks_[index >> ChunkBits][index & (kChunkSize - 1)]; }
    const T& operator[](uint32_t index) const {
        return chunks_[index >> ChunkBits][index & (kChunkSize - 1)];
    }

    // A default-constructed element at the end.
    uint32_t Append() {
        if (size_ == chunks_.size() * kChunkSize)
            chunks_.push_back(std::make_unique<T[]>(kChunkSize));
        return size_++;
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    uint32_t size_ = 0;
};

}  // namespace platform
