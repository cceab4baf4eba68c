// A file that holds a whole document each time it is flushed, while the document is still being
// written: a body that only grows, then an end that each flush writes again after it. The
// session trace is written so as the session goes, and a session that ends early (a crash, an
// abort, the module ending the process) leaves a document that reads as far as it got.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "simhost/json/text_buffer.h"

namespace simhost {

class LiveFile {
public:
    // Creates or empties the file; false when it cannot be written.
    bool Open(const std::string& path);

    // Body text not yet in the file: appended to by the writer, written by the next flush.
    TextBuffer& pending() { return pending_; }

    // Writes what is pending of the body, and nothing after it: until the next flush the file
    // does not hold a whole document. For a long piece written at once, between flushes.
    void WriteOut();
    // Writes what is pending of the body and, after it, the end of the document as it stands
    // now. When the new end is shorter than the one it replaces, spaces fill what is left of
    // that, so the document reads whole.
    void Flush(std::string_view end);
    // The last flush: the file then holds exactly the document. False when anything could not
    // be written (the disk full, the file gone).
    bool Close(std::string_view end);

private:
    std::string path_;
    std::ofstream file_;
    TextBuffer pending_;
    uint64_t bodyEnd_ = 0; // bytes of the body in the file
    uint64_t fileEnd_ = 0; // bytes in the file
};

} // namespace simhost
