// The live file: each flush is one write at the end of the body.
#include "simhost/report/live_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace simhost {

bool LiveFile::Open(const std::string& path) {
    path_ = path;
    file_.open(path, std::ios::binary | std::ios::trunc);
    return file_.is_open();
}

void LiveFile::Flush(std::string_view end) {
    const uint64_t start = bodyEnd_;
    const uint64_t body = pending_.size();
    pending_.Append(end);
    if (start + pending_.size() < fileEnd_)
        pending_.Append(fileEnd_ - start - pending_.size(), ' ');
    file_.seekp(static_cast<std::streamoff>(start));
    file_.write(pending_.view().data(), static_cast<std::streamsize>(pending_.size()));
    file_.flush();
    bodyEnd_ = start + body;
    fileEnd_ = start + pending_.size();
    pending_.clear();
}

void LiveFile::WriteOut() {
    file_.seekp(static_cast<std::streamoff>(bodyEnd_));
    file_.write(pending_.view().data(), static_cast<std::streamsize>(pending_.size()));
    bodyEnd_ += pending_.size();
    fileEnd_ = std::max(fileEnd_, bodyEnd_);
    pending_.clear();
}

bool LiveFile::Close(std::string_view end) {
    const uint64_t length = bodyEnd_ + pending_.size() + end.size();
    Flush(end);
    file_.close();
    if (file_.fail())
        return false;
    if (length == fileEnd_)
        return true;
    // A shorter end than the one before: the spaces after the document go.
    std::error_code error;
    std::filesystem::resize_file(path_, length, error);
    return !error;
}

} // namespace simhost
