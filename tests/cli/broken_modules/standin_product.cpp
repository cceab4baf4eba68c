// A stand-in of the Snugview product, written apart from snugview/ on the host's declarations
// alone: it installs the two menu items (making the maker's shared submenu when no group of
// exactly its name exists), answers the update and the command, fits the view and shows the
// about message. The source is compiled once, for the product and its faulty copies
// (tests/cli/CMakeLists.txt): the product (standin_product) must pass every snugview/ check of
// the validator; each copy (broken_<fault>) carries one of these product faults, which its own
// small unit names (standin_product_fault.h) and which a snugview/ check must name:
//   averages_centres           centres the view on the average of the objects' centres
//   no_margin                  fits the union to the whole visible area, never less the margin
//   margin_threshold           takes the margin off a visible area of 20 units too
//   zoom_read_before_centring  reads the zoom before it centres the view
//   zoom_unchecked             sets the zoom by the ratios even when there is nothing to scale
//                              by (no size, or no visible area)
//   mapping_pairs_swapped      takes the union's centre through the alternative mapping pair
//                              and its size through the main one
//   clip_group_whole           measures a clipping group by the host's bounds of the whole
//                              group
//   unites_empty               unites empty measurements, and whatever a failed query left in
//                              its output
//   group_case_insensitive     takes a menu group named in another letter case for the shared
//                              submenu
//   updates_named_item         enables or disables the item an update names, not the fit item
//   about_on_two_lines         shows the about message without its empty middle line
//   page_plain_http            opens the product page over plain http
//   zoom_from_failed_read      multiplies the zoom it asked the host for even when the host
//                              failed that query
#include <cstring>
#include <limits>

#include "host/art_suites.h"
#include "host/basic_suite.h"
#include "host/framework_suites.h"
#include "host/menu_suite.h"
#include "host/view_suite.h"
#include "tests/cli/broken_modules/standin_product_fault.h"

#if defined(_WIN32)
#define STANDIN_EXPORT __declspec(dllexport)
#else
#define STANDIN_EXPORT __attribute__((visibility("default")))
#endif

namespace {

bool Has(StandinFault fault) {
    return kStandinFault == fault;
}

constexpr char kFitLabel[] = "Snugview";
constexpr char kAboutLabel[] = "Snugview..";
constexpr char kSharedGroup[] = "About Vellumtide Plugins";
// The about message and the page in the maker's own wording, unlike the product's: the shape is
// what counts (three lines; an https page on the maker's site with the product's path).
constexpr char kAboutText[] = "Snugview 25.3\n\nVellumtide Software, 2024";
constexpr char kAboutTextOnTwoLines[] = "Snugview 25.3\nVellumtide Software, 2024";
constexpr char kPage[] = "https://downloads.vellumtide.net/digital-downloads/snugview";
constexpr char kPlainHttpPage[] = "http://downloads.vellumtide.net/digital-downloads/snugview";

// Item options: 1 asks for update messages; the shared submenu's parent item and group take the
// host's own values.
constexpr int32_t kProductItemOptions = 1;
constexpr int32_t kParentItemOptions = 2;
constexpr int32_t kSubmenuGroupOptions = 8;

// Every view call addresses the active document view.
constexpr Handle kActiveView = nullptr;

const BasicSuite* gBasic = nullptr;
const ArtSuite* gArt = nullptr;
const MatchingArtSuite* gMatching = nullptr;
const MdMemorySuite* gMemory = nullptr;
const GroupSuite* gGroup = nullptr;
const RealMathSuite* gMath = nullptr;
const DocumentViewSuite* gView = nullptr;
const MenuSuite* gMenu = nullptr;
const UnicodeStringSuite* gStrings = nullptr;
const UserSuite* gUser = nullptr;
const UrlSuite* gUrl = nullptr;

struct SuiteSlot {
    const char* name;
    int32_t version;
    const void** table;
};
SuiteSlot gSlots[] = {
    {"AI Art Suite", 21, reinterpret_cast<const void**>(&gArt)},
    {"AI Matching Art Suite", 7, reinterpret_cast<const void**>(&gMatching)},
    {"AI MdMemory Suite", 3, reinterpret_cast<const void**>(&gMemory)},
    {"AI Group Suite", 5, reinterpret_cast<const void**>(&gGroup)},
    {"AI Real Math Suite", 5, reinterpret_cast<const void**>(&gMath)},
    {"AI Document View Suite", 16, reinterpret_cast<const void**>(&gView)},
    {"AI Menu Suite", 11, reinterpret_cast<const void**>(&gMenu)},
    {"AI Unicode String Suite", 9, reinterpret_cast<const void**>(&gStrings)},
    {"AI User Suite", 21, reinterpret_cast<const void**>(&gUser)},
    {"AI URL Suite", 3, reinterpret_cast<const void**>(&gUrl)},
};

// Whether every suite is held: only then is a message beyond the lifecycle handled. After an
// unload, or a reload whose acquisition failed, the module answers the others 0 untouched; a
// reload that finds them held (a host may send one with no unload before it) keeps them.
bool gSuitesHeld = false;

void ReleaseAll() {
    gSuitesHeld = false;
    for (SuiteSlot& slot : gSlots) {
        if (*slot.table == nullptr)
            continue;
        gBasic->SuiteRelease(slot.name, slot.version);
        *slot.table = nullptr;
    }
}

Result AcquireAll() {
    for (SuiteSlot& slot : gSlots) {
        if (Result result = gBasic->SuiteAcquire(slot.name, slot.version, slot.table)) {
            *slot.table = nullptr;
            ReleaseAll();
            return result;
        }
    }
    gSuitesHeld = true;
    return 0;
}

// ----- menus

Handle gFitItem = nullptr;
Handle gAboutItem = nullptr;

bool SameGroupName(const char* a, const char* b) {
    if (Has(StandinFault::GroupCaseInsensitive)) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        for (; *a != '\0' && lower(*a) == lower(*b); ++a, ++b) {
        }
        return lower(*a) == lower(*b);
    }
    return std::strcmp(a, b) == 0;
}

bool GroupExists(const char* name) {
    int32_t count = 0;
    if (gMenu->MenuCountGroups(&count) != 0)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        Handle group = nullptr;
        const char* groupName = nullptr;
        if (gMenu->MenuGetNthGroup(i, &group) != 0 ||
            gMenu->MenuGetGroupName(group, &groupName) != 0)
            return false;
        if (groupName != nullptr && SameGroupName(groupName, name))
            return true;
    }
    return false;
}

Result AddItem(Handle plugin, const char* label, const char* group, int32_t options, Handle* item) {
    HostTextHandle text = nullptr;
    if (Result result = gStrings->TextCreateFromBytes(&text, label, std::strlen(label), 0))
        return result;
    const MenuItemSpec spec{group, text};
    const Result result = gMenu->MenuAddItem(plugin, label, &spec, options, item);
    gStrings->TextDestroy(&text);
    return result;
}

void InstallMenus(Handle plugin) {
    if (!GroupExists(kSharedGroup)) {
        Handle parent = nullptr;
        if (AddItem(plugin, kSharedGroup, "About", kParentItemOptions, &parent) == 0) {
            Handle group = nullptr;
            gMenu->MenuAddSubmenuGroup(kSharedGroup, kSubmenuGroupOptions, parent, &group);
        }
    }
    AddItem(plugin, kAboutLabel, kSharedGroup, kProductItemOptions, &gAboutItem);
    AddItem(plugin, kFitLabel, "View", kProductItemOptions, &gFitItem);
}

Result Update(const MenuMessage& message) {
    uint32_t inDocument = 0;
    uint32_t selected = 0;
    uint32_t other = 0;
    const Result result = gMenu->MenuGetUpdateFlags(&inDocument, &selected, &other);
    const Handle item = Has(StandinFault::UpdatesNamedItem) ? message.menuItem : gFitItem;
    if ((inDocument & selected) != 0)
        gMenu->MenuEnableItem(item);
    else
        gMenu->MenuDisableItem(item);
    return result;
}

Result ShowAbout() {
    const char* about = Has(StandinFault::AboutOnTwoLines) ? kAboutTextOnTwoLines : kAboutText;
    HostTextHandle text = nullptr;
    if (Result result = gStrings->TextCreateFromBytes(&text, about, std::strlen(about), 0))
        return result;
    gUser->UserShowMessage(&text);
    if (gUrl->UrlCheckAvailable() != 0)
        gUrl->UrlOpenPage(Has(StandinFault::PagePlainHttp) ? kPlainHttpPage : kPage);
    gStrings->TextDestroy(&text);
    return 0;
}

// ----- measuring

// left > right: nothing measured.
constexpr RealRect kNothing{1.0, 0.0, 0.0, 0.0};

bool IsNothing(const RealRect& rect) {
    return rect.left > rect.right;
}

// What a query gave: a failed one gives nothing, whatever it wrote.
RealRect Answer(Result result, const RealRect& written) {
    if (Has(StandinFault::UnitesEmpty))
        return written;
    return result == 0 ? written : kNothing;
}

RealRect PlainBounds(Handle art) {
    RealRect bounds{};
    const Result result = gArt->ArtGetBounds(art, &bounds);
    return Answer(result, bounds);
}

RealRect OwnBounds(Handle art) {
    RealRect bounds{};
    const Result result = gArt->ArtGetTransformedBounds(art, nullptr, 0, &bounds);
    return Answer(result, bounds);
}

void Include(RealRect& total, const RealRect& part) {
    if (!Has(StandinFault::UnitesEmpty) && IsNothing(part))
        return;
    if (IsNothing(total)) {
        total = part;
        return;
    }
    gMath->MathUniteRects(&total, &part, &total);
}

int32_t ClippingPathsInside(Handle group) {
    constexpr uint32_t clip = kArtAttrClipMask;
    const ArtMatchSpec specs[3] = {{kArtTypePath, 0, clip, clip},
                                   {kArtTypeCompoundPath, 0, clip, clip},
                                   {kArtTypeTextFrame, 0, clip, clip}};
    ArtList list = nullptr;
    int32_t count = 0;
    gMatching->MatchingFindArtInArt(group, specs, 3, &list, &count);
    if (list != nullptr)
        gMemory->MemoryReleaseHandle(list);
    return count;
}

RealRect MeasureGroup(Handle group) {
    if (Has(StandinFault::ClipGroupWhole)) {
        int32_t clipping = 0;
        gGroup->GroupGetClipped(group, &clipping);
        if (clipping != 0)
            return OwnBounds(group);
    }
    if (ClippingPathsInside(group) == 0)
        return OwnBounds(group);
    int32_t clipped = 0;
    gGroup->GroupGetClipped(group, &clipped);
    Handle member = nullptr;
    gArt->ArtGetFirstChild(group, &member);
    RealRect total = kNothing;
    while (member != nullptr) {
        if (clipped != 0) {
            uint32_t attributes = 0;
            gArt->ArtGetAttributes(member, kArtAttrClipMask, &attributes);
            if (attributes == kArtAttrClipMask)
                Include(total, OwnBounds(member));
        } else {
            int16_t type = 0;
            gArt->ArtGetType(member, &type);
            Include(total, type == kArtTypeGroup ? MeasureGroup(member) : PlainBounds(member));
        }
        Handle next = nullptr;
        if (gArt->ArtGetNextSibling(member, &next) != 0)
            break;
        member = next;
    }
    return total;
}

// ----- the fit

// Whether the zoom was read: a failed query's output is no zoom to multiply.
bool SetCenterAndReadZoom(const RealPoint& center, double& zoom) {
    Result read = 0;
    if (Has(StandinFault::ZoomReadBeforeCentring)) {
        read = gView->ViewGetZoom(kActiveView, &zoom);
        gView->ViewSetCenter(kActiveView, &center);
    } else {
        gView->ViewSetCenter(kActiveView, &center);
        read = gView->ViewGetZoom(kActiveView, &zoom);
    }
    return read == 0 || Has(StandinFault::ZoomFromFailedRead);
}

// The visible area to fit to, in artwork units: less 10 view units each side when it spans more
// than 20 both ways.
RealRect FitArea() {
    RealRect visible{};
    gView->ViewGetBounds(kActiveView, &visible);
    IntRect frame{};
    gView->ViewMapRectToViewAlt(kActiveView, &visible, &frame);
    const long long width = static_cast<long long>(frame.right) - frame.left;
    const long long height = static_cast<long long>(frame.bottom) - frame.top;
    bool margin = width > 20 && height > 20;
    if (Has(StandinFault::NoMargin))
        margin = false;
    else if (Has(StandinFault::MarginThreshold))
        margin = width >= 20 && height >= 20;
    if (!margin)
        return visible;
    frame.left += 10;
    frame.top += 10;
    frame.right -= 10;
    frame.bottom -= 10;
    // Unmapped, the area less the margin is not known: nothing to fit to.
    if (gView->ViewMapRectToArtworkAlt(kActiveView, &frame, &visible) != 0)
        return RealRect{};
    return visible;
}

void Zoom(const RealRect& size, const RealRect& area, double zoom) {
    const double wS = size.right - size.left;
    const double hS = size.top - size.bottom;
    const double wV = area.right - area.left;
    const double hV = area.top - area.bottom;
    if (Has(StandinFault::ZoomUnchecked)) {
        const double wide = wV / wS;
        const double high = hV / hS;
        gView->ViewSetZoom(kActiveView, (high >= wide ? wide : high) * zoom);
        return;
    }
    if ((wS == 0.0 && hS == 0.0) || wV == 0.0 || hV == 0.0)
        return;
    double across = std::numeric_limits<double>::infinity();
    double down = std::numeric_limits<double>::infinity();
    if (wS > 0.0)
        across = wV / wS;
    if (hS > 0.0)
        down = hV / hS;
    gView->ViewSetZoom(kActiveView, (down >= across ? across : down) * zoom);
}

void FitView() {
    const ArtMatchSpec targeted{kArtTypeAny, 0, kArtAttrTargeted, kArtAttrTargeted};
    ArtList list = nullptr;
    int32_t count = 0;
    gMatching->MatchingFindArt(&targeted, 1, &list, &count);
    if (list == nullptr || *list == nullptr)
        count = 0;
    IntRect united{};
    int32_t counted = 0;
    double sumX = 0.0; // averages_centres
    double sumY = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const Handle art = (*list)[i];
        int16_t type = 0;
        gArt->ArtGetType(art, &type);
        const RealRect bounds = type == kArtTypeGroup ? MeasureGroup(art) : PlainBounds(art);
        if (!Has(StandinFault::UnitesEmpty) && IsNothing(bounds))
            continue;
        IntRect rect{};
        const Result mapped = gView->ViewMapRectToView(kActiveView, &bounds, &rect);
        if (!Has(StandinFault::UnitesEmpty) && mapped != 0)
            continue;
        if (Has(StandinFault::AveragesCentres)) {
            sumX += bounds.left + (bounds.right - bounds.left) * 0.5;
            sumY += bounds.top - (bounds.top - bounds.bottom) * 0.5;
        }
        if (counted++ == 0) {
            united = rect;
            continue;
        }
        if (rect.left < united.left)
            united.left = rect.left;
        if (rect.top < united.top)
            united.top = rect.top;
        if (rect.right > united.right)
            united.right = rect.right;
        if (rect.bottom > united.bottom)
            united.bottom = rect.bottom;
    }
    if (list != nullptr)
        gMemory->MemoryReleaseHandle(list);
    if (counted == 0)
        return;

    const RealRect area = FitArea();
    RealRect size{};
    RealRect place{};
    if (Has(StandinFault::MappingPairsSwapped)) {
        gView->ViewMapRectToArtwork(kActiveView, &united, &size);
        gView->ViewMapRectToArtworkAlt(kActiveView, &united, &place);
    } else {
        gView->ViewMapRectToArtworkAlt(kActiveView, &united, &size);
        gView->ViewMapRectToArtwork(kActiveView, &united, &place);
    }
    RealPoint center{place.left + (place.right - place.left) * 0.5,
                     place.top - (place.top - place.bottom) * 0.5};
    if (Has(StandinFault::AveragesCentres))
        center = RealPoint{sumX / counted, sumY / counted};
    double zoom = 0.0;
    if (SetCenterAndReadZoom(center, zoom))
        Zoom(size, area, zoom);
}

bool Is(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

} // namespace

extern "C" STANDIN_EXPORT Result PluginMain(const char* caller, const char* selector,
                                            void* message) {
    auto* header = static_cast<MessageHeader*>(message);
    gBasic = header->basic;
    if (Is(caller, "SP Interface") && Is(selector, "Startup")) {
        if (Result result = AcquireAll())
            return result;
        InstallMenus(header->pluginRef);
        return 0;
    }
    if (Is(caller, "SP Interface") && Is(selector, "Shutdown")) {
        ReleaseAll();
        return 0;
    }
    if (Is(caller, "SP Access") && Is(selector, "Unload")) {
        ReleaseAll();
        return 0;
    }
    if (Is(caller, "SP Access") && Is(selector, "Reload"))
        return gSuitesHeld ? 0 : AcquireAll();
    if (!gSuitesHeld || !Is(caller, "AI Menu"))
        return 0;
    const auto& menu = *static_cast<const MenuMessage*>(message);
    if (Is(selector, "AI Update"))
        return Update(menu);
    if (!Is(selector, "AI Go"))
        return 0;
    if (menu.menuItem == gFitItem)
        FitView();
    else if (menu.menuItem == gAboutItem)
        return ShowAbout();
    return 0;
}
