// Handles named by the part they play: each one handed out a new name of its kind, one passed
// back the name it was handed out as, and in free text only what can be an address.
#include <string>

#include <gtest/gtest.h>

#include "simhost/text/handle_roles.h"

namespace {

using simhost::HandleRoles;

TEST(HandleRoles, NamesEachHandedOutHandleAfresh) {
    HandleRoles roles;
    EXPECT_EQ(roles.Made("0x55d0c0ffee00", "art list"), "art list 1");
    EXPECT_EQ(roles.Made("0x55d0c0ffef00", "art list"), "art list 2");
    EXPECT_EQ(roles.Named("0x55d0c0ffee00"), "art list 1");
    // Given back and the address handed out again: another list.
    EXPECT_EQ(roles.Made("0x55d0c0ffee00", "art list"), "art list 3");
    EXPECT_EQ(roles.Named("0x55d0c0ffee00"), "art list 3");
    // Passed without having been handed out: a handle of its own, the same each time.
    EXPECT_EQ(roles.Named("0x1a5"), "handle 1");
    EXPECT_EQ(roles.Named("0x1a5"), "handle 1");
    EXPECT_TRUE(roles.IsRoleOf("art list 3", "art list"));
    EXPECT_FALSE(roles.IsRoleOf("handle 1", "art list"));
}

TEST(HandleRoles, TellsAnAddressFromOtherText) {
    for (const char* address : {"0x1", "0x55d0c0ffee00"})
        EXPECT_TRUE(HandleRoles::IsAddress(address)) << address;
    for (const char* other : {"0x0", "0x", "0X1F", "0x1G", "plugin", "art 'mask'", ""})
        EXPECT_FALSE(HandleRoles::IsAddress(other)) << other;
}

TEST(HandleRoles, NamesAddressesInFreeTextButNotCodesOrMasks) {
    HandleRoles roles;
    roles.Made("0x2c7", "handle");
    EXPECT_EQ(roles.InText("ContextPopApp: not an open context: 0x2c7"),
              "ContextPopApp: not an open context: handle 1");
    EXPECT_EQ(roles.InText("ArtGetType: unknown art handle 0x55d0c0ffee00, again 0x55d0c0ffee00"),
              "ArtGetType: unknown art handle handle 2, again handle 2");
    for (const char* kept : {"answered 0x21534554 '!SET'", "mask 0x1000", "0x2c7f", "a0x2c7"})
        EXPECT_EQ(roles.InText(kept), kept);
}

} // namespace
