// The message centre's list window: its layout, the rows it fills and marks
// read, the text of a row, and the colours of its cells.
#include "MsgCentFixture.h"

#include "StatusBarL2/messages/MsgCentList.h"

#include "QMXSYShare/grid/StringGridEx.h"
#include "ThemeFakes.h"
#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "classlib/DelphiMath.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace msgcenttest {
namespace {

// A carriage return ends a line, a line feed alone does not. In the fourth case the cuts give 甲, a
// lone line feed, two line feeds with 乙, and 丙; stripping the leading breaks empties the second
// piece, which is dropped, and leaves three lines.
TEST(MsgContentLines, TheTextIsCutAtCarriageReturnsWithoutLeadingLineBreaks)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"", {}},
        {"  一行  ", {"一行"}},
        {"甲\r\n乙", {"甲", "乙"}},
        {"甲\r\n\r\n\n乙\r丙", {"甲", "乙", "丙"}},
        {"\r\n甲\r\n", {"甲"}},
        {"甲\n乙", {"甲\n乙"}},
    };
    for (const auto& [content, lines] : cases) {
        SCOPED_TRACE(content);
        EXPECT_EQ(MsgContentLines(QString::fromUtf8(content)), lines);
    }
}

// The limit counts GBK bytes, not characters: 33 Chinese characters make 66 bytes and need the
// higher band, while 64 Latin letters still fit the lower one. Each pair of cases sits on both
// sides of the limit.
TEST(MsgTitleBandHeight, TitlesOfUpTo64BytesTake29PixelsLongerOnes42)
{
    EXPECT_EQ(MsgTitleBandHeight(QString(32, QChar(0x6D88))), 29);  // 32 characters of two GBK bytes
    EXPECT_EQ(MsgTitleBandHeight(QString(33, QChar(0x6D88))), 42);
    EXPECT_EQ(MsgTitleBandHeight(QString(64, u'a')), 29);
    EXPECT_EQ(MsgTitleBandHeight(QString(65, u'a')), 42);
}

// Drives the list window without a message centre: a test hands it a data set, the ID to open on
// and today's date, then fills the grid. Read marks go straight to the shared lists, which the
// base fixture resets.
class MsgCentListTest : public MsgCentServicesFixture {
protected:
    MsgCentListTest()
    {
        RegisterMsgCentParams();
        // The colour values hold red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue;
        // the painting test below expects them that way round.
        theme->colors->colors = {{QStringLiteral("QMX_HighLightColor1"), 0x0000FF},
                                 {QStringLiteral("QMX_HighLightColor2"), 0x00FF00},
                                 {QStringLiteral("Jr_GridRowSelectColor"), 0xFF0000},
                                 {QStringLiteral("Grid_SelTxtColor"), 0xFFFFFF},
                                 {QStringLiteral("Grid_UnSelTxtColor"), 0x000000}};
    }

    // Goes through the same packet bytes that the centre receives, so field names and types are
    // those of a downloaded list.
    classlib::ClientDataSet Messages(const std::vector<MessageRow>& rows) const
    {
        classlib::ClientDataSet messages;
        messages.loadFromPacket(MessageList(rows));
        return messages;
    }

    // The blanks around the title and the line break in the text are deliberate: expected values
    // such as 标题2 hold only if the window trims and splits.
    MessageRow Row(const QString& id, int type = 1, const QDateTime& published = MsgCentMorning()) const
    {
        return {id, type, QStringLiteral(" 标题") + id + u' ', QStringLiteral("第一行\r\n第二行"), published};
    }

    // Must stand before the guard, which is initialised from it. The guard withdraws the theme
    // service at the end of the test, so the next test does not inherit these colours.
    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
    struct ThemeGuard {
        explicit ThemeGuard(std::shared_ptr<themefakes::FakeTheme> theme) { palettehub::ColorThemeServices.set(theme); }
        ~ThemeGuard() { palettehub::ColorThemeServices.reset(); }
    } themeGuard_{theme};
};

TEST_F(MsgCentListTest, AFixedDialogWithTheGridOverTheTitleAndText)
{
    TfmMsgCentList list;
    EXPECT_EQ(list.windowTitle(), QStringLiteral("岳通解盘"));
    EXPECT_EQ(list.size(), QSize(749, 463));
    // Equal limits are what make the dialog fixed in size.
    EXPECT_EQ(list.minimumSize(), list.maximumSize());
    list.show();
    EXPECT_EQ(list.strngrd1->height(), 6 * 28);
    // The first layout has a time column of 125 pixels; the share of 35 percent applies once the
    // grid is resized, as a later test shows.
    EXPECT_EQ(list.strngrd1->GetColWidths(0), 125);
    // The two visible columns fill the viewport exactly, and the ID column is kept at width 0: it
    // holds data for lookups without being seen.
    EXPECT_EQ(list.strngrd1->GetColWidths(0) + list.strngrd1->GetColWidths(1), list.strngrd1->viewport()->width());
    EXPECT_EQ(list.strngrd1->GetColWidths(2), 0);
    EXPECT_LT(list.strngrd1->geometry().bottom(), list.TitleBand->geometry().top());
    EXPECT_LT(list.TitleBand->geometry().bottom(), list.RxRE->geometry().top());
    // Ten pixels of margin and one of frame make 11 on both axes.
    EXPECT_EQ(list.strngrd1->mapTo(&list, QPoint(0, 0)), QPoint(11, 11)) << "10 pixels around a framed panel";
}

TEST_F(MsgCentListTest, EscapeClosesTheWindow)
{
    TfmMsgCentList list;
    list.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the window and handled before the call returns, so no waiting is needed and
    // keyboard focus plays no part.
    QApplication::sendEvent(&list, &escape);
    EXPECT_FALSE(list.isVisible());
}

TEST_F(MsgCentListTest, AResizedGridGivesTheTimeColumn35PercentAndTheTitleTheRest)
{
    TfmMsgCentList list;
    // Qt holds back the resize event of a hidden widget until it is shown, so the window must be
    // visible before the grid is resized.
    list.show();
    for (const int width : {401, 500, 737}) {
        SCOPED_TRACE(width);
        list.strngrd1->resize(width, list.strngrd1->height());
        const int client = list.strngrd1->viewport()->width();
        // Guards the checks below against a collapsed viewport, where widths of 0 would agree with
        // each other.
        ASSERT_GT(client, width / 2);
        // With a client width of 500 the columns are 175 and 325. The title takes the remainder,
        // not a rounded 65 percent, so the sum always meets the client width.
        EXPECT_EQ(list.strngrd1->GetColWidths(0), classlib::roundToInt(client * 0.35));
        EXPECT_EQ(list.strngrd1->GetColWidths(1), client - list.strngrd1->GetColWidths(0));
        EXPECT_EQ(list.strngrd1->GetColWidths(2), 0);
    }
}

// The row count is the number shown if that is above eight, otherwise the larger of eight and the
// number of messages. Ten messages with four switched off show six but keep ten rows; twelve with
// three switched off show nine and get nine rows.
TEST_F(MsgCentListTest, FillingShowsTheWantedKindsInAtLeastEightRows)
{
    struct Case {
        int messages;
        int switchedOffFocus;  // of them, type 2
        int rows;  // at least one per message, unless more than eight are shown
    };
    for (const Case c : {Case{3, 0, 8}, Case{10, 0, 10}, Case{10, 4, 10}, Case{12, 3, 9}, Case{0, 0, 8}}) {
        SCOPED_TRACE(c.messages * 100 + c.switchedOffFocus);
        // Set in each round, because the parameters outlive the window and the round before may
        // have switched the kind off.
        params->SetParamValue(MsgCentTypeSection, QStringLiteral("每日焦点"),
                              c.switchedOffFocus ? QStringLiteral("0") : QStringLiteral("1"), false);
        std::vector<MessageRow> rows;
        // The messages of type 2 come first, so the first ID shown equals the number switched off:
        // with 4 of 10, row 0 holds ID 4 and row 5 holds ID 9.
        for (int i = 0; i < c.messages; ++i)
            rows.push_back(Row(QString::number(i), i < c.switchedOffFocus ? 2 : 1));
        TfmMsgCentList list;
        list.SetData(Messages(rows), QString(), MsgCentMorning().date());
        list.FilllGrid();
        EXPECT_EQ(list.strngrd1->GetRowCount(), c.rows);
        const int shown = c.messages - c.switchedOffFocus;
        // With nothing shown there is no last row, and shown - 1 would be -1.
        if (shown > 0) {
            EXPECT_EQ(list.strngrd1->GetCells(2, 0), QString::number(c.switchedOffFocus));
            EXPECT_EQ(list.strngrd1->GetCells(2, shown - 1), QString::number(c.messages - 1));
        }
        // With 10 of 10 or 9 of 12 shown this index lies one past the last row; an empty text is
        // expected there as well.
        EXPECT_TRUE(list.strngrd1->GetCells(2, shown).isEmpty());
    }
}

// The cells are trimmed, but the history gets the ID with its blanks, exactly as the data set
// holds it. Code that compares a cell with the history has to allow for that.
TEST_F(MsgCentListTest, CellsHoldTheTrimmedTimeTitleAndId)
{
    TfmMsgCentList list;
    list.SetData(Messages({{QStringLiteral(" M1 "), 1, QStringLiteral("  标题  "), QString(), MsgCentMorning()}}),
                 QString(), MsgCentMorning().date());
    list.FilllGrid();
    EXPECT_EQ(list.strngrd1->GetCells(0, 0), QStringLiteral("2024-06-14 10:00:30"));
    EXPECT_EQ(list.strngrd1->GetCells(1, 0), QStringLiteral("标题"));
    EXPECT_EQ(list.strngrd1->GetCells(2, 0), QStringLiteral("M1"));
    EXPECT_EQ(list.Label1->text(), QStringLiteral("标题"));
    EXPECT_EQ(MsgCent().GMsgCentHistList, QStringList{QStringLiteral(" M1 ")}) << "recorded by its ID";
}

// Four messages cover the cases: A is in the history already and must not be added twice, B is new
// and moves over, C is of tomorrow and stays pending, D is of yesterday and enters neither list.
TEST_F(MsgCentListTest, OnlyMessagesOfTodayAreMarkedReadAndEachOnce)
{
    MsgCent().GMsgCentDateList = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    MsgCent().GMsgCentHistList = {QStringLiteral("A")};
    TfmMsgCentList list;
    list.SetData(Messages({Row(QStringLiteral("A")), Row(QStringLiteral("B")),
                           Row(QStringLiteral("C"), 1, MsgCentMorning().addDays(1)),
                           Row(QStringLiteral("D"), 1, MsgCentMorning().addDays(-1))}),
                 QString(), MsgCentMorning().date());
    list.FilllGrid();
    EXPECT_EQ(MsgCent().GMsgCentDateList, QStringList{QStringLiteral("C")});
    EXPECT_EQ(MsgCent().GMsgCentHistList, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// The IDs equal the row numbers, so opening on ID 7 must select row 7. Nine messages, more than
// the minimum of eight rows, let the last check reach a row that only a full list has.
TEST_F(MsgCentListTest, ChoosingARowShowsItsTitleAndTextFromTheTop)
{
    std::vector<MessageRow> rows;
    for (int i = 0; i < 9; ++i)
        rows.push_back(Row(QString::number(i)));
    // Forty characters are 80 GBK bytes, above the limit of 64, hence the band of 42 pixels below.
    rows[7].title = QString(40, QChar(0x6D88));
    rows[7].content = QStringLiteral("\r\n甲\r\n\r\n乙\r\n") + QString(400, u'长');
    TfmMsgCentList list;
    list.SetData(Messages(rows), QStringLiteral("7"), MsgCentMorning().date());
    list.FilllGrid();
    EXPECT_EQ(list.strngrd1->GetRow(), 7);
    EXPECT_EQ(list.Label1->text(), rows[7].title);
    EXPECT_EQ(list.TitleBand->height(), 42);
    EXPECT_TRUE(list.RxRE->toPlainText().startsWith(QStringLiteral("甲\n乙\n长")));
    // Going from a long message to a short one shows that text and band height are replaced, not
    // added to or kept from the row before.
    list.ShowRow(2);
    EXPECT_EQ(list.Label1->text(), QStringLiteral("标题2"));
    EXPECT_EQ(list.TitleBand->height(), 29);
    EXPECT_EQ(list.RxRE->toPlainText(), QStringLiteral("第一行\n第二行"));
    list.ShowRow(8);
    EXPECT_EQ(list.Label1->text(), QStringLiteral("标题8")) << "nine messages fill rows 0 to 8";
}

TEST_F(MsgCentListTest, AnEmptyRowClearsTheTextAndKeepsTheTitle)
{
    TfmMsgCentList list;
    list.SetData(Messages({Row(QStringLiteral("A"))}), QString(), MsgCentMorning().date());
    list.FilllGrid();
    // One message still gives eight rows, so row 5 exists but has no message behind it.
    list.ShowRow(5);
    EXPECT_TRUE(list.RxRE->toPlainText().isEmpty());
    EXPECT_EQ(list.Label1->text(), QStringLiteral("标题A"));
}

// Message text comes from outside the program, so tags must appear as characters. Qt labels guess
// the format by default; the title therefore needs the plain format set explicitly.
TEST_F(MsgCentListTest, TextIsShownAsWrittenNeverAsMarkup)
{
    MessageRow row = Row(QStringLiteral("A"));
    row.title = QStringLiteral("<b>粗</b>");
    row.content = QStringLiteral("<a href=\"http://x\">链接</a>");
    TfmMsgCentList list;
    list.SetData(Messages({row}), QString(), MsgCentMorning().date());
    list.FilllGrid();
    EXPECT_EQ(list.Label1->textFormat(), Qt::PlainText);
    EXPECT_EQ(list.RxRE->toPlainText(), row.content);
    EXPECT_FALSE(list.RxRE->GetAutoURLDetect());
}

// Odd rows, even rows and the selected row in their theme colours.
TEST_F(MsgCentListTest, CellsArePaintedInTheirRowsColours)
{
    TfmMsgCentList list;
    // Opening on C selects row 2, which puts an even, an odd and a selected row in one picture.
    list.SetData(Messages({Row(QStringLiteral("A")), Row(QStringLiteral("B")), Row(QStringLiteral("C"))}),
                 QStringLiteral("C"), MsgCentMorning().date());
    list.FilllGrid();
    list.show();
    // The sample points count rows from the top of the viewport, so row 0 must be the first one
    // visible.
    list.strngrd1->SetTopRow(0);
    QImage picture(list.strngrd1->viewport()->size(), QImage::Format_RGB32);
    {
        // The inner block ends the painter before the pixels are read from the image.
        QPainter painter(&picture);
        list.strngrd1->PaintTo(painter);
    }
    // Five pixels from the right edge is title column beyond the short titles, so the sample meets
    // background and not text; 14 is the middle of a row of 28 pixels.
    const int x = list.strngrd1->viewport()->width() - 5;
    EXPECT_EQ(picture.pixelColor(x, 28 * 0 + 14), QColor(0, 255, 0)) << "row 0: QMX_HighLightColor2";
    EXPECT_EQ(picture.pixelColor(x, 28 * 1 + 14), QColor(255, 0, 0)) << "row 1: QMX_HighLightColor1";
    EXPECT_EQ(picture.pixelColor(x, 28 * 2 + 14), QColor(0, 0, 255)) << "row 2 selected: Jr_GridRowSelectColor";
    // Row 3 holds no message and still gets the colour of odd rows.
    EXPECT_EQ(picture.pixelColor(x, 28 * 3 + 14), QColor(255, 0, 0));
}

}  // namespace
}  // namespace msgcenttest
