/*
 * Drives a real information pane against fake services, checking what it requests, shows and
 * opens. A typical test focuses a security, requests a tab's material with ReqInfo, and writes a
 * file at the requested path. It then calls the receive method itself, as no server is involved,
 * and reads the panels or clicks a row. The related stocks tests work through notices instead: the
 * fake centres are filled first, then the notice method is called directly. The last tests cover
 * folding, painting, mouse choice of tabs, captions, theme colours and layout.
 */
#include "SectorQuotes/infopane/InfoPane.h"

#include "SectorQuotes/sectorgrids/SectorGridsCP.h"

#include "infopane/InfoPaneFakes.h"

#include "PointerEvents.h"

#include "GraphKit/newsgrids/PanelRelaInfo.h"
#include "ZorControl/general/tabs/KvtTabSet.h"

#include "ThemeFakes.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;
using namespace infopanetest;

class InfoPaneTest : public ::testing::Test {
protected:
    // Stands first so that the global services are in place when the pane is constructed further
    // down, and are still there when it is destroyed.
    InfoServices services;
    FakeHost host;
    std::shared_ptr<FakeCentres> centres = std::make_shared<FakeCentres>();
    // Collects each item the pane asks to have opened, in order, since the callback below does
    // nothing but append.
    std::vector<TInfoRelaItem> shown;
    QWidget parent;
    TInfoPane* pane =
        new TInfoPane(host, centres, &parent, [this](const TInfoRelaItem& item) { shown.push_back(item); });

    void SetUp() override
    {
        parent.resize(800, 300);
        pane->setGeometry(0, 100, 800, TInfoPane::PaneHeight);
        // Only notices have a limit small enough to cut the 12 item list used below; the others
        // allow 30 items.
        pane->SetRowCounts({.FHYXW = 30, .FGGXW = 30, .FGG = 5, .FYB = 30});
        // The parent has to be shown, because isVisible is false for a child of a hidden window
        // whatever the child's own state.
        parent.show();
    }
    QStringList Lines(const GraphKit::TPanelRelaInfo& list) const
    {
        // A panel may have no data object yet, which counts as an empty list here.
        return list.GetData() ? *list.GetData() : QStringList();
    }
    // The file a role delivers for a server path: the path below the download folder.
    QString Delivered(const QString& serverPath, int items)
    {
        // The pane's downloads lie in "app" below the work data folder, so the local path ends in
        // the requested server path.
        return WriteBelow(services.work.filePath(QStringLiteral("app")), serverPath, ListPacket(Items(items)));
    }
    // The industry list of the work data folder: the banks, index 880001.
    void WriteBankIndustry()
    {
        WriteBelow(services.work.path(), QStringLiteral("KTLV\\XWZX\\行业经济\\NewHYList.Dat"),
                   HyListPacket({{QStringLiteral("银行"), QStringLiteral("银行业"), QStringLiteral("880001")}}));
    }
    void SelectQuietly(int tab)
    {
        // Removing the click handler lets the tab change without a request of its own, so the
        // test's ReqInfo stays the only one. The handler is not put back, so tests that click on
        // the bar must not use this.
        pane->kvttbst_info->SetOnClick({});
        pane->SelectTab(tab);
    }
};

TEST_F(InfoPaneTest, TheNewsTabAsksForTheIndustryAndTheSecuritysNews)
{
    host.focused = QStringLiteral("1000001");
    pane->ReqInfo(TInfoPane::News);
    // The left path is built from the board name, used for both the folder and the file. The right
    // one uses the exchange code, so the code number 1000001 appears as 000001.
    EXPECT_EQ(pane->FLastCommandLeft(), QStringLiteral("KTLV\\GLZX\\行业\\银行\\银行.dat"));
    EXPECT_EQ(pane->FLastCommandRight(), QStringLiteral("KTLV\\GLZX\\股票2\\000001\\000001.Dat"));
    EXPECT_EQ(pane->FCurBoardName(), QStringLiteral("银行"));
    EXPECT_EQ(pane->lbl1->text(), QStringLiteral("行业新闻"));
    EXPECT_EQ(pane->lbl3->text(), QStringLiteral("个股新闻"));
}

TEST_F(InfoPaneTest, WithoutAFocusedRowTheHostsCurrentSecurityIsAskedFor)
{
    // FakeHost has no focused code by default, so the request falls back on this one.
    services.codes->current = QStringLiteral("600000");
    pane->ReqInfo(TInfoPane::NoticesReports);
    EXPECT_EQ(pane->FLastCommandLeft(), QStringLiteral("KTLV\\GLZX\\股票\\600000\\公告\\StockNoticeList.dat"));
    EXPECT_EQ(pane->FLastCommandRight(), QStringLiteral("KTLV\\GLZX\\股票\\600000\\研报\\StockReportList.dat"));
    EXPECT_EQ(pane->lbl1->text(), QStringLiteral("公告"));
    EXPECT_EQ(pane->lbl3->text(), QStringLiteral("研报"));
    // The text panels and the industry grids share the pane's space, so this tab must show the one
    // and hide the other.
    EXPECT_TRUE(pane->FPanelRelaLeft->isVisible());
    EXPECT_FALSE(pane->Industry().FSGridIndustIdx->isVisible());
}

TEST_F(InfoPaneTest, IndicesEmptyTablesAndUnsafeBoardNamesAskForNothing)
{
    // An index has neither an industry nor news of its own here, so both sides stay without a
    // request.
    host.focused = QStringLiteral("1");
    pane->ReqInfo(TInfoPane::News);
    EXPECT_TRUE(pane->FLastCommandLeft().isEmpty() && pane->FLastCommandRight().isEmpty());
    host.focused = QStringLiteral("600000");
    // The table being empty outweighs the focused code, which is still set to a valid share.
    host.codeListEmpty = true;
    pane->ReqInfo(TInfoPane::NoticesReports);
    EXPECT_TRUE(pane->FLastCommandLeft().isEmpty() && pane->FLastCommandRight().isEmpty());
    host.codeListEmpty = false;
    // The board name becomes part of a file path, and this one would climb out of the list folder.
    // Only the left request is dropped; the right one depends on the security's code alone and is
    // still made.
    centres->boards[600000] = QStringLiteral("..\\..\\Config");
    pane->ReqInfo(TInfoPane::News);
    EXPECT_TRUE(pane->FLastCommandLeft().isEmpty());
    EXPECT_FALSE(pane->FLastCommandRight().isEmpty());
}

TEST_F(InfoPaneTest, AListFileFillsItsSideWithItsCountOfItems)
{
    host.focused = QStringLiteral("600000");
    SelectQuietly(TInfoPane::NoticesReports);
    pane->ReqInfo(TInfoPane::NoticesReports);
    pane->QPL_HQ_GGReciveAFile(pane->FLastCommandLeft(), Delivered(pane->FLastCommandLeft(), 12));
    const QStringList left = Lines(*pane->FPanelRelaLeft);
    ASSERT_EQ(left.size(), 12);
    EXPECT_EQ(left[4], QStringLiteral("标题5\t2024-06-05"));
    EXPECT_EQ(left[5], QString());
    // Each side waits for its own file, so the delivery on the left must not touch the right.
    EXPECT_TRUE(Lines(*pane->FPanelRelaRight).isEmpty());
}

TEST_F(InfoPaneTest, AFileOfAnEarlierRequestIsIgnored)
{
    host.focused = QStringLiteral("600000");
    pane->ReqInfo(TInfoPane::News);
    const QString oldLeft = pane->FLastCommandLeft();
    const QString oldRight = pane->FLastCommandRight();
    pane->ReqInfo(TInfoPane::NoticesReports);
    // The old files really exist and hold 3 records each. The panels can stay empty only because
    // the paths no longer match the current requests.
    pane->QPL_informationReciveAFile(oldLeft, Delivered(oldLeft, 3));
    pane->QPL_HQIADDscRelaInfoReciveAFile(oldRight, Delivered(oldRight, 3));
    EXPECT_TRUE(Lines(*pane->FPanelRelaLeft).isEmpty());
    EXPECT_TRUE(Lines(*pane->FPanelRelaRight).isEmpty());
    // Nor does a stale file open an item.
    pane->FRelaInfoRowClick(0);
    EXPECT_TRUE(shown.empty());
    // Another security's report list is no answer either.
    pane->QPL_HQ_YBReciveAFile(QString(), Delivered(ReportPath(QStringLiteral("1000001")), 3));
    EXPECT_TRUE(Lines(*pane->FPanelRelaRight).isEmpty());
    // The same method with the matching file fills the panel, which shows that the earlier
    // rejection was due to the path.
    pane->QPL_HQ_YBReciveAFile(pane->FLastCommandRight(), Delivered(pane->FLastCommandRight(), 3));
    EXPECT_EQ(Lines(*pane->FPanelRelaRight).size(), 3);
}

TEST_F(InfoPaneTest, ARowClickOpensItsItemWithThePathOfItsId)
{
    host.focused = QStringLiteral("600000");
    SelectQuietly(TInfoPane::News);
    pane->ReqInfo(TInfoPane::News);
    pane->QPL_informationReciveAFile({}, Delivered(pane->FLastCommandLeft(), 2));
    pane->QPL_HQIADDscRelaInfoReciveAFile({}, Delivered(pane->FLastCommandRight(), 2));
    // Rows count from 0, so row 1 is the item numbered 2.
    pane->FRelaInfoRowClick(1);
    pane->FRelaNewsRowClick(0);
    pane->FRelaInfoRowClick(2);  // beyond the records: nothing
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Caption, QStringLiteral("行业新闻"));
    EXPECT_EQ(shown[0].Title, QStringLiteral("标题2"));
    EXPECT_EQ(shown[0].Source, QStringLiteral("媒体2"));
    EXPECT_EQ(shown[0].Date, QStringLiteral("2024-06-02"));
    // The item's file lies in the folder of its list, with the ID as its name. Row 1 has the ID
    // N2, which gives N2.dat beside the industry's list. The security's side keeps its different
    // ending, ".Dat".
    EXPECT_EQ(shown[0].FileName, QStringLiteral("KTLV\\GLZX\\行业\\银行\\N2.dat"));
    EXPECT_EQ(shown[1].Caption, QStringLiteral("个股新闻"));
    EXPECT_EQ(shown[1].FileName, QStringLiteral("KTLV\\GLZX\\股票2\\600000\\N1.Dat"));
}

// The lists were asked for the table's focused row, not for the host's
// current security: their items belong to the focused security too.
TEST_F(InfoPaneTest, ASecuritysNewsItemIsTheFocusedSecuritysNotTheHostsCurrentOne)
{
    // The two codes differ on purpose. If the click used the current security, the path would hold
    // 000001 instead of 600000.
    services.codes->current = QStringLiteral("1000001");
    host.focused = QStringLiteral("600000");
    SelectQuietly(TInfoPane::News);
    pane->ReqInfo(TInfoPane::News);
    pane->QPL_HQIADDscRelaInfoReciveAFile({}, Delivered(pane->FLastCommandRight(), 1));
    pane->FRelaNewsRowClick(0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].FileName, QStringLiteral("KTLV\\GLZX\\股票2\\600000\\N1.Dat"));
}

TEST_F(InfoPaneTest, AnUnsafeIdOpensItsItemWithoutAFile)
{
    host.focused = QStringLiteral("600000");
    SelectQuietly(TInfoPane::NoticesReports);
    pane->ReqInfo(TInfoPane::NoticesReports);
    // The ID comes from the file's contents and would lead out of the list folder if it were
    // joined to a path.
    const QString local = WriteBelow(services.work.filePath(QStringLiteral("app")), pane->FLastCommandLeft(),
                                     ListPacket({{QStringLiteral("t"), QStringLiteral("d"), QStringLiteral("m"),
                                                  QStringLiteral("..\\..\\Config\\qpl")}}));
    pane->QPL_HQ_GGReciveAFile({}, local);
    pane->FRelaInfoRowClick(0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Caption, QStringLiteral("公告"));
    // The item is still reported with its caption, but the empty file name leaves nothing to
    // request.
    EXPECT_EQ(shown[0].FileName, QString());
}

// An item without an ID has no file: neither the list's own file is opened as
// its text nor are the lists emptied as for a new list request.
TEST_F(InfoPaneTest, AnItemWithoutAnIdOpensWithoutAFileAndKeepsTheLists)
{
    host.focused = QStringLiteral("600000");
    SelectQuietly(TInfoPane::News);
    pane->ReqInfo(TInfoPane::News);
    // An empty ID differs from a harmful one: joined to a folder it gives a path without a proper
    // file name, so it needs its own case.
    const QByteArray noId = ListPacket({{QStringLiteral("t"), QStringLiteral("d"), QStringLiteral("m"), QString()}});
    const QString appFolder = services.work.filePath(QStringLiteral("app"));
    pane->QPL_informationReciveAFile({}, WriteBelow(appFolder, pane->FLastCommandLeft(), noId));
    pane->QPL_HQIADDscRelaInfoReciveAFile({}, WriteBelow(appFolder, pane->FLastCommandRight(), noId));
    pane->FRelaInfoRowClick(0);
    pane->FRelaNewsRowClick(0);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].FileName, QString());
    EXPECT_EQ(shown[1].FileName, QString());
    // One line on each side shows that opening the items did not clear what had been delivered.
    EXPECT_EQ(Lines(*pane->FPanelRelaLeft).size(), 1);
    EXPECT_EQ(Lines(*pane->FPanelRelaRight).size(), 1);
}

TEST_F(InfoPaneTest, TheRelatedStocksTabSubscribesTheIndustrySortOfTheSecuritysIndustry)
{
    WriteBankIndustry();
    // The industry list has to be loaded before the request, since ReqInfo looks the security's
    // board name up in it. Here 600000 leads to the board 银行 and from there to the index 880001.
    pane->GetHyList();
    ASSERT_EQ(pane->Industry().FHyList().size(), 1u);
    host.focused = QStringLiteral("600000");
    pane->ReqInfo(TInfoPane::RelatedStocks);
    EXPECT_EQ(pane->Industry().Fsecucode(), QStringLiteral("880001"));
    EXPECT_TRUE(pane->Industry().IndustrySortNoticeActive());
    EXPECT_EQ(centres->calls.back(), QStringLiteral("SendIndustrySort 103|900|905|1|27|2"));
    EXPECT_TRUE(pane->Industry().FSGridIndustIdx->isVisible());
    // The title bar belongs to the two text lists and is hidden along with them.
    EXPECT_FALSE(pane->pnl_title->isVisible());
    // A security whose industry is not in the list keeps the industry.
    centres->boards[600000] = QStringLiteral("保险");
    // The list holds only the banks, so the lookup for 保险 finds nothing and the code found before
    // stays in use.
    pane->ReqInfo(TInfoPane::RelatedStocks);
    EXPECT_EQ(pane->Industry().Fsecucode(), QStringLiteral("880001"));
    // Another tab stops both subscriptions.
    centres->calls.clear();
    pane->ReqInfo(TInfoPane::News);
    EXPECT_FALSE(pane->Industry().IndustrySortNoticeActive());
    EXPECT_TRUE(centres->calls.contains(QStringLiteral("UnsubIndustrySort")));
    EXPECT_TRUE(centres->calls.contains(QStringLiteral("UnsubBlockType")));
}

TEST_F(InfoPaneTest, TheIndustryRowSelectsItsIndustryAndSubscribesItsMembers)
{
    // This title switches the pane to its grids. Notices are dropped while the grids are hidden,
    // so it has to come before them.
    pane->SetPnl_title(QStringLiteral("关联个股"));
    const QByteArray members =
        TextPacket({QStringLiteral("CodeNum")}, {{QStringLiteral("600000")}, {QStringLiteral("1000001")}});
    centres->blockCodes = {{QStringLiteral("880001"), QStringLiteral("B01")}};
    centres->boardMembers = {{QStringLiteral("B01"), members}};
    // The wanted industry is the second entry, so a row taken merely by position would show the
    // wrong one.
    centres->industries = {{880002, 1, 0.01f, 0, 0, 0, 0, 0, 1, 1, 0},
                           {880001, 1000, 0.02f, 0.01f, 5, 9, 0.1f, 12, 12, 5, 0}};
    host.focused = QStringLiteral("600000");
    pane->ReqInfo(TInfoPane::RelatedStocks);  // no industry list: no industry code
    // The notice arrives with data, but without an industry code no entry matches and the grid
    // stays empty.
    pane->Industry().Notice_IndustrySortDataChange();
    EXPECT_EQ(pane->Industry().FSGridIndustIdx->GetData()->Count(), 0);

    // With the industry known its row is shown and selected.
    WriteBankIndustry();
    pane->GetHyList();
    pane->ReqInfo(TInfoPane::RelatedStocks);
    centres->calls.clear();
    pane->Industry().Notice_IndustrySortDataChange();
    // Two industries came with the notice, but only the one of the focused security is shown.
    ASSERT_EQ(pane->Industry().FSGridIndustIdx->GetData()->Count(), 1);
    // The name is the security name of 880001, not the industry name from the list file. Its
    // market type 11 gives three decimals: 1000 becomes 1000.000 and 0.02 becomes 2.000%.
    EXPECT_TRUE(pane->Industry().FSGridIndustIdx->GetData()->Get(0).startsWith(
        QStringLiteral("880001\t银行指数\t1000.000\t2.000%")));
    EXPECT_EQ(pane->Industry().FSGridIndustIdx->ActiveCode(), QStringLiteral("880001"));
    // The subscription uses another form of the codes than the packet: 600000 is sent as 1600000
    // and 1000001 as 2000001.
    EXPECT_EQ(pane->Industry().FRelaBidCodeIndu(), QStringLiteral("1600000,2000001"));
    EXPECT_TRUE(pane->Industry().BlockCodeNoticeActive());
    // The board list was read on first use and is kept.
    EXPECT_EQ(centres->calls, QStringList({QStringLiteral("SendDataList 1600000,2000001")}));
    // An industry not in it leaves the members as they were.
    pane->Industry().FOnIndustIndexDblClick(QStringLiteral("880009"));
    EXPECT_EQ(pane->Industry().FRelaBidCodeIndu(), QStringLiteral("1600000,2000001"));
}

TEST_F(InfoPaneTest, MemberRowsComeWithTheMembersNoticeOnly)
{
    pane->SetPnl_title(QStringLiteral("关联个股"));
    TStockGridDataItem quoted{};
    quoted.CodeNum = 600000;
    quoted.PrevClose = 10;
    quoted.NowPrice = 10.5f;
    TStockGridDataItem silent{};
    silent.CodeNum = 1000001;
    centres->members = {quoted, silent};
    // The argument tells what changed. The value 1 leaves the member grid alone although member
    // data is waiting; only 2 fills it.
    pane->Industry().Notice_BlockCodeDataChange(1);
    EXPECT_EQ(pane->Industry().FSGridBlockStock->GetData()->Count(), 0);
    pane->Industry().Notice_BlockCodeDataChange(2);
    ASSERT_EQ(pane->Industry().FSGridBlockStock->GetData()->Count(), 2);
    // The cell is addressed by column, then row. A price of 10.5 against a close of 10 gives
    // 5.000%, while the second member has no price and shows a dash in column 3.
    EXPECT_EQ(pane->Industry().FSGridBlockStock->GetData()->GetCells(4, 0), QStringLiteral("5.000%"));
    EXPECT_EQ(pane->Industry().FSGridBlockStock->GetData()->GetCells(3, 1), QStringLiteral("-"));
    // Not while the grids are hidden.
    pane->SetPnl_title(QStringLiteral("新闻资讯"));
    // With the members gone, a notice that was handled would empty the grid. The 2 old rows
    // remaining prove that it was ignored.
    centres->members.clear();
    pane->Industry().Notice_BlockCodeDataChange(2);
    EXPECT_EQ(pane->Industry().FSGridBlockStock->GetData()->Count(), 2);
}

TEST_F(InfoPaneTest, ADoubleClickInAGridOpensTheSecuritysIntradayPage)
{
    pane->Industry().FOnBlockDblClick(QStringLiteral("1000001"));
    // The security is made current and the page is entered with the same code number, so the page
    // and the rest of the program agree.
    EXPECT_EQ(services.codes->current, QStringLiteral("1000001"));
    EXPECT_EQ(services.addresses->entered, QStringList({QStringLiteral("分时走势|1000001")}));
}

TEST_F(InfoPaneTest, TheFoldButtonFoldsThePaneToItsBarAndBack)
{
    // The fold button is painted inside the tab bar and is no widget of its own, so it is reached
    // by a point 9 pixels from the bar's right edge.
    const QPoint button(pane->kvttbst_info->width() - 9, 10);
    EXPECT_EQ(pane->FoldImageIndex(), TInfoPane::FoldOpen);
    GraphKitTest::moveTo(*pane->kvttbst_info, button);
    EXPECT_EQ(pane->FoldImageIndex(), TInfoPane::FoldOpenHot);
    GraphKitTest::clickAt(*pane->kvttbst_info, button);
    EXPECT_TRUE(pane->Folded());
    EXPECT_EQ(pane->height(), pane->kvttbst_info->height());
    // The mouse has not moved since the click, so the picture changes to the closed state but
    // stays in its hot form until the pointer leaves.
    EXPECT_EQ(pane->FoldImageIndex(), TInfoPane::FoldClosedHot);
    GraphKitTest::moveTo(*pane->kvttbst_info, QPoint(40, 10));
    EXPECT_EQ(pane->FoldImageIndex(), TInfoPane::FoldClosed);
    GraphKitTest::clickAt(*pane->kvttbst_info, button);
    EXPECT_FALSE(pane->Folded());
    // Unfolding restores the fixed height, not merely some larger one.
    EXPECT_EQ(pane->height(), TInfoPane::PaneHeight);
}

TEST_F(InfoPaneTest, TheBarPaintsItsTabsAndFrameInItsColours)
{
    ZorControl::TKvtTabSet& bar = *pane->kvttbst_info;
    bar.SetSelectedColor(0x0000C0);
    bar.SetUnselectedColor(0x404040);
    bar.SetEdgeColor(0x00C000);
    const QImage image = bar.grab().toImage();
    // The pixels are picked beside the caption text, whose smoothed edges would give mixed
    // colours. Tabs are 85 pixels wide, so x = 7 lies in the first tab, the selected one, and x =
    // 190 in the third.
    EXPECT_EQ(image.pixelColor(7, 10), ZorControl::colorOf(0x0000C0)) << "left of the caption";
    EXPECT_EQ(image.pixelColor(2 * 85 + 20, 10), ZorControl::colorOf(0x404040));
    // Beside an unselected tab the selected one slants in the unselected colour.
    EXPECT_EQ(image.pixelColor(85 - 2, 17), ZorControl::colorOf(0x404040));
    // The last pixel column belongs to the frame, not to a tab.
    EXPECT_EQ(image.pixelColor(bar.width() - 1, 10), ZorControl::colorOf(0x00C000));
}

TEST_F(InfoPaneTest, ChoosingATabAsksForItsMaterial)
{
    host.focused = QStringLiteral("600000");
    // Without this the bar would not yet know where its tabs are, and the click would hit none.
    pane->kvttbst_info->grab();  // the bar lays its tabs out when painted
    // The x of 125 lies in the second tab, which covers 85 to 169. The click handler is still in
    // place here, so the click alone has to cause the request.
    GraphKitTest::clickAt(*pane->kvttbst_info, QPoint(85 + 40, 10));
    EXPECT_EQ(pane->TabIndex(), TInfoPane::NoticesReports);
    EXPECT_EQ(pane->FLastCommandLeft(), NoticePath(QStringLiteral("600000")));
}

TEST_F(InfoPaneTest, TheListsAreCaptionedByTheCurrentSecuritysKind)
{
    const struct {
        const char* code;
        const char* caption;
    } cases[] = {{"1", "财经资讯"}, {"10010", "债券资讯"}, {"580001", "权证资讯"}, {"510050", "基金资讯"}, {"600000", "个股资讯"}};
    for (const auto& c : cases) {
        // The caption is worked out from the current security at each call, so the same pane gives
        // a new caption without a request in between.
        services.codes->current = QString::fromLatin1(c.code);
        EXPECT_EQ(pane->FPanelRelaInfoCaptionUp(), QString::fromUtf8(c.caption)) << c.code;
    }
}

TEST_F(InfoPaneTest, TheThemeColoursTheListsAndTheGrids)
{
    auto theme = std::make_shared<themefakes::FakeTheme>();
    // Each name gets its own value so that a mix-up shows. "Highlight" and "HighLight" differ only
    // in case but are separate entries, 3 for the lists and 7 for the grids.
    theme->colors->colors = {{QStringLiteral("TitleBarBK"), 0x000001}, {QStringLiteral("Normal"), 0x000002},
                             {QStringLiteral("Highlight"), 0x000003}, {QStringLiteral("HighlightBK"), 0x000004},
                             {QStringLiteral("Grid"), 0x000005},      {QStringLiteral("SelectText"), 0x000006},
                             {QStringLiteral("HighLight"), 0x000007}, {QStringLiteral("normaltitle"), 0x000008},
                             {QStringLiteral("secquotescolumnname"), 0x000009}, {QStringLiteral("PriceUp"), 0x00000A},
                             {QStringLiteral("PriceDown"), 0x00000B}, {QStringLiteral("PriceSame"), 0x00000C}};
    palettehub::ColorThemeServices.set(theme);
    pane->UpdatPanelRelaInfoColor(QImage(), 0x101010);
    // The theme service is global, so it is cleared as soon as the colours are taken over, before
    // later tests can see it.
    palettehub::ColorThemeServices.reset();
    for (const GraphKit::TPanelRelaInfo* list : {pane->FPanelRelaLeft, pane->FPanelRelaRight}) {
        const GraphKit::TPanelRelaInfoTheme& colors = list->GetColorTheme();
        // The background comes from the argument of the call, not from the theme.
        EXPECT_EQ(colors.BackColor, 0x101010u);
        EXPECT_EQ(colors.SelectColor, 1u);
        EXPECT_EQ(colors.TabFontColor, 2u);
        EXPECT_EQ(colors.TabHotFontColor, 3u);
        EXPECT_EQ(colors.TabHotBack, 4u);
        EXPECT_EQ(colors.FrameColor, 5u);
        EXPECT_EQ(colors.RowFontColor, 2u);
        EXPECT_EQ(colors.SelectText, 6u);
    }
    const GraphKit::TSubGridThemeColor& grid = pane->Industry().FSGridBlockStock->GetThemeColor();
    EXPECT_EQ(grid.Color, 0x101010u);
    EXPECT_EQ(grid.TitleBk, 1u);
    EXPECT_EQ(grid.PriceUp, 10u);
    EXPECT_EQ(grid.PriceDown, 11u);
    EXPECT_EQ(grid.PriceSame, 12u);
    EXPECT_EQ(grid.HighLight, 7u);
    EXPECT_EQ(grid.Title, 8u);
    EXPECT_EQ(grid.Caption, 9u);
    EXPECT_EQ(grid.FrameColor, 5u);
    // Checking one colour is enough to show that the second grid is given the theme as well.
    EXPECT_EQ(pane->Industry().FSGridIndustIdx->GetThemeColor().Caption, 9u);
}

TEST_F(InfoPaneTest, TheTitlesSitCentredOverTheHalves)
{
    pane->InitBottonAir();
    // The pane is 800 wide: the left list takes 400 and the right one 398, so the halves are not
    // exactly equal.
    EXPECT_EQ(pane->FPanelRelaLeft->width(), 400);
    EXPECT_EQ(pane->FPanelRelaRight->width(), 398);
    // A title centred over the left half, 0 to 400, has to begin before its middle at 200. The
    // right title must begin beyond 400.
    EXPECT_LT(pane->lbl1->x(), 200);
    EXPECT_GT(pane->lbl3->x(), 400);
}

}  // namespace
