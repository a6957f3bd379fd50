/*
 * Puts a fake theme into the global ColorThemeServices and checks that CurrentThemeSets returns
 * colours, named colours and images together, or nothing if one is absent.
 */
#include "palettehub/CurrentThemeSets.h"

#include "ThemeFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace palettehub;

class NamedColors : public IColorSet2 {
public:
    QString GetColorSetName() override { return {}; }
    TColor GetColor(const QString&) override { return 0; }
};

class FullTheme : public themefakes::FakeTheme {
public:
    std::shared_ptr<IColorSet2> GetCurColorSet2() override { return named; }

    std::shared_ptr<NamedColors> named = std::make_shared<NamedColors>();
};

TEST(CurrentThemeSets, AllThreeSetsOrNone)
{
    EXPECT_FALSE(CurrentThemeSets());
    const auto theme = std::make_shared<FullTheme>();
    ColorThemeServices.set(theme);
    const auto sets = CurrentThemeSets();
    ASSERT_TRUE(sets);
    EXPECT_EQ(sets->Colors, theme->colors);
    EXPECT_EQ(sets->Named, theme->named);
    EXPECT_EQ(sets->Images, theme->images);
    // The other two sets are still there, yet one missing set empties the whole result.
    theme->named = nullptr;
    EXPECT_FALSE(CurrentThemeSets());
    // The service outlives the test, so the theme is taken out again.
    ColorThemeServices.set(nullptr);
}

}  // namespace
