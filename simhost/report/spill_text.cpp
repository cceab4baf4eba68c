// The temporary file is the C library's own: removed when it is closed or the process ends,
// however it ends.
#include "simhost/report/spill_text.h"

namespace simhost {

SpillText::SpillText() : file_(std::tmpfile()) {}

SpillText::~SpillText() {
    if (file_ != nullptr)
        std::fclose(file_);
}

void SpillText::ItemDone() {
    if (file_ == nullptr || text_.size() < kWriteBlockBytes)
        return;
    if (std::fwrite(text_.view().data(), 1, text_.size(), file_) != text_.size()) {
        // A temporary file that cannot take more: what it holds is read back, the rest stays
        // in memory.
        std::clearerr(file_);
        return;
    }
    spilled_ += text_.size();
    text_.clear();
}

void SpillText::Clear() {
    text_.clear();
    spilled_ = 0;
    if (file_ != nullptr)
        std::rewind(file_);
}

void SpillText::CopyTo(TextBuffer& out, const std::function<void()>& spill) {
    if (file_ != nullptr && spilled_ > 0) {
        std::fpos_t end;
        std::fflush(file_);
        std::fgetpos(file_, &end);
        std::rewind(file_);
        for (uint64_t left = spilled_; left > 0;) {
            const size_t block =
                left < kWriteBlockBytes ? static_cast<size_t>(left) : kWriteBlockBytes;
            const size_t read = std::fread(out.Room(block), 1, block, file_);
            out.Wrote(read);
            if (read != block)
                break;
            left -= block;
            spill();
        }
        // Further text goes after what the file holds.
        std::fsetpos(file_, &end);
    }
    out.Append(text_.view());
}

} // namespace simhost
