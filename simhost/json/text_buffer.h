// Text built up a piece at a time, in one block that grows as needed. The session trace appends
// a dozen short pieces for each of hundreds of thousands of host calls; each piece here is a
// check and a copy made in place, where std::string's append is a call into the library.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace simhost {

// How much text is gathered before it goes to a file: a write of this size costs little more
// than a write of a line.
inline constexpr size_t kWriteBlockBytes = size_t{64} * 1024;

class TextBuffer {
public:
    void Append(std::string_view text) {
        if (text.empty())
            return;
        std::memcpy(Room(text.size()), text.data(), text.size());
        size_ += text.size();
    }
    void Append(char c) {
        *Room(1) = c;
        ++size_;
    }
    void Append(size_t count, char c) {
        if (count == 0)
            return;
        std::memset(Room(count), c, count);
        size_ += count;
    }
    // Where the next count bytes go; Wrote(n) then counts the n of them written.
    char* Room(size_t count) {
        if (capacity_ - size_ < count)
            Grow(count);
        return data_.get() + size_;
    }
    void Wrote(size_t count) { size_ += count; }

    std::string_view view() const { return {data_.get(), size_}; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }

private:
    void Grow(size_t count);

    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

} // namespace simhost
