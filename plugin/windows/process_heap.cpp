// The C heap of the module, kept on the process heap so that the module needs no runtime DLL.
// HeapAlloc aligns to 16 bytes on x86-64, which covers every fundamental type.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstddef>

extern "C" {

void* malloc(size_t size) {
    // A zero-byte request must still yield a pointer that free() accepts.
    return HeapAlloc(GetProcessHeap(), 0, size == 0 ? 1 : size);
}

void free(void* block) {
    if (block == nullptr) {
        return;
    }
    HeapFree(GetProcessHeap(), 0, block);
}

void* calloc(size_t count, size_t size) {
    if (size != 0 && count > static_cast<size_t>(-1) / size) {
        return nullptr;
    }
    const size_t total = count * size;
    return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, total == 0 ? 1 : total);
}

void* realloc(void* block, size_t size) {
    if (block == nullptr) {
        return malloc(size);
    }
    if (size == 0) {
        free(block);
        return nullptr;
    }
    // On failure HeapReAlloc leaves the block untouched, as realloc must.
    return HeapReAlloc(GetProcessHeap(), 0, block, size);
}

} // extern "C"
