#include "DataServer/SharedCap.h"

#include <gtest/gtest.h>

using namespace dataserver;

TEST(SharedCap, AClientGetsItsShareWhateverTheOthersHold)
{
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
