// The real module under the Windows loader: its DLL entry lets the load succeed, PluginMain is
// found by name and nothing else is, and it unloads and loads again.
#include <cstdint>

#include "loaded_library.h"

namespace {

using PluginMainFunction = int32_t (*)(const char*, const char*, void*);

TEST(ModuleLoad, LoadsAndFindsPluginMainAlone) {
    LoadedLibrary module(SNUGVIEW_MODULE_WINDOWS_PATH);
    ASSERT_TRUE(module.IsLoaded()) << "LoadLibrary error " << module.LoadError();
    EXPECT_NE(module.Find<PluginMainFunction>("PluginMain"), nullptr);
    for (const char* absent : {"DllMain", "DllMainCRTStartup", "CreateInstance", "malloc"}) {
        EXPECT_EQ(module.Find<void (*)()>(absent), nullptr) << absent;
    }
}

TEST(ModuleLoad, UnloadsAndLoadsAgain) {
    for (int round = 0; round < 3; ++round) {
        LoadedLibrary module(SNUGVIEW_MODULE_WINDOWS_PATH);
        ASSERT_TRUE(module.IsLoaded()) << "round " << round << ", error " << module.LoadError();
        EXPECT_NE(GetModuleHandleA(SNUGVIEW_MODULE_WINDOWS_PATH), nullptr);
        EXPECT_TRUE(module.Unload());
        EXPECT_EQ(GetModuleHandleA(SNUGVIEW_MODULE_WINDOWS_PATH), nullptr)
            << "the module stayed mapped after FreeLibrary";
    }
}

} // namespace
