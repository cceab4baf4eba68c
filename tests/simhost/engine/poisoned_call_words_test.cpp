// What a call through a poisoned entry is called, as the validator's report and a check's last
// words show it: the entry by its operation's name (or its number), and where the table came
// from: given back at a host call, granted to an earlier load of the code, a basic suite of an
// earlier message or load; and whether the module holds the suite now through another table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "simhost/engine/granted_tables.h"
#include "simhost/engine/suite_list.h"

namespace simhost_self {
namespace {

size_t EntryOf(size_t suite, const char* operation) {
    for (size_t entry = 0; entry < simhost::kSuiteTableEntries; ++entry) {
        const char* name = simhost::EntryName(suite, entry);
        if (name != nullptr && std::strcmp(name, operation) == 0)
            return entry;
    }
    ADD_FAILURE() << operation << " is no entry of suite " << suite;
    return 0;
}

TEST(PoisonedCallWords, NameTheEntryAndWhereItsTableCameFrom) {
    const auto art = static_cast<size_t>(simhost::FindGrantedSuite("AI Art Suite", 21));
    const size_t getType = EntryOf(art, "ArtGetType");
    const std::string entry = " (entry " + std::to_string(getType) + ")";
    simhost::GrantedTables tables;
    tables.SetStrict(true);
    tables.NewLoad(1);
    tables.Grant(art);
    tables.Released(art, 7);

    EXPECT_EQ(tables.DescribePoisonedCall(art, getType, false),
              "ArtGetType called while \"AI Art Suite\" is not acquired" + entry +
                  ", through a table the module gave back at host call #7");
    EXPECT_EQ(tables.DescribePoisonedCall(art, getType, true),
              "ArtGetType of \"AI Art Suite\"" + entry +
                  ", through a table the module gave back at host call #7; the table it holds "
                  "now is another");
    EXPECT_EQ(tables.DescribePoisonedCall(art, simhost::kSuiteTableEntries - 1, false),
              "entry " + std::to_string(simhost::kSuiteTableEntries - 1) +
                  " called while \"AI Art Suite\" is not acquired (entry " +
                  std::to_string(simhost::kSuiteTableEntries - 1) +
                  "), through a table the module gave back at host call #7");
    EXPECT_EQ(tables.DescribePoisonedCall(simhost::kEarlierMessageBasicIndex, 0, false),
              "SuiteAcquire called through the basic suite of an earlier message (each message "
              "brings a basic suite of its own, which serves that message alone)");

    // Held when the code left: the table is poisoned as the earlier load's.
    tables.Grant(art);
    tables.NewLoad(2);

    EXPECT_EQ(tables.DescribePoisonedCall(art, getType, false),
              "ArtGetType called while \"AI Art Suite\" is not acquired" + entry +
                  ", through a table granted to load 1 of the module's code (this is load 2)");
    EXPECT_EQ(tables.DescribePoisonedCall(simhost::kBasicSuiteIndex, 1, false),
              "SuiteRelease called through the basic suite of an earlier load of the module's "
              "code (this is load 2; each message brings the basic suite of the load it is "
              "sent to)");
}

} // namespace
} // namespace simhost_self
