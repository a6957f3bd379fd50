// The show-more windows: columns from ShowMore.ini, the lists as each caption
// lays them out, the hot clicks, and the master-detail window's texts.
#include "QMXSYShare/download/YJBGDownProc.h"
#include "QMXSYShare/showmore/ShowMoreFormMD.h"

#include "../QmxTestSupport.h"
#include "TestFiles.h"
#include "ThemeFakes.h"

#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "classlib/ClientDataSet.h"
#include "classlib/Gbk.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using namespace QMXSYShare;
using classlib::FieldType;
using qmxtest::waitUntil;

const QString MoreList = QStringLiteral("QMX\\FWSY_New\\MoreList.xml");

// A news list of the dataset kind with count records; item i has the ID "N<i>".
QByteArray newsList(int count)
{
    classlib::ClientDataSet list;
    list.setFieldDefs({{QStringLiteral("信息标题"), FieldType::String},
                       {QStringLiteral("公布日期"), FieldType::String},
                       {QStringLiteral("ID"), FieldType::String}});
    // The title ends in a space on purpose: the grid keeps it, while the detail window's label
    // shows the title without it. The day is padded to two digits, so item 3 gets 2024-06-03.
    for (int item = 1; item <= count; ++item)
        list.appendRecord({QStringLiteral("新闻%1 ").arg(item), QStringLiteral("2024-06-%1").arg(item, 2, 10, QChar(u'0')),
                           QStringLiteral("N%1").arg(item)});
    return list.saveToPacket();
}

// An article packet whose first field holds the text.
QByteArray article(const QString& text)
{
    classlib::ClientDataSet data;
    data.setFieldDefs({{QStringLiteral("Content"), FieldType::Memo}, {QStringLiteral("信息标题"), FieldType::String}});
    data.appendRecord({text, QStringLiteral("标题")});
    return data.saveToPacket();
}

// XML list files: the lists named key somewhere below the root.
QByteArray moreList(const QString& key, const QStringList& items)
{
    // The wanted Func stands second and inside a Group, so a reader that takes the first list, or
    // looks just below the root, gets the wrong one. Both texts go into one arg call, so a percent
    // sign in key cannot be taken for a place marker.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><MoreList><Group><Func Caption=\"其他\"><I C1=\"x\"/>"
                          "</Func><Func Caption=\"%1\">%2</Func></Group></MoreList>")
        .arg(key, items.join(QString()))
        .toUtf8();
}

class ShowMoreTest : public ::testing::Test {
protected:
    ShowMoreTest()
    {
        theme->images->sizes.insert(QStringLiteral("Grid_TitleUpBg"), QSize(10, 10));
        // The theme sits in a global slot that the windows read, so it must be set before a test
        // creates a form. The destructor empties the slot again, or the next test would start with
        // this fixture's theme.
        palettehub::ColorThemeServices.set(theme);
        // All members are built before the constructor body runs, so web already has its address
        // here although it is declared after work.
        work.setReportBase(web.base());
    }
    ~ShowMoreTest() override { palettehub::ColorThemeServices.reset(); }

    void writeShowMoreIni(const QByteArray& text) const
    {
        testsupport::writeFile(work.path(QStringLiteral("Config/ShowMore.ini")), text);
    }
    // A list window of the caption whose list arrived as the bytes of serverFile.
    template <typename Form = TFrmShowMore>
    std::unique_ptr<Form> listWindow(const QString& caption, const QString& key, const QString& serverFile,
                                     const QByteArray& list)
    {
        auto form = std::make_unique<Form>();
        // The unique_ptr owns the form. If closing also deleted it, the form would be destroyed
        // twice.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        // The caption has to be set before InitUI, which picks the columns from the ini section of
        // that name. Key must likewise be in place before the list arrives, because an XML list is
        // looked up by it.
        form->setWindowTitle(caption);
        form->Key = key;
        form->FileName = serverFile;
        form->InitUI();
        form->CtrlReciveFile(serverFile, QString(), &list);
        return form;
    }
    static QStringList row(const TStringGrid& grid, int r)
    {
        QStringList cells;
        for (int col = 0; col < grid.GetColCount(); ++col)
            cells << grid.GetCells(col, r);
        return cells;
    }
    static void hotClick(TFrmShowMore& form, int col, int r)
    {
        // Calls the handler the form gave its grid directly, so the form need not be shown and no
        // mouse position has to be worked out. Row 0 is the header, so r = 1 is the first item.
        bool canSelect = true;
        form.sgrdShowMore->GetOnHotClick()(form.sgrdShowMore, col, r, canSelect);
    }

    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
    qmxtest::WorkFolder work;
    qmxtest::WebServer web;
    qmxtest::DesktopRecorder desktop;
    qmxtest::MessageBoxes boxes;
};

TEST_F(ShowMoreTest, TheColumnsOfACaptionComeFromShowMoreIni)
{
    writeShowMoreIni("[两列]\nTitle0=标题\nWidth0=300\nTitle1=日期\nWidth1=90\n"
                     "[缺省]\nTitle0=代码\nOther=1\nWidth1=20\n"
                     "[越界]\nWidth0=99999\nWidth1=-5\n"
                     "[单键]\nTitle0=标题\n");
    // The expected columns fit half the number of keys in the section, rounded down: four keys
    // give two columns, three give one, and a single key gives none. A missing title becomes "##"
    // and a missing width 64, while 99999 is cut to 10000.
    const struct {
        const char* caption;
        std::optional<std::vector<TShowMoreColumn>> columns;
    } cases[] = {
        {"两列", std::vector<TShowMoreColumn>{{QStringLiteral("标题"), 300}, {QStringLiteral("日期"), 90}}},
        {"缺省", std::vector<TShowMoreColumn>{{QStringLiteral("代码"), 64}}},
        {"越界", std::vector<TShowMoreColumn>{{QStringLiteral("##"), 10000}}},
        {"单键", std::nullopt},
        {"没有", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadShowMoreColumns(QString::fromUtf8(c.caption)), c.columns) << c.caption;
}

// Two columns of 300 and 90 pixels share the grid's width as 300 to 90; a
// title of five characters or more wraps in a header row 28 pixels high; a
// section of one key leaves the grid as it was.
TEST_F(ShowMoreTest, TheGridTakesTheColumnsTitlesAndWidths)
{
    writeShowMoreIni("[两列]\nTitle0=标题\nWidth0=300\nTitle1=日期\nWidth1=90\n"
                     "[长标题]\nTitle0=序号\nWidth0=40\nTitle1=预测每股收益\nWidth1=90\n"
                     "[单键]\nTitle0=标题\n");
    const struct {
        const char* caption;
        QStringList titles;
        bool wrapped;
    } cases[] = {{"两列", {QStringLiteral("标题"), QStringLiteral("日期")}, false},
                 {"长标题", {QStringLiteral("序号"), QStringLiteral("预测每股收益")}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        TFrmShowMore form;
        form.setWindowTitle(QString::fromUtf8(c.caption));
        form.InitUI();
        const TStringGrid& grid = *form.sgrdShowMore;
        EXPECT_EQ(row(grid, 0), c.titles);
        EXPECT_EQ(form.WrapTitles(), c.wrapped);
        // Comparing the two truth values checks both directions: a long title must give a header
        // of 28, and short titles must not.
        EXPECT_EQ(grid.GetRowHeights(0) == 28, c.wrapped);
        EXPECT_TRUE(grid.GetTitleRow());
        EXPECT_TRUE(grid.GetTitleWrapped());
        EXPECT_FALSE(grid.GetHaveBordLine());
    }
    TFrmShowMore twoColumns;
    twoColumns.setWindowTitle(QStringLiteral("两列"));
    twoColumns.resize(751, 434);
    twoColumns.show();
    // InitUI runs after resize and show so that the viewport already has its real width when the
    // columns share it out. A viewport of 780 would give 600 and 180; the tolerances below allow
    // for rounding to whole pixels.
    twoColumns.InitUI();
    const TStringGrid& grid = *twoColumns.sgrdShowMore;
    EXPECT_NEAR(double(grid.GetColWidths(0)) / grid.GetColWidths(1), 300.0 / 90, 0.05);
    EXPECT_NEAR(grid.GetColWidths(0) + grid.GetColWidths(1), grid.viewport()->width(), 1);

    for (const char* caption : {"单键", "没有"}) {
        TFrmShowMore unchanged;
        unchanged.setWindowTitle(QString::fromUtf8(caption));
        // Despite its name this refers to the live grid, so after InitUI it reads the new state.
        // The widths copied on the next line are the values to compare with.
        const TStringGrid& before = *unchanged.sgrdShowMore;
        const std::vector<int> widths{before.GetColWidths(0), before.GetColWidths(1)};
        unchanged.InitUI();
        EXPECT_EQ(before.GetColCount(), 2) << caption;
        EXPECT_EQ((std::vector<int>{before.GetColWidths(0), before.GetColWidths(1)}), widths) << caption;
        EXPECT_EQ(before.GetCells(0, 0), QString());
    }
}

// The terminal's own ShowMore.ini lays out the lists of the front page.
TEST_F(ShowMoreTest, TheShippedLayoutsHaveTheirColumns)
{
    // ReadShowMoreColumns takes no path and reads the work folder's Config, so the shipped file is
    // copied there first. The folder macro must expand to a string literal, because it is joined
    // to the file name at compile time.
    testsupport::writeFile(work.path(QStringLiteral("Config/ShowMore.ini")),
                           testsupport::readFile(QStringLiteral(SHIPPED_CONFIG_FOLDER "/ShowMore.ini")));
    // A last width of 0 belongs to a list whose last column holds data the user does not see, as
    // the link of the morning list does.
    const struct {
        const char* caption;
        std::size_t columns;
        int lastWidth;
    } cases[] = {{"机构晨会", 4, 0}, {"新闻动态", 4, 0}, {"最新股票评级", 8, 110}, {"最新预测数据", 11, 50},
                 {"公司新闻动态", 3, 120}, {"最新公告信息", 3, 120}};
    for (const auto& c : cases) {
        const auto columns = ReadShowMoreColumns(QString::fromUtf8(c.caption));
        // The optional is dereferenced below, so a missing section has to end the test here.
        ASSERT_TRUE(columns) << c.caption;
        EXPECT_EQ(columns->size(), c.columns) << c.caption;
        EXPECT_EQ(columns->back().width, c.lastWidth) << c.caption;
        EXPECT_EQ(columns->front().title, QStringLiteral("序号"));
    }
}

// Twelve records give rows "01" to "12" under the header, the ID kept in the
// hidden column 3.
TEST_F(ShowMoreTest, ADatasetListIsNumberedWithItsIdHidden)
{
    const auto form = listWindow(QStringLiteral("公司新闻动态"), QStringLiteral("更多新闻动态"),
                                 QStringLiteral("QMX\\GGPC\\XWDT\\600000\\More\\XWDT.DAT"), newsList(12));
    const TStringGrid& grid = *form->sgrdShowMore;
    // Twelve records and the header make 13 rows. The cells are read by row number next, so a
    // wrong count stops the test.
    ASSERT_EQ(grid.GetRowCount(), 13);
    EXPECT_EQ(row(grid, 1),
              (QStringList{QStringLiteral("01"), QStringLiteral("新闻1 "), QStringLiteral("2024-06-01"),
                           QStringLiteral("N1")}));
    EXPECT_EQ(grid.GetCells(0, 9), QStringLiteral("09"));
    EXPECT_EQ(grid.GetCells(0, 12), QStringLiteral("12"));
    EXPECT_EQ(grid.GetCells(3, 12), QStringLiteral("N12"));
    EXPECT_EQ(grid.GetColWidths(3), 0);
    // Column 1 holds the title and is the clickable one, which is why the click tests pass 1 as
    // the column.
    EXPECT_EQ(grid.GetColHotIndex(), 1);
    EXPECT_EQ(grid.GetBorderColor(), ZorControl::clWhite);
    EXPECT_EQ(form->cds1.fieldCount(), 0) << "closed after use";
}

TEST_F(ShowMoreTest, ADamagedListIsLoggedAndLeavesTheGrid)
{
    // These bytes are no dataset packet. The failure must end up in the log and not reach the
    // caller, and the grid keeps the two rows it has without a list.
    const auto form = listWindow(QStringLiteral("最新公告信息"), QString(), QStringLiteral("QMX\\a.dat"), "no packet");
    EXPECT_EQ(form->sgrdShowMore->GetRowCount(), 2);
    EXPECT_TRUE(work.logged(QStringLiteral("QMXShare.bpl->uFrmShowMore->CtrlReciveFile 发生错误!错误信息:")));
    const auto xml = listWindow(QStringLiteral("机构晨会"), QStringLiteral("机构晨会"), MoreList,
                                "<!DOCTYPE a [<!ENTITY x \"y\">]><MoreList><Func Caption=\"机构晨会\"><I C1=\"&x;\"/>"
                                "</Func></MoreList>");
    EXPECT_EQ(xml->sgrdShowMore->GetRowCount(), 2) << "no document type is read";
}

TEST_F(ShowMoreTest, EachCaptionLaysOutItsXmlList)
{
    const QStringList reports{QStringLiteral("<I C1=\"晨会一\" C2=\"2024-06-14\" Link=\"r1.pdf\"/>"),
                              QStringLiteral("<I C1=\"晨会二\" C2=\"2024-06-13\" Link=\"r2.pdf\"/>")};
    const auto morning = listWindow(QStringLiteral("机构晨会"), QStringLiteral("机构晨会"), MoreList,
                                    moreList(QStringLiteral("机构晨会"), reports));
    const TStringGrid& list = *morning->sgrdShowMore;
    ASSERT_EQ(list.GetRowCount(), 3);
    // Column 0 is the running number, so the item's fields start at column 1: C1, C2, and then
    // Link in the hidden column 3, where the click handler finds the report.
    EXPECT_EQ(row(list, 2), (QStringList{QStringLiteral("02"), QStringLiteral("晨会二"), QStringLiteral("2024-06-13"),
                                         QStringLiteral("r2.pdf")}));
    EXPECT_EQ(list.GetColWidths(3), 0);

    const QStringList ratings{
        QStringLiteral("<I C1=\"600000\" C2=\"浦发银行\" C4=\"甲证券\" C5=\"买入\" C6=\"1.2\" C7=\"银行\" C8=\"2024-06-14\"/>"),
        QStringLiteral("<I C1=\"000001\" C2=\"平安银行\" C4=\" \" C5=\"\" C7=\"银行\" C8=\"2024-06-13\"/>"),
        QStringLiteral("<I C1=\"300750\" C2=\"宁德时代\" C4=\"乙证券\" C5=\"增持\" C6=\"9.9\" C7=\"电池\" C8=\"2024-06-12\"/>")};
    const auto rating = listWindow(QStringLiteral("最新股票评级"), QStringLiteral("最新股票评级"), MoreList,
                                   moreList(QStringLiteral("最新股票评级"), ratings));
    const TStringGrid& rated = *rating->sgrdShowMore;
    ASSERT_EQ(rated.GetColCount(), 8);
    // The eight columns are the number and then C1, C2, C4, C5, C6, C7 and C8; C3 is passed over.
    // This item has a blank C4, an empty C5 and no C6 at all, and each of the three shows as "-".
    EXPECT_EQ(row(rated, 2), (QStringList{QStringLiteral("02"), QStringLiteral("000001"), QStringLiteral("平安银行"),
                                          QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                                          QStringLiteral("银行"), QStringLiteral("2024-06-13")}));
    for (int col = 0; col < 8; ++col)
        EXPECT_EQ(rated.GetColAlignment(col), ZorControl::taCenter) << col;

    const auto forecast = listWindow(
        QStringLiteral("最新预测数据"), QStringLiteral("最新预测数据"), MoreList,
        moreList(QStringLiteral("最新预测数据"),
                 {QStringLiteral("<I C1=\"600000\" C2=\"浦发银行\" C3=\"甲\" C4=\"2024-06-14\" C5=\"2024\" C6=\"1.1\" "
                                 "C7=\"1.2\" C8=\"1.3\" C9=\"买入\" C10=\"5\"/>")}));
    // The forecast list uses C1 to C10 without a gap, so with the number in front it fills 11
    // columns and C10 lands in column 10.
    EXPECT_EQ(row(*forecast->sgrdShowMore, 1),
              (QStringList{QStringLiteral("01"), QStringLiteral("600000"), QStringLiteral("浦发银行"),
                           QStringLiteral("甲"), QStringLiteral("2024-06-14"), QStringLiteral("2024"),
                           QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("1.3"), QStringLiteral("买入"),
                           QStringLiteral("5")}));
    EXPECT_EQ(forecast->sgrdShowMore->GetColAlignment(10), ZorControl::taCenter);

    // The caption matches a list in the file but Key does not, so this shows that Key decides. Had
    // the caption been used, the two reports would have given three rows.
    const auto other = listWindow(QStringLiteral("机构晨会"), QStringLiteral("没有的列表"), MoreList,
                                  moreList(QStringLiteral("机构晨会"), reports));
    EXPECT_EQ(other->sgrdShowMore->GetRowCount(), 2) << "no such list: the grid stays empty";
}

// A morning-meeting title downloads its report from the report address into
// YJBG; a forecast's code opens its rating page.
TEST_F(ShowMoreTest, TheHotClicksDownloadAReportOrOpenTheRatingPage)
{
    web.serve(QStringLiteral("/YJBG/r1.pdf"), "%PDF-1.4 r1");
    const QStringList reports{QStringLiteral("<I C1=\"晨会一\" C2=\"2024-06-14\" Link=\"r1.pdf\"/>"),
                              QStringLiteral("<I C1=\"晨会二\" C2=\"2024-06-13\" Link=\"..\\..\\Config\\run.sh\"/>")};
    const auto morning = listWindow(QStringLiteral("机构晨会"), QStringLiteral("机构晨会"), MoreList,
                                    moreList(QStringLiteral("机构晨会"), reports));
    hotClick(*morning, 1, 1);
    ASSERT_EQ(morning->DownForms().Count(), 1);
    EXPECT_EQ(morning->DownForms().Form(0).URL, web.base() + QStringLiteral("YJBG/r1.pdf"));
    // The download finishes after the click has returned, so the test has to wait until the file
    // is opened. The expected address shows where it was saved: YJBG in the work folder, under the
    // name in the link.
    ASSERT_TRUE(waitUntil([&] { return !desktop.opened.isEmpty(); }));
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(work.path(QStringLiteral("YJBG/r1.pdf")))});
    // The second link climbs out of YJBG with "..", so this click must send no request and write
    // no file. Because downloads finish late, the checks come after a pause and not straight after
    // the click.
    hotClick(*morning, 1, 2);
    qmxtest::settle();
    // The list still holds the first click's request alone.
    EXPECT_EQ(web.requested, QStringList{QStringLiteral("/YJBG/r1.pdf")}) << "a list path is checked too";
    EXPECT_FALSE(QFile::exists(work.path(QStringLiteral("Config/run.sh"))));

    const auto codes = std::make_shared<qmxtest::CurrentCode>(QStringLiteral("600000"));
    const auto addresses = std::make_shared<servicefakes::RecordingAddressServices>();
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codesAssigned(ZorPlugInterface::CodeNumServices, codes);
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> addressesAssigned(ZorPlugInterface::AddressServices,
                                                                                addresses);
    const auto forecast = listWindow(
        QStringLiteral("最新预测数据"), QStringLiteral("最新预测数据"), MoreList,
        moreList(QStringLiteral("最新预测数据"), {QStringLiteral("<I C1=\"000001\"/>"), QStringLiteral("<I C1=\"abc\"/>")}));
    // The first row's code 000001 is passed on with a leading 1, as 1000001, both to the code
    // service and in the page address. The second row's "abc" is not a code, so neither recording
    // gets a second entry.
    hotClick(*forecast, 1, 1);
    hotClick(*forecast, 1, 2);
    EXPECT_EQ(codes->madeCurrent, QStringList{QStringLiteral("1000001")});
    EXPECT_EQ(addresses->entered, QStringList{QStringLiteral("个股评测|1000001")});
}

class ShowMoreMDTest : public ShowMoreTest {
protected:
    std::shared_ptr<qmxtest::CurrentCode> codes = std::make_shared<qmxtest::CurrentCode>(QStringLiteral("600000"));
    // Members are initialised in the order they are declared, and this one reads codes, so it must
    // stay below it.
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codesAssigned{ZorPlugInterface::CodeNumServices, codes};

    std::unique_ptr<TFrmShowMoreMD> newsWindow(TMoreFormType type, const QByteArray& list)
    {
        auto form = std::make_unique<TFrmShowMoreMD>();
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->setWindowTitle(QStringLiteral("公司新闻动态"));
        form->Key = QStringLiteral("更多新闻动态");
        // The kind, like Key, has to be set before the list arrives: receiving the list asks for
        // the first item's text at once, and the kind decides the name of that file.
        form->FMoreType = type;
        form->CtrlReciveFile(QStringLiteral("QMX\\GGPC\\XWDT\\600000\\More\\XWDT.dat"), QString(), &list);
        return form;
    }
};

// The first item's text is asked for at once; a later click asks for its
// row's, and only the text asked for last is shown.
TEST_F(ShowMoreMDTest, TheFirstItemsTextShowsWithoutAClickAndAClickShowsItsRows)
{
    const auto form = newsWindow(TMoreFormType::mftGGPCDynaNews, newsList(5));
    // The name is put together from the current code, 600000, and the ID in the row's hidden
    // column 3, here N1.
    EXPECT_EQ(form->DetailFile(1), QStringLiteral("QMX\\GGPC\\XWDT\\600000\\More\\N1.dat"));
    EXPECT_EQ(form->LblContent->text(), QStringLiteral("新闻1"));
    const QByteArray first = article(QStringLiteral("第一条新闻的正文"));
    // An answer is matched by its file name. Row 2 was never clicked, so its text is dropped even
    // though the packet itself is good.
    form->NewsDownFileRoleReciveFile(form->DetailFile(2), QString(), &first);
    EXPECT_TRUE(form->Rerx1->toPlainText().isEmpty()) << "not asked for";
    form->NewsDownFileRoleReciveFile(form->DetailFile(1), QString(), &first);
    EXPECT_EQ(form->Rerx1->toPlainText(), QStringLiteral("第一条新闻的正文"));


    bool canSelect = true;
    // The click on row 3 replaces the pending request of row 1, so from here on N3.dat is the
    // answer the window accepts.
    form->sgrdShowMore->GetOnHotClick()(form->sgrdShowMore, 1, 3, canSelect);
    EXPECT_TRUE(form->Rerx1->toPlainText().isEmpty()) << "cleared while the text comes";
    EXPECT_EQ(form->DetailFile(3), QStringLiteral("QMX\\GGPC\\XWDT\\600000\\More\\N3.dat"));
    EXPECT_EQ(form->LblContent->text(), QStringLiteral("新闻3"));
    const QByteArray third = article(QStringLiteral("第三条"));
    // This stands for a slow answer that arrives after the user has moved on. Showing it would put
    // the first item's text under the third item's title.
    form->NewsDownFileRoleReciveFile(form->DetailFile(1), QString(), &first);
    EXPECT_TRUE(form->Rerx1->toPlainText().isEmpty()) << "row 1 was asked for before";
    form->NewsDownFileRoleReciveFile(form->DetailFile(3), QString(), &third);
    EXPECT_EQ(form->Rerx1->toPlainText(), QStringLiteral("第三条"));
}

TEST_F(ShowMoreMDTest, EachKindNamesItsDetailFile)
{
    const auto news = newsWindow(TMoreFormType::mftSYDynaNews, newsList(3));
    // Front page news is named by its row number in two digits, so row 2 gives XWDT02 and neither
    // the ID nor the current code appears in the name.
    EXPECT_EQ(news->DetailFile(2), QStringLiteral("QMX\\FWSY_New\\XWDT02.dat"));
    // DetailFile reads the kind at each call, so one window can stand in for all of them.
    // Announcements use code and ID as company news does, but in another folder.
    news->FMoreType = TMoreFormType::mftLastAnnounce;
    EXPECT_EQ(news->DetailFile(2), QStringLiteral("QMX\\GGPC\\ZXGGXX\\600000\\More\\N2.dat"));
    news->FMoreType = TMoreFormType::mftOther;
    EXPECT_EQ(news->DetailFile(2), QString());
    news->FMoreType = TMoreFormType::mftGGPCDynaNews;
    // The ID becomes part of a file path, so one with dots, a slash or backslash, a space or
    // nothing in it gives an empty name.
    for (const char* id : {"..", "a\\b", "../N1", "", "N 1"}) {
        news->sgrdShowMore->SetCells(3, 2, QString::fromLatin1(id));
        EXPECT_EQ(news->DetailFile(2), QString()) << "ID " << id;
    }
    codes = std::make_shared<qmxtest::CurrentCode>(QString());
    ZorPlugInterface::CodeNumServices.set(codes);
    // Row 1 is asked for because row 2 still holds the last bad ID. Row 1's N1 is good, so the
    // empty name can come from the missing code alone.
    EXPECT_EQ(news->DetailFile(1), QString()) << "no current security";
}

// The front page's news texts are text files, UTF-8 or GBK; other files of
// XML carry their text as HTML.
TEST_F(ShowMoreMDTest, TextAndXmlDetailsAreShown)
{
    const auto form = newsWindow(TMoreFormType::mftSYDynaNews, newsList(2));
    const QByteArray utf8 = QStringLiteral("第一行\r\n第二行").toUtf8();
    // No click is needed here, because opening the window has already asked for row 1. The CR LF
    // in the file comes out as a single line break.
    form->NewsDownFileRoleReciveFile(QStringLiteral("QMX\\FWSY_New\\XWDT01.dat"), QString(), &utf8);
    EXPECT_EQ(form->Rerx1->toPlainText(), QStringLiteral("第一行\n第二行"));

    // Without this click the window would still be waiting for XWDT01 and would drop the answer
    // for row 2.
    bool canSelect = true;
    form->sgrdShowMore->GetOnHotClick()(form->sgrdShowMore, 1, 2, canSelect);
    // This text is handed over just as the UTF-8 one was, so the window has to tell the encoding
    // from the bytes.
    const QByteArray gbk = classlib::toGbk(QStringLiteral("国标文字"));
    form->NewsDownFileRoleReciveFile(QStringLiteral("QMX\\FWSY_New\\XWDT02.dat"), QString(), &gbk);
    EXPECT_EQ(form->Rerx1->toPlainText(), QStringLiteral("国标文字"));
}

// The rating list's details are read from the local rating file.
TEST_F(ShowMoreMDTest, TheRatingListsDetailsComeFromTheLocalRatingFile)
{
    // The file must be there before the list arrives, since the first item's details are read from
    // it at once. C10 is the title shown in the label and C9 the text, whose HTML tags are escaped
    // to fit into an XML attribute.
    testsupport::writeFile(
        work.path(QStringLiteral("QMX/FWSY_New/MorePJ.xml")),
        moreList(QStringLiteral("最新股票评级"),
                 {QStringLiteral("<I C1=\"600000\" C9=\"&lt;p&gt;一&lt;/p&gt;\" C10=\"报告一\"/>"),
                  QStringLiteral("<I C1=\"000001\" C9=\"第二篇&lt;br&gt;第二行\" C10=\"报告二\"/>")}));
    auto form = std::make_unique<TFrmShowMoreMD>();
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->setWindowTitle(QStringLiteral("最新股票评级"));
    form->Key = QStringLiteral("最新股票评级");
    form->FMoreType = TMoreFormType::mftLastStock;
    const QByteArray list = testsupport::readFile(work.path(QStringLiteral("QMX/FWSY_New/MorePJ.xml")));
    form->CtrlReciveFile(QStringLiteral("QMX\\FWSY_New\\MorePJ.xml"), QString(), &list);
    EXPECT_EQ(form->LblContent->text(), QStringLiteral("报告一"));
    bool canSelect = true;
    form->sgrdShowMore->GetOnHotClick()(form->sgrdShowMore, 1, 2, canSelect);
    EXPECT_EQ(form->LblContent->text(), QStringLiteral("报告二"));
    // The escaped br in C9 is turned back into a tag and then shown as a line break, not as text.
    EXPECT_EQ(form->Rerx1->toPlainText(), QStringLiteral("第二篇\n第二行"));
    // Items count from 1 and the file has two, so asking for the third must leave the details of
    // the second on show.
    form->FillMore(work.path(QStringLiteral("QMX/FWSY_New/MorePJ.xml")), 3);
    EXPECT_EQ(form->LblContent->text(), QStringLiteral("报告二")) << "no third item";
}

// The header row is drawn on the theme's title picture.
TEST_F(ShowMoreMDTest, TheHeaderRowLiesOnTheTitlePicture)
{
    writeShowMoreIni("[公司新闻动态]\nTitle0=序号\nWidth0=40\nTitle1=信息标题\nWidth1=540\nTitle2=公布日期\nWidth2=120\n");
    const auto form = newsWindow(TMoreFormType::mftGGPCDynaNews, newsList(3));
    form->InitUI();
    form->resize(675, 459);
    form->show();
    EXPECT_FALSE(form->Image1->isVisible()) << "no separator over company news";
    // The grid is grabbed after show, once it has its final size. The sample is taken two pixels
    // in from the corner of the second header cell, where the picture's red must show.
    const QImage shot = form->sgrdShowMore->grab().toImage();
    const QRect header = form->sgrdShowMore->CellRect(1, 0);
    EXPECT_EQ(shot.pixelColor(header.left() + 2, header.top() + 2), QColor(Qt::red));
}

}  // namespace
