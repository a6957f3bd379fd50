/*
 * Checks the arithmetic of paging apart from any table. A step takes the view by reference, with
 * the page size and whether there is a window, changes the view in place and returns what the
 * caller should do next. Going down at the end takes two steps: the first sets a flag in the view,
 * the second acts on it. The same view must therefore be handed to both.
 */
#include "SectorQuotes/table/DetailPaging.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using namespace SectorQuotes;

using TStep = TPageStep (*)(TPagingView&, int, bool);

// One step with the view before and after it. The four values of a view are position, maximum,
// focused row and the flag that arms the step past the end.
struct PagingCase {
    const char* name;
    TStep step;
    TPagingView before;
    // When false the view must come out unchanged, though the result may still ask for a page.
    bool hasView;
    TPagingView after;
    TPageStep result;
};

// 95 rows in the list, 20 rows per page.
const PagingCase PagingCases[] = {
    {"page up on the first page goes to the last", &TDetailPaging::PageUp, {0, 95, 7, false}, true,
     {76, 95, 7, false}, TPageStep::Previous},
    {"page up from 20 reaches the start and the first row", &TDetailPaging::PageUp, {20, 95, 7, false}, true,
     {0, 95, 0, false}, TPageStep::Previous},
    {"page up from 40", &TDetailPaging::PageUp, {40, 95, 7, false}, true, {20, 95, 7, false},
     TPageStep::Previous},
    {"page up on a list shorter than a page stays at 0", &TDetailPaging::PageUp, {0, 5, 3, false}, true,
     {0, 5, 0, false}, TPageStep::Previous},
    {"page up without a window asks only", &TDetailPaging::PageUp, {0, 95, 7, false}, false,
     {0, 95, 7, false}, TPageStep::Previous},
    {"page down in the middle", &TDetailPaging::PageDown, {20, 95, 7, false}, true, {40, 95, 7, false},
     TPageStep::Next},
    {"page down on the last page arms the wrap", &TDetailPaging::PageDown, {80, 95, 7, false}, true,
     {80, 95, 7, true}, TPageStep::Ignored},
    {"page down on the armed last page goes to the first", &TDetailPaging::PageDown, {80, 95, 7, true}, true,
     {0, 95, 0, false}, TPageStep::Next},
    {"page down with the focus on max - 1 does not arm", &TDetailPaging::PageDown, {0, 5, 4, false}, true,
     {0, 5, 4, false}, TPageStep::Ignored},
    {"page down without a window does nothing", &TDetailPaging::PageDown, {20, 95, 7, false}, false,
     {20, 95, 7, false}, TPageStep::Ignored},
    {"wheel up on the first page stays", &TDetailPaging::WheelUp, {0, 95, 7, false}, true, {0, 95, 0, false},
     TPageStep::Previous},
    {"wheel up from 10 stops at 0", &TDetailPaging::WheelUp, {10, 95, 7, false}, true, {0, 95, 0, false},
     TPageStep::Previous},
    {"wheel up from 60", &TDetailPaging::WheelUp, {60, 95, 7, false}, true, {40, 95, 7, false},
     TPageStep::Previous},
    {"wheel up without a window asks only", &TDetailPaging::WheelUp, {60, 95, 7, false}, false,
     {60, 95, 7, false}, TPageStep::Previous},
    {"wheel down in the middle", &TDetailPaging::WheelDown, {20, 95, 7, false}, true, {40, 95, 7, false},
     TPageStep::Next},
    {"wheel down at the end arms", &TDetailPaging::WheelDown, {80, 95, 7, false}, true, {80, 95, 7, true},
     TPageStep::Stay},
    {"wheel down armed focuses the last row", &TDetailPaging::WheelDown, {80, 95, 7, true}, true,
     {80, 95, 94, false}, TPageStep::Stay},
    {"wheel down without a window asks only", &TDetailPaging::WheelDown, {80, 95, 7, false}, false,
     {80, 95, 7, false}, TPageStep::Next},
};

class DetailPagingTest : public ::testing::TestWithParam<PagingCase> {};

TEST_P(DetailPagingTest, MovesTheViewAndAsksForThePage)
{
    const PagingCase& c = GetParam();
    // A copy, because the step writes to its view and the parameter is const.
    TPagingView view = c.before;
    // With 20 rows a page, Page Up at 0 of 95 gives 95 - 20 + 1 = 76, while a list of 5 stays at
    // 0. At 80 a further page would start at 100, past the 95, so going down arms the flag
    // instead. Once armed, Page Down returns to 0, but the wheel stays and focuses row 94.
    EXPECT_EQ(c.step(view, 20, c.hasView), c.result);
    EXPECT_EQ(view.pos, c.after.pos);
    EXPECT_EQ(view.max, c.after.max);
    EXPECT_EQ(view.focusedRow, c.after.focusedRow);
    EXPECT_EQ(view.peaked, c.after.peaked);
}

// GoogleTest accepts letters, digits and underscores in these names and needs them unique, so two
// cases must still differ after the replacement. "page up from 40" becomes page_up_from_40.
INSTANTIATE_TEST_SUITE_P(Steps, DetailPagingTest, ::testing::ValuesIn(PagingCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* at = info.param.name; *at; ++at)
                                 name += std::isalnum(static_cast<unsigned char>(*at)) ? *at : '_';
                             return name;
                         });

// Unlike the table of cases, this passes one view through both steps, so the flag set by the first
// is what the second reads.
TEST(DetailPagingWrap, TwoPageDownsAtTheEndShowTheFirstPage)
{
    TPagingView view{80, 95, 7, false};
    EXPECT_EQ(TDetailPaging::PageDown(view, 20, true), TPageStep::Ignored);
    EXPECT_EQ(TDetailPaging::PageDown(view, 20, true), TPageStep::Next);
    EXPECT_EQ(view.pos, 0);
    EXPECT_EQ(view.focusedRow, 0);
    // The flag is cleared with the wrap; left set, the next arrival at the end would wrap on the
    // first key press.
    EXPECT_FALSE(view.peaked);
}

}  // namespace
