// The thread hooks that GCC's win32 thread support expects from the C runtime: whether threads
// are in use, and a destructor per TLS slot to run when a thread leaves the module.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "plugin/windows/thread_key_destructors.h"

namespace snugview_runtime {
namespace {

struct ThreadKeyDestructor {
    DWORD key;
    void (*destructor)(void*);
};

// The runtime creates one or two slots; a fixed table keeps this free of allocation.
constexpr size_t kMaxThreadKeys = 8;
ThreadKeyDestructor threadKeys[kMaxThreadKeys];
size_t threadKeyCount = 0;

} // namespace

void RunThreadKeyDestructors() {
    for (size_t i = 0; i < threadKeyCount; ++i) {
        void* value = TlsGetValue(threadKeys[i].key);
        if (value == nullptr) {
            continue;
        }
        TlsSetValue(threadKeys[i].key, nullptr);
        threadKeys[i].destructor(value);
    }
}

} // namespace snugview_runtime

extern "C" {

// The host may call from any thread, so the runtime must guard its shared data.
int _CRT_MT = 1;

int __mingwthr_key_dtor(DWORD key, void (*destructor)(void*)) {
    using namespace snugview_runtime;
    if (destructor == nullptr) {
        return 0;
    }
    if (threadKeyCount == kMaxThreadKeys) {
        return -1;
    }
    threadKeys[threadKeyCount++] = ThreadKeyDestructor{key, destructor};
    return 0;
}

} // extern "C"
