/*
 * Tests the grid of related securities from loading to painting. Securities come in through
 * SetFBidInfos or as tab-separated lines through SetData, and the grid turns them into text rows
 * that sorting, selection and painting work on. The current code from the installed code service
 * decides whether rise speeds survive a reload and which line is highlighted. Below the lines sit
 * a group selector and a link, driven here by mouse events sent to the viewport, with callbacks
 * recording what the owner is told.
 */
#include "GraphKit/listgrids/SGridRelationBid.h"

#include "GridTestSupport.h"
#include "ListGridSupport.h"
#include "PointerEvents.h"

#include "classlib/Gbk.h"

#include <QAction>

#include <gtest/gtest.h>

namespace GraphKit {
namespace {

using ListGridTest::column;

// The parameters are in a different order from the struct, which takes the change before the
// previous close. The change is stored as given and not worked out from the prices, so it is 0
// unless a test passes one.
TRltBidInfo info(const char* code, const char* name, float price, float preClose, float change = 0)
{
    return {QString::fromLatin1(code), QString::fromUtf8(name), 0, price, change, preClose};
}

// Codes run up from 600000, which is also the fixture's current code. The first security stands at
// its previous close of 10 and the others above it.
TRltBidInfos related(int count)
{
    TRltBidInfos infos;
    for (int i = 0; i < count; ++i)
        infos.push_back(info(QByteArray::number(600000 + i).constData(), "股", 10.0f + float(i), 10.0f));
    return infos;
}

// Member order matters: the code service is installed before the grid is built and removed after
// the parent has deleted it, because members are destroyed in reverse order.
class RelationBid : public ::testing::Test {
protected:
    ListGridTest::CodesInstalled services;
    QWidget parent;
    TSGridRelationBid* grid = new TSGridRelationBid(&parent);

    // The current code is set before any data is loaded, and one shot paints the grid so that each
    // test starts from a shown and laid out widget.
    void SetUp() override
    {
        services.codes->current = QStringLiteral("600000");
        parent.resize(400, 300);
        grid->setGeometry(0, 0, 242, 160);
        parent.show();
        shot(parent);
    }
    // All lines share the grid cell in row 1, so a line is found by its 18 pixel height within
    // that cell; the extra 5 pixels land inside the line and not on its edge.
    QPoint lineAt(int line) const { return {30, grid->CellRect(0, 1).top() + 18 * line + 5}; }
};

// ---- loading ----

TEST_F(RelationBid, CountsRisersFallersAndUnchangedWithNoTradeUnchanged)
{
    // A price of 0 means no trade and counts as unchanged, although it is below the previous
    // close: one riser, one faller and two flat.
    grid->SetFBidInfos({info("600001", "A", 11, 10), info("600002", "B", 9, 10), info("600003", "C", 10, 10),
                        info("600004", "D", 0, 10)});
    EXPECT_EQ(grid->UpCount(), 1);
    EXPECT_EQ(grid->DownCount(), 1);
    EXPECT_EQ(grid->FlatCount(), 2);
    EXPECT_EQ(grid->GetData()->Get(0), "A\t11.000\t0.00\t0\t600001");
}

TEST_F(RelationBid, RiseSpeedsSurviveAReloadForTheSameCurrentCodeOnly)
{
    grid->SetFBidInfos({info("600001", "A", 11, 10)});
    // The speed is written straight into the fourth cell, since loading itself only fills in 0.
    // The second load keeps it while replacing price and change, and the third, under another
    // current code, starts from 0 again.
    grid->GetData()->SetCells(3, 0, QStringLiteral("1.5"));
    grid->SetFBidInfos({info("600001", "A", 12, 10, 20)});
    EXPECT_EQ(grid->GetData()->Get(0), "A\t12.000\t20.00\t1.5\t600001");
    EXPECT_EQ(grid->UpCount(), 1);
    services.codes->current = QStringLiteral("000001");
    grid->SetFBidInfos({info("600001", "A", 12, 10, 20)});
    EXPECT_EQ(grid->GetData()->Get(0), "A\t12.000\t20.00\t0\t600001");
    EXPECT_EQ(grid->LastCode(), "000001");
}

TEST_F(RelationBid, TheBarShowsFromSixRelatedSecurities)
{
    TZorScrollBarX& bar = *grid->ScrollBar();
    grid->SetFBidInfos(related(5));
    EXPECT_TRUE(bar.isHidden());
    grid->SetFBidInfos(related(6));
    EXPECT_FALSE(bar.isHidden());
    EXPECT_EQ(bar.GetMax(), 2);
    // Scrolls to the end first, so the next check shows that a reload returns to the top. The bar
    // keeps 2 pixels free above and below: 160 - 4 = 156.
    bar.SetPosition(2);
    grid->SetFBidInfos(related(6));
    EXPECT_EQ(bar.GetPosition(), 0);
    EXPECT_EQ(bar.geometry(), QRect(242 - bar.width(), 2, bar.width(), 156));
}

TEST_F(RelationBid, SetDataMergesLinesByTheirFirstCellIgnoringLetterCase)
{
    grid->SetData({QStringLiteral("ABCDEF\t1"), QStringLiteral("XYZ\t2")});
    // ABCDEF is updated in place, XYZ is left alone, and the last two lines meet in one new row,
    // because the second finds the row just added by the first. The later value, 5, wins.
    grid->SetData({QStringLiteral("abcdef\t3"), QStringLiteral("uvwxyz\t4"), QStringLiteral("UVWXYZ\t5")});
    EXPECT_EQ(column(*grid->GetData(), 1), QStringList({"3", "2", "5"}));
}

// Passing true as the last argument starts a new menu, and that drops the earlier items, their
// keys and the loaded securities. The text lines outlive this while the current code is unchanged,
// until ClearData removes them. Captions are stored without their outer spaces.
TEST_F(RelationBid, ClearingTheMenuDropsItemsKeysAndSecurities)
{
    grid->AddMenuItem(QStringLiteral(" 银行 "), QStringLiteral("K1"), true);
    grid->AddMenuItem(QStringLiteral("券商"), QStringLiteral("K2"), false);
    grid->SetFBidInfos(related(2));
    EXPECT_EQ(grid->GroupMenu().Item(0)->text(), "银行");
    EXPECT_TRUE(grid->GroupMenu().Item(0)->isChecked());
    EXPECT_EQ(grid->GroupKeys(), QStringList({"K1", "K2"}));
    grid->AddMenuItem(QStringLiteral("保险"), QStringLiteral("K3"), true);
    EXPECT_EQ(grid->GroupMenu().Count(), 1);
    EXPECT_EQ(grid->GroupKeys(), QStringList({"K3"}));
    EXPECT_TRUE(grid->BidInfos().empty());
    EXPECT_EQ(grid->GetData()->Count(), 2);  // same current code: the lines stay
    grid->ClearData(false, true);
    EXPECT_EQ(grid->GetData()->Count(), 0);
}

TEST_F(RelationBid, AChosenGroupTellsItsKeyAndScrollsToTheTop)
{
    grid->AddMenuItem(QStringLiteral("银行"), QStringLiteral("K1"), true);
    grid->AddMenuItem(QStringLiteral("券商"), QStringLiteral("K2"), false);
    grid->SetFBidInfos(related(10));
    // Scrolls down first, so the final check shows that choosing a group goes back to the top.
    grid->SetTopIndex(3);
    QString chosen;
    QObject* sender = nullptr;
    grid->OnMenuItemClick = [&](QObject* item, const QString& key) {
        sender = item;
        chosen = key;
    };
    // Triggering the menu item stands in for the user's choice. Its key is the one added at the
    // same position, so items and keys must stay in step.
    grid->GroupMenu().Item(1)->trigger();
    EXPECT_EQ(chosen, "K2");
    EXPECT_EQ(sender, grid->GroupMenu().Item(1));
    EXPECT_EQ(grid->GroupMenu().FirstChecked(), grid->GroupMenu().Item(1));
    EXPECT_EQ(grid->GetTopIndex(), 0);
}

TEST_F(RelationBid, RiseSpeedsComeInHundredthsOfAPercentForTheLineOfTheSecuritysName)
{
    // Only 600001 has a name in the service. The reader has a value for 600002 as well, but its
    // line cannot be found by name and keeps 0.
    services.codes->securities[QStringLiteral("600001")] = {QStringLiteral("A"), 0};
    grid->SetFBidInfos({info("600001", "A", 11, 10), info("600002", "B", 11, 10)});
    // Answers by kind, so the two update calls can be told apart: 125 becomes 1.25 for the stock
    // itself, and -50 becomes -0.5 for the other kind.
    grid->SetRiseSpeedReader([](const QString& code, TRiseSpeedKind kind) -> std::optional<std::int32_t> {
        return code == u"600001" ? (kind == TRiseSpeedKind::Stock ? 125 : -50) : 1;
    });
    grid->UpdateUpSpeed();
    EXPECT_EQ(column(*grid->GetData(), 3), QStringList({"1.25", "0"}));
    grid->UpdateUpSpeed2();
    EXPECT_EQ(column(*grid->GetData(), 3), QStringList({"-0.5", "0"}));
}

// ---- texts ----

TEST_F(RelationBid, ALineWithoutTradeShowsDashesAndATradedOneItsTrend)
{
    // The first line has price 0 and so shows dashes in the caption colour for all three values.
    // The second fell from 10 to 9.5 and has a positive speed, so price and speed take opposite
    // colours; 0.125 is shown as 0.12%.
    grid->SetFBidInfos({info("600001", "A", 0, 10), info("600002", "B", 9.5f, 10, -5)});
    grid->GetData()->SetCells(3, 1, QStringLiteral("0.125"));
    const TSubGridThemeColor& theme = grid->GetThemeColor();
    const auto none = grid->LineTexts(0, false);
    EXPECT_EQ(QStringList({none.price, none.change, none.speed}), QStringList({"－", "－", "－"}));
    EXPECT_EQ(none.priceColor, theme.Caption);
    const auto traded = grid->LineTexts(1, true);
    EXPECT_EQ(QStringList({traded.price, traded.change, traded.speed}), QStringList({"9.50", "-5.00%", "0.12%"}));
    EXPECT_EQ(traded.priceColor, theme.PriceDown);
    EXPECT_EQ(traded.speedColor, theme.PriceUp);
}

struct CaptionCase {
    const char* caption;
    const char* shown;
};

TEST(RelationBidTexts, LongGroupCaptionsAreCutOnACharacterBoundary)
{
    // The limit is 18 bytes, with two for a Chinese character and one for a letter. Longer
    // captions are cut to whole characters and get an ellipsis: in the fourth case the letter and
    // eight characters make 17 bytes, and the next one would end at 19.
    const CaptionCase cases[] = {
        {"有色金属", "有色金属"},
        {"一二三四五六七八九", "一二三四五六七八九"},       // 18 bytes
        {"一二三四五六七八九十", "一二三四五六七八九…"},    // 20 bytes
        {"a一二三四五六七八九十", "a一二三四五六七八…"},    // byte 18 would split 九
        {"abcdefghijklmnopqrs", "abcdefghijklmnopqr…"},
    };
    for (const CaptionCase& c : cases)
        EXPECT_EQ(TSGridRelationBid::GroupCaptionText(QString::fromUtf8(c.caption)), QString::fromUtf8(c.shown))
            << c.caption;
}

// ---- mouse ----

TEST_F(RelationBid, TitleZonesSortTheirColumnsAndBeyondTheLastTheRiseSpeed)
{
    grid->SetFBidInfos(related(3));
    // Each x falls into one title zone. The last, 230, lies beyond the fourth column and still
    // sorts by the rise speed.
    const std::pair<int, int> cases[] = {{10, 0}, {60, 1}, {120, 2}, {170, 3}, {230, 3}};
    for (const auto& [x, col] : cases) {
        GraphKitTest::clickAt(*grid->viewport(), QPoint(x, 10));
        EXPECT_EQ(grid->GetData()->SortCol(), col) << x;
    }
}

TEST_F(RelationBid, ADoubleClickMakesARelatedSecurityCurrentAndOnlySelectsAnOther)
{
    grid->SetFBidInfos({info("600001", "A", 11, 10)});
    grid->SetData({QStringLiteral("X\t1\t1\t0\t000009")});
    int notices = 0;
    grid->SendCodeNumNotice = [&] { ++notices; };
    GraphKitTest::sendMouse(*grid->viewport(), QEvent::MouseButtonDblClick, lineAt(1), Qt::LeftButton,
                            Qt::LeftButton);
    EXPECT_EQ(grid->SelectedCode(), "000009");
    EXPECT_EQ(services.codes->current, "600000");
    EXPECT_EQ(notices, 0);
    GraphKitTest::sendMouse(*grid->viewport(), QEvent::MouseButtonDblClick, lineAt(0), Qt::LeftButton,
                            Qt::LeftButton);
    EXPECT_EQ(services.codes->current, "600001");
    EXPECT_EQ(notices, 1);
    GraphKitTest::clickAt(*grid->viewport(), lineAt(4));
    EXPECT_EQ(grid->SelectedCode(), "600001");
}

TEST_F(RelationBid, TheSelectorPopsUpTheGroupsAboveItAndTheMoreLinkTellsTheOwner)
{
    grid->AddMenuItem(QStringLiteral("银行"), QStringLiteral("K1"), true);
    shot(parent);
    const QRect selector = grid->CellRect(0, 2);
    // The points are taken from the grid's own layout, the selector in row 2 and the link in row
    // 3, so they follow a change of its sizes.
    const QPoint onSelector(grid->NameWidth() + 20, selector.top() + 10);
    // Pressing only shows the selector as pushed; the menu opens on release.
    GraphKitTest::pressAt(*grid->viewport(), onSelector);
    EXPECT_TRUE(grid->SelectorDown());
    GraphKitTest::releaseAt(*grid->viewport(), onSelector);
    EXPECT_FALSE(grid->SelectorDown());
    EXPECT_TRUE(grid->GroupMenu().Menu()->isVisible());
    grid->GroupMenu().Menu()->hide();

    QObject* sender = nullptr;
    grid->OnMoreClick = [&](QObject* item) { sender = item; };
    const QPoint onMore(grid->MoreLeft() + 10, grid->CellRect(0, 3).top() + 8);
    GraphKitTest::moveTo(*grid->viewport(), onMore);
    EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::PointingHandCursor);
    GraphKitTest::clickAt(*grid->viewport(), onMore);
    EXPECT_EQ(sender, grid->GroupMenu().Item(0));
    GraphKitTest::moveTo(*grid->viewport(), QPoint(20, 30));
    EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(RelationBid, DataOnlyShowsTitleAndLinesAndTheSelectorAndLinkNeverReact)
{
    grid->SetDataOnly(true);
    grid->AddMenuItem(QStringLiteral("银行"), QStringLiteral("K1"), true);
    shot(parent);
    EXPECT_EQ(grid->GetRowHeights(2), 0);
    EXPECT_EQ(grid->GetRowHeights(3), 0);
    // The rows of the selector and the link shrink to nothing, and the lines take all the height
    // left under the 20 pixel title, 140 pixels.
    EXPECT_EQ(grid->GetRowHeights(1), 160 - 20);
    bool more = false;
    grid->OnMoreClick = [&](QObject*) { more = true; };
    // Sweeps the lower part of the grid, where the selector and the link would otherwise be, and
    // clicks at every step to show that neither answers.
    for (int y = 100; y < 160; y += 10) {
        for (int x = 0; x < 240; x += 12) {
            EXPECT_FALSE(grid->InMoreArea(x, y) || grid->InIndustrySelectArea(x, y));
            GraphKitTest::clickAt(*grid->viewport(), QPoint(x, y));
        }
    }
    EXPECT_FALSE(more);
    EXPECT_FALSE(grid->SelectorDown());
}

TEST_F(RelationBid, TheWheelOverTheLinesScrollsThem)
{
    grid->SetFBidInfos(related(10));
    // The steps add up as on a mouse wheel: one full notch moves a line, and two halves move the
    // next one only when the second arrives. Over the title the event is not accepted, so it stays
    // free for another receiver.
    EXPECT_TRUE(ListGridTest::wheelAt(*grid->viewport(), lineAt(1), -120));
    EXPECT_EQ(grid->GetTopIndex(), 1);
    ListGridTest::wheelAt(*grid->viewport(), lineAt(1), -60);  // half a notch
    EXPECT_EQ(grid->GetTopIndex(), 1);
    ListGridTest::wheelAt(*grid->viewport(), lineAt(1), -60);
    EXPECT_EQ(grid->GetTopIndex(), 2);
    EXPECT_FALSE(ListGridTest::wheelAt(*grid->viewport(), QPoint(20, 5), -120));
    EXPECT_EQ(grid->GetTopIndex(), 2);
}

// ---- painting ----

TEST_F(RelationBid, TheCurrentSecuritysLineIsHighlighted)
{
    // The current code 600000 is put on the second line, so its background is read 18 pixels
    // further down than that of the ordinary first line. The highlight uses the same colour as the
    // title background.
    grid->SetFBidInfos({info("600001", "A", 11, 10), info("600000", "B", 11, 10)});
    const QImage image = shot(parent);
    const TSubGridThemeColor& theme = grid->GetThemeColor();
    const int lines = grid->CellRect(0, 1).top();
    EXPECT_EQ(image.pixelColor(3, lines + 18 + 1), ZorControl::colorOf(theme.TitleBk));
    EXPECT_EQ(image.pixelColor(3, lines + 1), ZorControl::colorOf(theme.Color));
    EXPECT_EQ(image.pixelColor(100, 2), ZorControl::colorOf(theme.TitleBk));
}

}  // namespace
}  // namespace GraphKit
