// The host operations the simulated host implements: every entry its catalogue names. Each one
// is plain code reached through a suite table, so it finds the active host through
// SimHost::Active() (see HostCall).
//
// They keep a namespace of their own within the engine's: each is named as its entry is, and
// each suite's index as the suite's table type is (AccessSuite), which in the engine's namespace
// would hide the host interface's types of the same names.
#pragma once

#include "host/abi_types.h"

namespace simhost::ops {

// Indices into kGrantedSuites of the suites that hold these operations.
int AccessSuite();
int PluginsSuite();
int NotifierSuite();
int ContextSuite();
int UserSuite();
int UnicodeStringSuite();
int MenuSuite();
int ArtSuite();
int DocumentViewSuite();
int MatchingArtSuite();
int MdMemorySuite();
int GroupSuite();
int RealMathSuite();
int UrlSuite();

Result SuiteAcquire(const char* name, int32_t version, const void** table);
Result SuiteRelease(const char* name, int32_t version);

Result AccessAcquirePlugin(Handle plugin, Handle* access);
Result AccessReleasePlugin(Handle access);
Result PluginsSetName(Handle plugin, const char* name);
Result NotifierAdd(Handle plugin, const char* name, const char* kind, Handle* notifier);
Result ContextPushApp(Handle plugin, Handle* context);
Result ContextPopApp(Handle context);
Result UserShowMessage(const HostTextHandle* text);
Result TextCreateFromBytes(HostTextHandle* text, const char* bytes, uint64_t count,
                           uint32_t encoding);
Result TextDestroy(HostTextHandle* text);
Result TextAppend(HostTextHandle* target, const HostTextHandle* source);
uint8_t UrlCheckAvailable(void);
Result UrlOpenPage(const char* url);

Result MenuAddItem(Handle plugin, const char* key, const MenuItemSpec* spec, int32_t options,
                   Handle* item);
Result MenuGetUpdateFlags(uint32_t* inDocument, uint32_t* selected, uint32_t* other);
Result MenuEnableItem(Handle item);
Result MenuDisableItem(Handle item);
Result MenuAddSubmenuGroup(const char* name, int32_t options, Handle parentItem, Handle* group);
Result MenuGetGroupName(Handle group, const char** name);
Result MenuCountGroups(int32_t* count);
Result MenuGetNthGroup(int32_t index, Handle* group);

Result ArtGetType(Handle art, int16_t* type);
Result ArtGetAttributes(Handle art, uint32_t mask, uint32_t* value);
Result ArtGetFirstChild(Handle art, Handle* child);
Result ArtGetNextSibling(Handle art, Handle* sibling);
Result ArtGetBounds(Handle art, RealRect* bounds);
Result ArtGetTransformedBounds(Handle art, const void* matrix, int32_t flags, RealRect* bounds);
Result MatchingFindArt(const ArtMatchSpec* specs, int16_t specCount, ArtList* list, int32_t* count);
Result MatchingFindArtInArt(Handle art, const ArtMatchSpec* specs, int16_t specCount, ArtList* list,
                            int32_t* count);
Result MemoryReleaseHandle(void* handle);
Result GroupGetClipped(Handle group, int32_t* clipped);
Result MathUniteRects(const RealRect* a, const RealRect* b, RealRect* out);

Result ViewGetBounds(Handle view, RealRect* bounds);
Result ViewSetCenter(Handle view, const RealPoint* center);
Result ViewGetZoom(Handle view, double* zoom);
Result ViewSetZoom(Handle view, double zoom);
Result ViewMapRectToView(Handle view, const RealRect* artwork, IntRect* out);
Result ViewMapRectToArtwork(Handle view, const IntRect* rect, RealRect* out);
Result ViewMapRectToViewAlt(Handle view, const RealRect* artwork, IntRect* out);
Result ViewMapRectToArtworkAlt(Handle view, const IntRect* rect, RealRect* out);

} // namespace simhost::ops
