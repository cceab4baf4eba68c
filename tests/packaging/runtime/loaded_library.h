// A DLL loaded for the length of a test, with its exports looked up by name.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

class LoadedLibrary {
public:
    explicit LoadedLibrary(const char* path)
        : handle_(LoadLibraryA(path)), error_(GetLastError()) {}
    ~LoadedLibrary() { Unload(); }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool IsLoaded() const { return handle_ != nullptr; }
    DWORD LoadError() const { return error_; }
    HMODULE Handle() const { return handle_; }

    // Returns whether FreeLibrary succeeded.
    bool Unload() {
        if (handle_ == nullptr) {
            return true;
        }
        const bool freed = FreeLibrary(handle_) != FALSE;
        handle_ = nullptr;
        return freed;
    }

    template <typename Function> Function Find(const char* name) const {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle_, name)));
    }

private:
    HMODULE handle_;
    DWORD error_;
};
