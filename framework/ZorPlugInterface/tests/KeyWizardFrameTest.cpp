/*
 * Drives TKeyWizardFrm against a small securities table in a temporary user database and checks
 * which rows its list shows, in what order, and how it looks. The fixture publishes the work path,
 * the database pools, the user database, the parameters and the theme through global service
 * variables before a test builds its frame, and resets them in reverse order afterwards. A typical
 * test opens the code list, sends key events straight to the input and compares column 0 of the
 * grid with the expected codes. The navigation tests compare the dataset's record number with the
 * grid's row, so the order of the seeded rows matters to them too.
 */
#include "ZorPlugInterface/ui/KeyWizardFrame.h"

#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ServiceFakes.h"
#include "TemplateDatabases.h"
#include "ThemeFakes.h"

#include "palettehub/ColorThemeInterface.h"
#include "palettehub/ParamServices.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMap>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace ZorPlugInterface;
using classlib::FilterExpression;

namespace {

// One row of SECURITIESCODETABLE. The name is UTF-8 text and the code and initials are Latin-1, so
// SetUp converts them differently.
struct Security {
    // The default sort key within a market, and not always in step with the displayed code:
    // 1700000 is displayed as 500001 and so comes after 600036 by default.
    int codeNum;
    // Rows of markets 30 and 33 are left out by default and appear with a+h support on, or when a
    // caller's filter asks for them.
    int marketType;
    const char* name;
    const char* displayedCode;
    const char* pinyin;
    // 2 marks the one bond, which the list draws in its own font colour; the other rows have 1.
    int codeType;
};

// In DEFAULT_INDEX order (market, then code number).
const Security kSecurities[] = {
    {1600000, 1, "浦发银行", "600000", "PFYH", 1},
    {1600036, 1, "招商银行", "600036", "ZSYH", 1},
    {1700000, 1, "华夏基金", "500001", "HXJJ", 1},
    {2000001, 2, "平安银行", "000001", "PAYH", 1},
    {2010107, 2, "国债0107", "010107", "GZ", 2},
    {3000700, 30, "腾讯控股", "00700", "TXKG", 1},
    {3302318, 33, "中国平安", "02318", "ZGPA", 1},
};

// The wizard's colours ($00BBGGRR).
const QMap<QString, palettehub::TColor> kWizardColors{
    {"KeyEditBK", 0x0000FF00}, {"KeyEditFont", 0x00000000}, {"KeyLineBk", 0x00FF0000}, {"KeyLineFont", 0x00FFFFFF},
    {"KeyGDebtC", 0x0000FFFF}, {"KeyGCommC", 0x00FF00FF},   {"KeyHLineBk", 0x000000FF}, {"KeyHLineFont", 0x00FFFFFF}};

// Builds the same type that shown() returns, so that one EXPECT_EQ compares content, order and
// length.
QStringList codes(std::initializer_list<const char*> displayedCodes)
{
    QStringList list;
    for (const char* code : displayedCodes)
        list << QString::fromLatin1(code);
    return list;
}

class KeyWizardFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Everything below writes into this folder. A fatal failure in SetUp makes gtest skip the
        // test body, while TearDown still runs.
        ASSERT_TRUE(folder.isValid());
        const QString data = folder.path() + u'/';
        SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
        ZorDatabaseProcPools.set(std::make_shared<TZorDatabaseProcPools>());
        // The database file lies in the test's own temporary folder, so each test starts with just
        // the rows inserted below.
        users = testsupport::openTemplateCopy(*ZorDatabaseProcPools.get(), testsupport::TemplateDatabase::UserData,
                                              data + QStringLiteral("UserData.Suc2"), 3);
        UserDataServices.set(users);
        ParamServices.set(params);
        theme->colors->colors = kWizardColors;
        palettehub::ColorThemeServices.set(theme);
        for (const Security& s : kSecurities) {
            // A row that was not stored stops the test here instead of showing up later as a
            // puzzling difference in an expected list.
            ASSERT_EQ(users->ExecSQL(QStringLiteral("insert into SECURITIESCODETABLE (CODENUM, MARKETTYPE, CODENAME, "
                                                    "CODECNUM, CODEPINYIN, CODETYPE) values (?, ?, ?, ?, ?, ?)"),
                                     {s.codeNum, s.marketType, QString::fromUtf8(s.name),
                                      QString::fromLatin1(s.displayedCode), QString::fromLatin1(s.pinyin), s.codeType}),
                      1);
        }
        // Of the seeded rows only 600036 has the initials ZSYH, so it is the only one whose shown
        // pinyin is replaced.
        ASSERT_EQ(users->ExecSQL(QStringLiteral("insert into MPINYINLIST (FROMPINYIN, TOPINYIN) values (?, ?)"),
                                 {QStringLiteral("ZSYH"), QStringLiteral("ZSYX")}),
                  1);
    }
    // The service variables are global: without the resets they would hand this test's database
    // and theme to the next test. What was set last goes first.
    void TearDown() override
    {
        palettehub::ColorThemeServices.reset();
        ParamServices.reset();
        UserDataServices.reset();
        ZorDatabaseProcPools.reset();
        SysWorkDataPath.reset();
    }

    // Has to come before the frame opens its list; the a+h test sets it before it even constructs
    // the frame.
    void setAPlusH(bool on)
    {
        params->SetParamValue(QStringLiteral("功能"), QStringLiteral("支持a+h"), on ? u"1"_qs : u"0"_qs, false);
    }

    // The key code is Key_unknown, so the input can go by the event's text only. sendEvent
    // delivers synchronously and needs no focus, which lets a test read the list right after the
    // call.
    static void type(TKeyWizardFrm& frame, const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(frame.InputE(), &press);
        }
    }

    // The displayed codes of the list, top to bottom.
    static QStringList shown(const TKeyWizardFrm& frame)
    {
        const TCodeListGrid& grid = *frame.DBGrid1();
        QStringList list;
        // Reads the grid's cells rather than the dataset, so a filter that did not reach the grid
        // would be noticed.
        for (int record = 0; record < grid.RecordCount(); ++record)
            list << grid.CellText(0, record);
        return list;
    }

    // Declared first because params takes its file path from it during construction. It is also
    // destroyed last, after the fixture has let go of the database and the parameters.
    QTemporaryDir folder;
    std::shared_ptr<IZORDatabaseProc> users;
    std::shared_ptr<palettehub::TParamServices> params =
        std::make_shared<palettehub::TParamServices>(folder.filePath(QStringLiteral("params.dat")));
    std::shared_ptr<themefakes::FakeTheme> theme = std::make_shared<themefakes::FakeTheme>();
};

}  // namespace

TEST_F(KeyWizardFrameTest, TypingFiltersByDisplayedCodeOrPinyinInitials)
{
    TKeyWizardFrm frame;
    frame.OpenCodeList();
    EXPECT_EQ(shown(frame), codes({"600000", "600036", "500001", "000001", "010107"}));

    // The typed text may match anywhere in the code or the initials: "01" finds 500001 and 000001
    // at their ends and 010107 at its start, and "yh" finds PFYH, ZSYH and PAYH. The input shows
    // letters in upper case, whatever case was typed.
    const struct {
        const char* typed;
        const char* input;
        QStringList expected;
    } cases[] = {
        {"600", "600", codes({"600000", "600036"})},
        {"01", "01", codes({"500001", "000001", "010107"})},
        {"yh", "YH", codes({"600000", "600036", "000001"})},
        {"pFyH", "PFYH", codes({"600000"})},
        // The code table's initials count, not the replacement shown for them.
        {"zsyh", "ZSYH", codes({"600036"})},
        {"zsyx", "ZSYX", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Without this the cases would add up in one input, and the second would filter by
        // "60001".
        frame.Clear();
        type(frame, QString::fromLatin1(c.typed));
        EXPECT_EQ(frame.InputE()->text(), QString::fromLatin1(c.input));
        EXPECT_EQ(shown(frame), c.expected);
    }
}

TEST_F(KeyWizardFrameTest, ReplacementInitialsAreShownAsThePinyin)
{
    TKeyWizardFrm frame;
    frame.OpenCodeList();
    classlib::ClientDataSet rows = frame.CodeListCDS();
    // Switches the filter off so that locate can reach the row whatever the list currently shows.
    rows.setFiltered(false);
    ASSERT_TRUE(rows.locate(QStringLiteral("CODENUM"), {1600036}));
    // The replacement goes into the shown field only, while FilterStr keeps the initials of the
    // code table. That is why typing "zsyx" finds nothing.
    EXPECT_EQ(rows.fieldByName(QStringLiteral("CodePinYin")).asString(), u"ZSYX");
    EXPECT_EQ(rows.fieldByName(QStringLiteral("FilterStr")).asString(), u"600036,ZSYH");
}

TEST_F(KeyWizardFrameTest, AnInputStartingWithHOrdersByMarketAndDisplayedCode)
{
    TKeyWizardFrm frame;
    frame.OpenCodeList();
    for (const char* typed : {"h", "H"}) {
        SCOPED_TRACE(typed);
        frame.Clear();
        type(frame, QString::fromLatin1(typed));
        // H occurs in PFYH, ZSYH, HXJJ and PAYH but not in GZ. Within market 1 the displayed code
        // now decides, so 500001 moves ahead of 600000 although its code number 1700000 is the
        // larger; 000001 stays last because market 2 follows market 1.
        EXPECT_EQ(shown(frame), codes({"500001", "600000", "600036", "000001"}));
    }
    frame.Clear();
    type(frame, QStringLiteral("y"));
    EXPECT_EQ(shown(frame), codes({"600000", "600036", "000001"}));
}

TEST_F(KeyWizardFrameTest, TheTenthCharacterClearsTheInputAndShowsEverything)
{
    TKeyWizardFrm frame;
    frame.OpenCodeList();
    // Nine characters are still an ordinary filter, and no seeded row contains them, so the list
    // is empty.
    type(frame, QStringLiteral("600000000"));
    EXPECT_EQ(frame.InputE()->text(), u"600000000");
    EXPECT_TRUE(shown(frame).isEmpty());
    // The input takes up to ten characters, so the tenth is accepted and then triggers the
    // clearing instead of being dropped.
    type(frame, QStringLiteral("0"));
    EXPECT_TRUE(frame.InputE()->text().isEmpty());
    EXPECT_EQ(shown(frame).size(), 5);
}

TEST_F(KeyWizardFrameTest, SetEmptyKeepsTheFilterAndClearFiltersAgain)
{
    TKeyWizardFrm frame;
    frame.OpenCodeList();
    type(frame, QStringLiteral("600"));
    // Empties the text without filtering again: the list still shows the result of "600" although
    // the input is blank.
    frame.SetEmpty();
    EXPECT_TRUE(frame.InputE()->text().isEmpty());
    EXPECT_EQ(shown(frame), codes({"600000", "600036"}));

    type(frame, QStringLiteral("0"));
    // Clear does both: it empties the input and brings back all five default rows.
    frame.Clear();
    EXPECT_EQ(shown(frame).size(), 5);
}

TEST_F(KeyWizardFrameTest, APlusHSupportDecidesOnMarkets30And33)
{
    const struct {
        bool on;
        QStringList expected;
    } cases[] = {
        {false, codes({"600000", "600036", "500001", "000001", "010107"})},
        {true, codes({"600000", "600036", "500001", "000001", "010107", "00700", "02318"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on);
        // The parameter is changed before a new frame is made, so each case opens its list under
        // its own setting.
        setAPlusH(c.on);
        TKeyWizardFrm frame;
        frame.OpenCodeList();
        EXPECT_EQ(shown(frame), c.expected);
    }
}

TEST_F(KeyWizardFrameTest, ACallersFilterKeepsTheMatchingRows)
{
    // A caller's filter takes the place of the default choice of markets: the second case shows
    // 00700 of market 30 although a+h support is off. In the third, "6000*" would find 600000 and
    // 600036 if the star were a wildcard; compared whole, it finds nothing.
    const struct {
        const char* name;
        FilterExpression filter;
        QStringList expected;
    } cases[] = {
        {"bonds", FilterExpression::compare("CodeType", FilterExpression::Compare::Equal, 2), codes({"010107"})},
        {"market 30 too", FilterExpression::in("MARKETTYPE", {2, 30}), codes({"000001", "010107", "00700"})},
        // Texts compare whole, as in the database.
        {"whole text", FilterExpression::compare("CodeCNum", FilterExpression::Compare::Equal, "6000*"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TKeyWizardFrm frame;
        frame.OpenCodeList(c.filter);
        EXPECT_EQ(shown(frame), c.expected);
    }

    // Typing narrows the rows the caller's filter left, here those of market 1, and does not
    // replace that filter.
    TKeyWizardFrm frame;
    frame.OpenCodeList(FilterExpression::in("MARKETTYPE", {1}));
    type(frame, QStringLiteral("zs"));
    EXPECT_EQ(shown(frame), codes({"600036"}));
}

TEST_F(KeyWizardFrameTest, AnEmptyResultLeavesAnEmptyList)
{
    TKeyWizardFrm frame;
    frame.OpenCodeList();
    // The second opening finds no user database. It must drop the five rows of the first one
    // rather than keep them, and typing must still work on the empty list.
    UserDataServices.reset();
    frame.OpenCodeList();
    EXPECT_TRUE(shown(frame).isEmpty());
    type(frame, QStringLiteral("6"));
    EXPECT_TRUE(shown(frame).isEmpty());
}

TEST_F(KeyWizardFrameTest, GeometryAndThemeColours)
{
    TKeyWizardFrm frame;
    frame.OpenCodeList();
    frame.show();
    QApplication::processEvents();
    EXPECT_EQ(frame.size(), QSize(198, 283));
    EXPECT_EQ(frame.InputE()->geometry(), QRect(4, 6, 187, 18));
    EXPECT_EQ(frame.InputE()->maxLength(), 10);
    EXPECT_EQ(frame.DBGrid1()->geometry(), QRect(2, 34, 193, 246));
    const int width = frame.DBGrid1()->viewport()->width();
    // The integer division cuts off fractions: a viewport 193 wide would give columns of 77 and
    // 115, which leaves one pixel over.
    EXPECT_EQ(frame.DBGrid1()->GetColWidths(0), width * 40 / 100);
    EXPECT_EQ(frame.DBGrid1()->GetColWidths(1), width * 60 / 100);
    // The theme's colours have blue in the high byte and red in the low one, so 0x0000FF00 is
    // green.
    EXPECT_EQ(frame.InputE()->palette().color(QPalette::Base), QColor(0, 255, 0));

    // Backgrounds at the right end of the rows, away from the text.
    const QImage grid = frame.DBGrid1()->viewport()->grab().toImage();
    // Row 0 is the current one after opening and takes KeyHLineBk, 0x000000FF, which is red in
    // this byte order. The others take KeyLineBk, 0x00FF0000, which is blue.
    const struct {
        int row;
        QColor background;
    } rows[] = {{0, QColor(255, 0, 0)}, {1, QColor(0, 0, 255)}, {4, QColor(0, 0, 255)}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const int y = frame.DBGrid1()->CellRect(0, r.row).center().y();
        // The grabbed image is in device pixels and the cell rectangle in logical ones, so y is
        // scaled: at a ratio of 2, y 30 becomes 60.
        EXPECT_EQ(grid.pixelColor(grid.width() - 3, y * grid.height() / frame.DBGrid1()->viewport()->height()),
                  r.background);
    }
}

TEST_F(KeyWizardFrameTest, TheWheelMovesTheCurrentRow)
{
    TKeyWizardFrm frame;
    frame.OpenCodeList();
    // A delta of 120 is one notch of a usual wheel. Negative turns go down the list.
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(frame.DBGrid1()->viewport(), &event);
    };
    // The list starts at record 1. Two notches down lead to 3, two up lead back to 1, and one more
    // stays at 1 instead of wrapping round.
    const struct {
        int delta;
        int recNo;
    } steps[] = {{-120, 2}, {-120, 3}, {120, 2}, {120, 1}, {120, 1}};
    for (const auto& step : steps) {
        wheel(step.delta);
        EXPECT_EQ(frame.CodeListCDS().recNo(), step.recNo);
        // recNo counts from 1 and GetRow from 0.
        EXPECT_EQ(frame.DBGrid1()->GetRow(), step.recNo - 1);
    }
}

TEST_F(KeyWizardFrameTest, TypingInTheListGoesOnInTheInput)
{
    TKeyWizardFrm frame;
    frame.OpenCodeList();
    frame.show();
    frame.activateWindow();
    // hasFocus() answers true only in the active window, so the test does not leave the activation
    // to the window system.
    QApplication::setActiveWindow(&frame);
    type(frame, QStringLiteral("6"));
    frame.DBGrid1()->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    QApplication::sendEvent(frame.DBGrid1(), &press);
    QApplication::processEvents();
    EXPECT_TRUE(frame.InputE()->hasFocus());
    // The grid passes the key on and the 0 is appended: the 6 typed before must not be replaced
    // when the focus moves.
    EXPECT_EQ(frame.InputE()->text(), u"60");
    EXPECT_EQ(shown(frame), codes({"600000", "600036"}));
}

TEST_F(KeyWizardFrameTest, KeysAndClicksInTheListMoveTheCurrentRecord)
{
    TKeyWizardFrm frame;
    frame.OpenCodeList();
    frame.show();
    QApplication::processEvents();
    TCodeListGrid& grid = *frame.DBGrid1();
    // Keys go to the grid itself, mouse events to its viewport, in whose coordinates CellRect is
    // given.
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&grid, &event);
    };
    const auto click = [&](int row) {
        const QPoint at = grid.CellRect(1, row).center();
        QMouseEvent event(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &event);
    };
    // The steps build on each other in a list of five rows. Page down from record 2 stops at 5,
    // click(1) means the second row and so record 2, and page up from there ends at 1.
    const struct {
        const char* step;
        std::function<void()> act;
        int recNo;
    } steps[] = {
        {"down", [&] { press(Qt::Key_Down); }, 2},
        {"down again", [&] { press(Qt::Key_Down); }, 3},
        {"up", [&] { press(Qt::Key_Up); }, 2},
        {"page down stops at the last", [&] { press(Qt::Key_PageDown); }, 5},
        {"down at the last", [&] { press(Qt::Key_Down); }, 5},
        {"click", [&] { click(1); }, 2},
        {"page up", [&] { press(Qt::Key_PageUp); }, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        // The dataset's record, the grid's row and its selection have to move together after each
        // step.
        EXPECT_EQ(frame.CodeListCDS().recNo(), s.recNo);
        EXPECT_EQ(grid.GetRow(), s.recNo - 1);
        EXPECT_EQ(grid.GetSelection().Top, s.recNo - 1);
    }

    // Filtering keeps the current record where it stays in the list.
    type(frame, QStringLiteral("6000"));
    EXPECT_EQ(shown(frame), codes({"600000", "600036"}));
    EXPECT_EQ(grid.GetRow(), frame.CodeListCDS().recNo() - 1);
}

TEST_F(KeyWizardFrameTest, RowsTakeTheFontColourOfTheirKind)
{
    TKeyWizardFrm frame;
    frame.OpenCodeList();
    frame.show();
    QApplication::processEvents();
    TCodeListGrid& grid = *frame.DBGrid1();
    const QImage image = grid.viewport()->grab().toImage();
    // Device pixels of the image for each logical pixel of the viewport.
    const qreal scale = qreal(image.height()) / grid.viewport()->height();
    // Any pixel near the colour within the row's text column.
    const auto rowHas = [&](int row, QColor colour) {
        const QRect cell = grid.CellRect(0, row);
        // QRect::bottom() is the last row inside the rectangle, so one is added to get the end of
        // the loop; the same goes for right() below.
        for (int y = int(cell.top() * scale); y < int((cell.bottom() + 1) * scale); ++y) {
            for (int x = int(cell.left() * scale); x < int((cell.right() + 1) * scale); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The three channel differences are added up, and a sum below 60 allows for
                // smoothed text. White and yellow differ by 255 in blue alone, so they cannot be
                // taken for each other.
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) < 60)
                    return true;
            }
        }
        return false;
    };
    const QColor white(255, 255, 255);
    // KeyGDebtC, 0x0000FFFF, has green and red at full and no blue.
    const QColor yellow(255, 255, 0);
    // Row 0 is selected; row 1 is a security, row 4 a bond.
    EXPECT_TRUE(rowHas(0, white));
    EXPECT_TRUE(rowHas(1, white));
    EXPECT_FALSE(rowHas(1, yellow));
    EXPECT_TRUE(rowHas(4, yellow));
    EXPECT_FALSE(rowHas(4, white));
}
