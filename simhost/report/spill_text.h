// Text put aside until it is wanted: a list as long as the selection (the fit's objects) waits in
// a temporary file that the system removes, so that it is never held in memory whole. When no
// temporary file can be made, it waits in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include "simhost/json/text_buffer.h"

namespace simhost {

class SpillText {
public:
    SpillText();
    ~SpillText();
    SpillText(const SpillText&) = delete;
    SpillText& operator=(const SpillText&) = delete;

    // Where the text is appended; ItemDone after each item lets it go to the file.
    TextBuffer& text() { return text_; }
    void ItemDone();
    // Everything put aside so far is forgotten.
    void Clear();
    bool empty() const { return spilled_ == 0 && text_.empty(); }
    // Appends everything put aside to out, calling spill after each block; it stays put aside.
    void CopyTo(TextBuffer& out, const std::function<void()>& spill);

private:
    std::FILE* file_ = nullptr; // null: no temporary file, everything in text_
    uint64_t spilled_ = 0;      // bytes of the text in the file
    TextBuffer text_;
};

} // namespace simhost
