/*
 * Checks, with tables of counts, when a cap shared by several clients admits further items.
 */
#include "DataServer/SharedCap.h"

#include <gtest/gtest.h>

using namespace dataserver;

TEST(SharedCap, AClientGetsItsShareWhateverTheOthersHold)
{
    // The total is 500, a client's own most is 20, and its share is 4. With the total reached, a
    // client holding 3 may go to 4, but one holding 4 may not go to 5.
    constexpr SharedCap cap{500, 20, 4};
    const struct {
        const char* what;
        qsizetype kept, held, more;
        bool admitted;
    } cases[] = {
        {"room left", 100, 10, 1, true},
        {"its own most", 100, 20, 1, false},
        {"more at once than its most", 0, 15, 6, false},
        {"the total reached by others, within its share", 500, 3, 1, true},
        {"the total reached by others, past its share", 500, 4, 1, false},
        {"the total reached by this client", 500, 20, 1, false},
        {"the last place", 499, 10, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cap.admits(c.kept, c.held, c.more), c.admitted);
    }
}

TEST(SharedCap, ItemsKeptForOthersTakeNoFurtherPlace)
{
    constexpr SharedCap cap{500, 20, 4};
    EXPECT_TRUE(cap.admits(500, 10, 0, 8)) << "the total reached, but every item is kept already";
    EXPECT_FALSE(cap.admits(500, 10, 1, 8)) << "one of them new to the server, past the client's share";
    // The 6 items kept already still count for the client: 15 + 6 is 21, above 20.
    EXPECT_FALSE(cap.admits(0, 15, 0, 6)) << "the client's own most counts what it adds";
}
