// The function tables the host grants: for each of its suites a table of kSuiteTableEntries
// entries. Catalogued entries reach the operations; every other entry, and every entry of a
// suite the module never calls, is a trap that records a violation naming suite and entry.
#include <array>
#include <cstring>
#include <utility>

#include "host/art_suites.h"
#include "host/basic_suite.h"
#include "host/framework_suites.h"
#include "host/menu_suite.h"
#include "host/view_suite.h"
#include "simhost/engine/operations/operations.h"
#include "simhost/engine/simulated_host.h"

namespace simhost {

namespace {

using TrapFn = Result (*)();

void TrapCalled(size_t suite, size_t entry) {
    SimHost* host = SimHost::Active();
    if (host == nullptr)
        return;
    const std::string operation = "entry " + std::to_string(entry);
    const uint64_t sequence = host->log().NextSequence();
    host->log().RecordViolation("uncatalogued entry " + std::to_string(entry) + " of suite \"" +
                                kGrantedSuites[suite].name + "\"");
    host->log().Record(
        {sequence, kGrantedSuites[suite].name, operation, "", kTrapped, false, {}, {}});
}

template <size_t Suite, size_t Entry> Result Trap() {
    TrapCalled(Suite, Entry);
    return kTrapped;
}

using TrapRow = std::array<TrapFn, kSuiteTableEntries>;

template <size_t Suite, size_t... Entry>
constexpr TrapRow MakeTrapRow(std::index_sequence<Entry...>) {
    return {&Trap<Suite, Entry>...};
}

template <size_t... Suite>
constexpr std::array<TrapRow, kGrantedSuiteCount> MakeTraps(std::index_sequence<Suite...>) {
    return {MakeTrapRow<Suite>(std::make_index_sequence<kSuiteTableEntries>())...};
}

constexpr std::array<TrapRow, kGrantedSuiteCount> kTraps =
    MakeTraps(std::make_index_sequence<kGrantedSuiteCount>());

using Row = std::array<HostEntry, kSuiteTableEntries>;

using Names = std::array<const char*, kSuiteTableEntries>;

// The strict host answers every result narrower than a register with the register's unused
// upper bits set, as a real host's code may leave them: a module that reads an 8-bit truth
// value as a 32-bit integer, or a 32-bit result as 64 bits, sees garbage rather than a clean
// value by luck.
uint64_t WithUpperBitsSet(int32_t result) {
    return 0xFFFFFFFF00000000u | static_cast<uint32_t>(result);
}
uint64_t WithUpperBitsSet(uint8_t truth) {
    return ~uint64_t{0xFF} | truth;
}

// An operation's stand-in that returns the whole register: it takes the same arguments and
// returns a 64-bit integer whose low bits are the operation's result. It is stored in the table
// under the operation's own type; on x86-64 (System V and Windows alike) an integer result of
// any width comes back in the same register, of which the caller reads only the declared
// width, so the call is exactly what a call through the declared type expects, with the upper
// bits made visible.
// Entries stored under a function type not their own (a widened result, a trap with no
// parameters): clang's check of the callee's type at an indirect call must not judge them.
#if defined(__clang__)
#define SIMHOST_STORED_AS_ANOTHER_TYPE __attribute__((no_sanitize("function")))
#else
#define SIMHOST_STORED_AS_ANOTHER_TYPE
#endif

template <auto Operation> struct Widened;
template <class R, class... Args, R (*Operation)(Args...)> struct Widened<Operation> {
    SIMHOST_STORED_AS_ANOTHER_TYPE static uint64_t Call(Args... args) {
        return WithUpperBitsSet(Operation(args...));
    }
};

// Fills one catalogued entry of a suite's struct with the operation (or its widened stand-in)
// and notes the operation's name at the entry's index.
template <auto Operation, class Suite, class Field>
void SetEntry(Suite& suite, Field& field, const char* name, bool widen, Names& names) {
    field = widen ? reinterpret_cast<Field>(reinterpret_cast<HostEntry>(&Widened<Operation>::Call))
                  : Operation;
    const auto offset = static_cast<size_t>(reinterpret_cast<const char*>(&field) -
                                            reinterpret_cast<const char*>(&suite));
    names[offset / sizeof(HostEntry)] = name;
}
#define SIMHOST_ENTRY(field) SetEntry<&ops::field>(s, s.field, #field, widen, names)

// Lays a suite's struct over the front of its row: the struct starts as the row's traps, the
// catalogued entries are filled in, and the result is written back.
template <class Suite, class Fill> void Overlay(Row& row, Names& names, Fill fill) {
    static_assert(sizeof(Suite) <= sizeof(Row));
    Suite suite;
    std::memcpy(static_cast<void*>(&suite), row.data(), sizeof suite);
    fill(suite, names);
    std::memcpy(row.data(), static_cast<const void*>(&suite), sizeof suite);
}

struct Tables {
    std::array<Row, kGrantedSuiteCount> rows;
    std::array<Names, kGrantedSuiteCount> entryNames{};

    explicit Tables(bool widen) {
        for (size_t s = 0; s < kGrantedSuiteCount; ++s) {
            for (size_t e = 0; e < kSuiteTableEntries; ++e)
                rows[s][e] = reinterpret_cast<HostEntry>(kTraps[s][e]);
        }
        auto row = [&](int index) -> Row& { return rows[static_cast<size_t>(index)]; };
        auto named = [&](int index) -> Names& { return entryNames[static_cast<size_t>(index)]; };
        Overlay<AccessSuite>(row(ops::AccessSuite()), named(ops::AccessSuite()),
                             [&](AccessSuite& s, Names& names) {
                                 SIMHOST_ENTRY(AccessAcquirePlugin);
                                 SIMHOST_ENTRY(AccessReleasePlugin);
                             });
        Overlay<PluginsSuite>(
            row(ops::PluginsSuite()), named(ops::PluginsSuite()),
            [&](PluginsSuite& s, Names& names) { SIMHOST_ENTRY(PluginsSetName); });
        Overlay<NotifierSuite>(row(ops::NotifierSuite()), named(ops::NotifierSuite()),
                               [&](NotifierSuite& s, Names& names) { SIMHOST_ENTRY(NotifierAdd); });
        Overlay<ContextSuite>(row(ops::ContextSuite()), named(ops::ContextSuite()),
                              [&](ContextSuite& s, Names& names) {
                                  SIMHOST_ENTRY(ContextPushApp);
                                  SIMHOST_ENTRY(ContextPopApp);
                              });
        Overlay<UserSuite>(row(ops::UserSuite()), named(ops::UserSuite()),
                           [&](UserSuite& s, Names& names) { SIMHOST_ENTRY(UserShowMessage); });
        Overlay<UnicodeStringSuite>(row(ops::UnicodeStringSuite()),
                                    named(ops::UnicodeStringSuite()),
                                    [&](UnicodeStringSuite& s, Names& names) {
                                        SIMHOST_ENTRY(TextCreateFromBytes);
                                        SIMHOST_ENTRY(TextDestroy);
                                        SIMHOST_ENTRY(TextAppend);
                                    });
        Overlay<UrlSuite>(row(ops::UrlSuite()), named(ops::UrlSuite()),
                          [&](UrlSuite& s, Names& names) {
                              SIMHOST_ENTRY(UrlCheckAvailable);
                              SIMHOST_ENTRY(UrlOpenPage);
                          });
        Overlay<MenuSuite>(row(ops::MenuSuite()), named(ops::MenuSuite()),
                           [&](MenuSuite& s, Names& names) {
                               SIMHOST_ENTRY(MenuAddItem);
                               SIMHOST_ENTRY(MenuGetUpdateFlags);
                               SIMHOST_ENTRY(MenuEnableItem);
                               SIMHOST_ENTRY(MenuDisableItem);
                               SIMHOST_ENTRY(MenuAddSubmenuGroup);
                               SIMHOST_ENTRY(MenuGetGroupName);
                               SIMHOST_ENTRY(MenuCountGroups);
                               SIMHOST_ENTRY(MenuGetNthGroup);
                           });
        Overlay<ArtSuite>(row(ops::ArtSuite()), named(ops::ArtSuite()),
                          [&](ArtSuite& s, Names& names) {
                              SIMHOST_ENTRY(ArtGetType);
                              SIMHOST_ENTRY(ArtGetAttributes);
                              SIMHOST_ENTRY(ArtGetFirstChild);
                              SIMHOST_ENTRY(ArtGetNextSibling);
                              SIMHOST_ENTRY(ArtGetBounds);
                              SIMHOST_ENTRY(ArtGetTransformedBounds);
                          });
        Overlay<MatchingArtSuite>(row(ops::MatchingArtSuite()), named(ops::MatchingArtSuite()),
                                  [&](MatchingArtSuite& s, Names& names) {
                                      SIMHOST_ENTRY(MatchingFindArt);
                                      SIMHOST_ENTRY(MatchingFindArtInArt);
                                  });
        Overlay<MdMemorySuite>(
            row(ops::MdMemorySuite()), named(ops::MdMemorySuite()),
            [&](MdMemorySuite& s, Names& names) { SIMHOST_ENTRY(MemoryReleaseHandle); });
        Overlay<GroupSuite>(row(ops::GroupSuite()), named(ops::GroupSuite()),
                            [&](GroupSuite& s, Names& names) { SIMHOST_ENTRY(GroupGetClipped); });
        Overlay<RealMathSuite>(
            row(ops::RealMathSuite()), named(ops::RealMathSuite()),
            [&](RealMathSuite& s, Names& names) { SIMHOST_ENTRY(MathUniteRects); });
        Overlay<DocumentViewSuite>(row(ops::DocumentViewSuite()), named(ops::DocumentViewSuite()),
                                   [&](DocumentViewSuite& s, Names& names) {
                                       SIMHOST_ENTRY(ViewGetBounds);
                                       SIMHOST_ENTRY(ViewSetCenter);
                                       SIMHOST_ENTRY(ViewGetZoom);
                                       SIMHOST_ENTRY(ViewSetZoom);
                                       SIMHOST_ENTRY(ViewMapRectToView);
                                       SIMHOST_ENTRY(ViewMapRectToArtwork);
                                       SIMHOST_ENTRY(ViewMapRectToViewAlt);
                                       SIMHOST_ENTRY(ViewMapRectToArtworkAlt);
                                   });
    }
};

const Tables& GetTables() {
    static const Tables tables(false);
    return tables;
}

const Tables& GetWideTables() {
    static const Tables tables(true);
    return tables;
}

const BasicSuite kBasicSuite{&ops::SuiteAcquire, &ops::SuiteRelease};

BasicSuite MakeWideBasicSuite() {
    BasicSuite s{};
    Names names{};
    const bool widen = true;
    SIMHOST_ENTRY(SuiteAcquire);
    SIMHOST_ENTRY(SuiteRelease);
    return s;
}

// A poisoned entry: the table it sits in is one the module no longer holds, or one from an
// earlier load of its code. A call through it is a violation that ends the message.
template <size_t Suite, size_t Entry> SIMHOST_STORED_AS_ANOTHER_TYPE Result Poisoned() {
    if (SimHost* host = SimHost::Active())
        host->PoisonedEntryCalled(Suite, Entry);
    return kTrapped;
}

template <size_t Suite, size_t... Entry>
constexpr TrapRow MakePoisonRow(std::index_sequence<Entry...>) {
    return {&Poisoned<Suite, Entry>...};
}

template <size_t... Suite>
constexpr std::array<TrapRow, kGrantedSuiteCount> MakePoison(std::index_sequence<Suite...>) {
    return {MakePoisonRow<Suite>(std::make_index_sequence<kSuiteTableEntries>())...};
}

constexpr std::array<TrapRow, kGrantedSuiteCount> kPoison =
    MakePoison(std::make_index_sequence<kGrantedSuiteCount>());

} // namespace

const void* GrantedSuiteTable(size_t index) {
    return GetTables().rows.at(index).data();
}

bool IsTrapEntry(size_t index, size_t entry) {
    return GetTables().rows.at(index).at(entry) ==
           reinterpret_cast<HostEntry>(kTraps.at(index).at(entry));
}

const BasicSuite* PlainBasicSuite() {
    return &kBasicSuite;
}

const void* WideResultSuiteTable(size_t index) {
    return GetWideTables().rows.at(index).data();
}

BasicSuite WideResultBasicSuite() {
    return MakeWideBasicSuite();
}

const char* EntryName(size_t suite, size_t entry) {
    if (suite == kBasicSuiteIndex || suite == kEarlierMessageBasicIndex)
        return entry == 0 ? "SuiteAcquire" : entry == 1 ? "SuiteRelease" : nullptr;
    return GetTables().entryNames.at(suite).at(entry);
}

void PoisonSuiteTable(HostEntry* table, size_t suite) {
    for (size_t e = 0; e < kSuiteTableEntries; ++e)
        table[e] = reinterpret_cast<HostEntry>(kPoison.at(suite).at(e));
}

void PoisonBasicSuite(BasicSuite& basic, size_t asIndex) {
    const bool earlierMessage = asIndex == kEarlierMessageBasicIndex;
    const HostEntry acquire =
        earlierMessage ? reinterpret_cast<HostEntry>(&Poisoned<kEarlierMessageBasicIndex, 0>)
                       : reinterpret_cast<HostEntry>(&Poisoned<kBasicSuiteIndex, 0>);
    const HostEntry release =
        earlierMessage ? reinterpret_cast<HostEntry>(&Poisoned<kEarlierMessageBasicIndex, 1>)
                       : reinterpret_cast<HostEntry>(&Poisoned<kBasicSuiteIndex, 1>);
    basic.SuiteAcquire = reinterpret_cast<decltype(basic.SuiteAcquire)>(acquire);
    basic.SuiteRelease = reinterpret_cast<decltype(basic.SuiteRelease)>(release);
}

} // namespace simhost
