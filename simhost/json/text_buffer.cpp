// Growing the buffer: at least double, so that appending n bytes costs O(n) in all.
#include "simhost/json/text_buffer.h"

#include <algorithm>

namespace simhost {

void TextBuffer::Grow(size_t count) {
    const size_t capacity = std::max({size_t{256}, capacity_ * 2, size_ + count});
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0)
        std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
}

} // namespace simhost
