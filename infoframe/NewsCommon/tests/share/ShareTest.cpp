// The shared routines of the information pages.
#include "NewsCommon/share/InfoClasses.h"
#include "NewsCommon/share/InfoPaths.h"
#include "NewsCommon/share/Share.h"

#include "../NewsCommonFixtures.h"
#include "FakeWebView.h"
#include "TestFiles.h"

#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "ZorControl/general/web/ZorWebBrowser.h"
#include "classlib/ClientDataSet.h"
#include "classlib/Paths.h"
#include "classlib/SecuritySettings.h"

#include <QDialog>
#include <QTextBlock>
#include <QTextCursor>
#include <QTreeWidget>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using namespace NewsCommon;
using classlib::FieldType;
using newscommontest::WorkFolder;

// In GBK a digit takes one byte and a Chinese character two, so the year fills bytes 0 to 3, the
// month 6 and 7 and the day 10 and 11. A text that ends early gives the parts it has.
TEST(ShareTest, FmtDTimeTakesTheChineseDateApartByItsGbkBytes)
{
    const struct {
        QString text;
        QString formatted;
    } cases[] = {
        {QStringLiteral("2024年01月05日"), QStringLiteral("20240105")},
        {CnNYR(QDate(1999, 12, 31)), QStringLiteral("19991231")},
        {QStringLiteral("2024年01月"), QStringLiteral("202401")},
        {QStringLiteral("2024"), QStringLiteral("2024")},
        {QString(), QString()},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(FmtDTime(entry.text), entry.formatted) << entry.text.toStdString();
    // Month and day are padded to two digits, which the fixed byte positions of FmtDTime depend
    // on.
    EXPECT_EQ(CnNYR(QDate(2024, 1, 5)), QStringLiteral("2024年01月05日"));
}

// In 1至12月 the runs of digits are 1 and 12. The separator goes between them, and 月 puts M in
// front, giving M1,12. 周 gives W and 年 gives no letter. The separator never follows the letter,
// and a marker without digits leaves the letter alone.
TEST(ShareTest, ExtractionJoinsTheRunsOfTheSetAfterTheMonthOrWeekMarker)
{
    // The caller passes the set of characters to keep, here the decimal digits.
    const QString digits = QStringLiteral("0123456789");
    const struct {
        QString text;
        QString separator;
        QString extracted;
    } cases[] = {
        {QStringLiteral("近3个月"), QStringLiteral(","), QStringLiteral("M3")},
        {QStringLiteral("1至12月"), QStringLiteral(","), QStringLiteral("M1,12")},
        {QStringLiteral("近52周 "), QStringLiteral(","), QStringLiteral("W52")},
        {QStringLiteral("2007至2009年"), QStringLiteral(","), QStringLiteral("2007,2009")},
        {QStringLiteral("1至12月"), QStringLiteral("--"), QStringLiteral("M1--12")},
        {QStringLiteral("全部"), QStringLiteral(","), QString()},
        {QStringLiteral("月"), QStringLiteral(","), QStringLiteral("M")},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(Extraction(entry.text, digits, entry.separator), entry.extracted) << entry.text.toStdString();
}

TEST(ShareTest, SecuTypeGroupsTheMarketTypes)
{
    // Group 1 takes 0, 1, 10 and 11, and group 2 takes 2, 12 and 20. The neighbours 3 and 21 and
    // the unknown market -1 fall to 0, so the groups are no simple ranges.
    const std::pair<int, int> cases[] = {{0, 1},  {1, 1},  {10, 1}, {11, 1}, {2, 2},
                                         {12, 2}, {20, 2}, {21, 0}, {3, 0},  {-1, 0}};
    for (const auto& [marketType, type] : cases)
        EXPECT_EQ(SecuType(marketType), type) << marketType;
}

TEST(CompressStrTest, TheTextComesBackWhole)
{
    // Covers no bytes, one byte, bytes that are not text and a long repeated text. The explicit
    // length 4 is needed because the third begins with a zero byte, at which a C string would end.
    const QByteArray texts[] = {QByteArray(), QByteArrayLiteral("a"), QByteArray("\0\1\2\xff", 4),
                                QByteArrayLiteral("浦发银行 600000 ").repeated(5000)};
    const WorkFolder work;
    for (const QByteArray& text : texts) {
        const QByteArray compressed = CompressStr(text);
        // An empty text need not have a length in front, so just its way back is checked.
        if (!text.isEmpty()) {
            ASSERT_GE(compressed.size(), 4);
            // The first four bytes hold the uncompressed size as a little-endian signed number,
            // the field that withLength overwrites further down.
            EXPECT_EQ(qFromLittleEndian<qint32>(compressed.constData()), text.size()) << "the length comes first";
        }
        EXPECT_EQ(DeCompressStr(compressed), text);
    }
    // None of the good forms may leave an error line.
    EXPECT_TRUE(work.debug->lines().isEmpty());
}

// The inflated size is capped by MaxInflatedTextMiB; refused and damaged forms
// give nothing and one line in the debug log.
class DeCompressStrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A cap of 1 MiB keeps the texts at the limit small enough for a quick test.
        testsupport::writeFile(classlib::securitySettingsPath(), "[Limits]\nMaxInflatedTextMiB=1\n");
    }
    // Removed so that the lowered cap does not reach other tests.
    void TearDown() override { QFile::remove(classlib::securitySettingsPath()); }

    // Returns a copy whose first four bytes claim another size, leaving the compressed data as it
    // was. The form must have at least four bytes.
    static QByteArray withLength(QByteArray form, qint32 length)
    {
        qToLittleEndian(length, form.data());
        return form;
    }

    WorkFolder work;
};

TEST_F(DeCompressStrTest, FormsBeyondTheCapOrDamagedGiveNothing)
{
    constexpr qsizetype MiB = 1024 * 1024;
    const QByteArray atCap(MiB, 'x');
    // The cap is inclusive: exactly 1048576 bytes come back, while the first refused entry has one
    // more.
    EXPECT_EQ(DeCompressStr(CompressStr(atCap)), atCap);

    const QByteArray form = CompressStr(QByteArrayLiteral("净利润"));
    // The text has 9 bytes in UTF-8. Its form is then given a huge, a negative and a too small
    // size, cut short by two bytes, and last replaced by two bytes that cannot even hold the
    // length.
    const QByteArray refused[] = {
        CompressStr(QByteArray(MiB + 1, 'x')),
        withLength(form, 0x7FFFFFFF),
        withLength(form, -1),
        withLength(form, 4),
        form.left(form.size() - 2),
        QByteArrayLiteral("\x09\x00"),
    };
    for (const QByteArray& compressed : refused)
        EXPECT_TRUE(DeCompressStr(compressed).isEmpty());
    const QStringList lines = work.debug->lines();
    // One line for each refused form, so the text at the cap and the compressing have logged
    // nothing.
    EXPECT_EQ(lines.size(), std::size(refused));
    EXPECT_EQ(lines.value(0), QStringLiteral("NewsCommon.bpl->Share->DeCompressStr读流时发生错误!"));
}

// The layout of each paragraph of the edit.
struct Paragraph {
    QString text;
    int spaceBefore;
    int spaceAfter;
    ZorControl::TParaAlignment alignment;
    qreal points;
    bool bold;
    bool operator==(const Paragraph&) const = default;
};

// Reads the layout back through the edit itself, one text block at a time, and checks on the way
// that the line spacing is the same in each paragraph. It moves the edit's cursor.
std::vector<Paragraph> paragraphsOf(ZorControl::TZorRichEdit& edit)
{
    std::vector<Paragraph> paragraphs;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        // GetParagraph2 answers for the paragraph holding the edit's cursor, so the cursor is
        // placed there first.
        edit.setTextCursor(cursor);
        // QTextCursor reports the format of the character before it, so the local cursor steps
        // over the first character. The edit keeps its own copy at the start of the block.
        cursor.movePosition(QTextCursor::NextCharacter);
        ZorControl::TParaAttributes2& paragraph = edit.GetParagraph2();
        EXPECT_EQ(paragraph.GetLineSpacingRule(), ZorControl::TLineSpacingRule::lsSpecifiedOrMore);
        EXPECT_EQ(paragraph.GetLineSpacing(), 16);
        paragraphs.push_back({block.text(), paragraph.GetSpaceBefore(), paragraph.GetSpaceAfter(),
                              paragraph.GetAlignment(), cursor.charFormat().fontPointSize(),
                              cursor.charFormat().fontWeight() == QFont::Bold});
    }
    return paragraphs;
}

// The gap of 8 below the heading belongs to its last line. With a source line the title has 1
// after it and the source 8, and without one the title takes the 8. With neither, the text begins
// at once.
TEST(WriteReTextTest, TheArticleReadsTitleSourceLineAndText)
{
    using enum ZorControl::TParaAlignment;
    // The line break splits the text into two paragraphs, each with its own entry in the expected
    // lists.
    const QString text = QStringLiteral("第一段\n第二段");
    const QString title = QStringLiteral("标题");
    const QString source = QStringLiteral("来源：证券时报");
    const struct {
        QString title;
        QString source;
        std::vector<Paragraph> paragraphs;
    } cases[] = {
        {title, source, {{title, 10, 1, paCenter, 12, true}, {source, 0, 8, paCenter, 10, false},
                         {QStringLiteral("第一段"), 0, 0, paLeftJustify, 0, false},
                         {QStringLiteral("第二段"), 0, 0, paLeftJustify, 0, false}}},
        {title, QString(), {{title, 10, 8, paCenter, 12, true},
                            {QStringLiteral("第一段"), 0, 0, paLeftJustify, 0, false},
                            {QStringLiteral("第二段"), 0, 0, paLeftJustify, 0, false}}},
        {QString(), QString(), {{QStringLiteral("第一段"), 0, 0, paLeftJustify, 0, false},
                                {QStringLiteral("第二段"), 0, 0, paLeftJustify, 0, false}}},
    };
    for (const auto& entry : cases) {
        // A fresh edit for each row, so no layout is left over from the one before.
        ZorControl::TZorRichEdit edit;
        WriteReText(edit, text, entry.title, entry.source);
        EXPECT_EQ(paragraphsOf(edit), entry.paragraphs) << entry.title.toStdString() << entry.source.toStdString();
    }
}

// Puts a recording view inside a real browser control, so the tests see which addresses were asked
// for without loading a page.
class LocalPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto view = std::make_unique<FakeWebView>();
        // Taken before the view is moved into the browser. The record is shared, so it stays
        // readable afterwards.
        record = view->record();
        browser = std::make_unique<ZorControl::TZorWebBrowser>(nullptr, std::move(view));
    }

    WorkFolder work;
    std::shared_ptr<FakeWebView::Record> record;
    std::unique_ptr<ZorControl::TZorWebBrowser> browser;
};

TEST_F(LocalPageTest, OnlyAnExistingFileIsShownAndAnEmptyAddressShowsABlankPage)
{
    const QString page = work.path(QStringLiteral("Plugin/WeirInfo/page.htm"));
    // These three calls must do nothing: the file is missing, NavigateLocURL ignores an empty
    // address, and NavBlank refuses a folder.
    NavigateLocURL(*browser, page);
    NavigateLocURL(*browser, QString());
    NavBlank(*browser, work.path(QStringLiteral("Plugin")));
    EXPECT_TRUE(record->navigated.isEmpty()) << "no such file yet; a folder is no page";
    // The same path is tried again once the file exists, so existence is the only difference from
    // the first call.
    testsupport::writeFile(page, "<html></html>");
    NavigateLocURL(*browser, page);
    // An empty address means a blank page for NavBlank, unlike for NavigateLocURL above.
    NavBlank(*browser, QString());
    ASSERT_EQ(record->navigated.size(), 2);
    // A local path is turned into a file URL before it reaches the view.
    EXPECT_EQ(record->navigated[0], QUrl::fromLocalFile(page));
    EXPECT_EQ(record->navigated[1], QUrl(QStringLiteral("about:blank")));
}

// A table of text and number fields with two records.
classlib::ClientDataSet financeTable()
{
    classlib::ClientDataSet data;
    data.setFieldDefs({{QStringLiteral("Name"), FieldType::String, 20},
                       {QStringLiteral("Profit"), FieldType::Float},
                       {QStringLiteral("Note"), FieldType::Memo}});
    // Blanks on both sides and a null memo, so trimming can be told from turning null into an
    // empty text.
    data.appendRecord({QStringLiteral("  净利润 "), 12.5, QVariant()});
    // Ends in a tab, which trimming must remove and SimpleCross must show unchanged.
    data.appendRecord({QStringLiteral("营业收入\t"), 3.0, QStringLiteral(" 单位：元 ")});
    return data;
}

TEST(DataSetRoutinesTest, TrimDataFieldTrimsEveryTextAndReturnsToTheFirstRecord)
{
    classlib::ClientDataSet data = financeTable();
    TrimDataField(data);
    // The routine walks through the whole table, so the caller finds the cursor at the first
    // record again, wherever it stood before.
    EXPECT_EQ(data.recNo(), 1);
    EXPECT_EQ(data.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("净利润"));
    // A null field stays null and does not become an empty text.
    EXPECT_TRUE(data.fieldByName(QStringLiteral("Note")).isNull());
    data.next();
    EXPECT_EQ(data.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("营业收入"));
    EXPECT_EQ(data.fieldByName(QStringLiteral("Note")).asString(), QStringLiteral("单位：元"));
    // Number fields pass through untouched.
    EXPECT_EQ(data.fieldByName(QStringLiteral("Profit")).asFloat(), 3.0);
}

// A missing file and one that holds no packet both answer false rather than throw, so callers can
// go by the result alone.
TEST(DataSetRoutinesTest, LoadDataFromFileTakesOnlyADataPacket)
{
    const WorkFolder work;
    const QString packet = work.path(QStringLiteral("GGJJ/table.dat"));
    const QString damaged = work.path(QStringLiteral("GGJJ/damaged.dat"));
    testsupport::writeFile(damaged, "no packet");
    ASSERT_TRUE(financeTable().saveToFile(packet));
    classlib::ClientDataSet data;
    EXPECT_FALSE(LoadDataFromFile(work.path(QStringLiteral("GGJJ/missing.dat")), data));
    EXPECT_FALSE(LoadDataFromFile(damaged, data));
    // Checked after both failures: neither may leave fields behind in the caller's table.
    EXPECT_EQ(data.fieldCount(), 0) << "left as it was";
    EXPECT_TRUE(LoadDataFromFile(packet, data));
    EXPECT_EQ(data.recordCount(), 2);
}

TEST(DataSetRoutinesTest, SimpleCrossListsTheCurrentRecordFieldByField)
{
    const WorkFolder work;
    // Written in UTF-8, where CnFieldsTest writes GBK. The caption is expected to be read from
    // both.
    testsupport::writeFile(CnFile(), QStringLiteral("[利润表]\nProfit=[净利润]\n").toUtf8());
    FreeInfoClasses();
    classlib::ClientDataSet data = financeTable();
    // Moves off the first record, so the list must show the current one.
    data.last();
    QTreeWidget list;
    list.setColumnCount(2);
    // The two numbers are the columns for caption and value. The three fields give three rows.
    SimpleCross(data, list, 0, 1, QStringLiteral("利润表"));
    ASSERT_EQ(list.topLevelItemCount(), 3);
    // The caption has two blanks in front, and the field has no entry in the section, so its name
    // is used. The value next to it is not trimmed.
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("  Name"));
    EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("营业收入\t"));
    EXPECT_EQ(list.topLevelItem(1)->text(0), QStringLiteral("  净利润"));
    // The columns are swapped and no section is given, so Profit appears under its own name. The
    // value 3.0 is shown as 3.
    SimpleCross(data, list, 1, 0, QString());
    ASSERT_EQ(list.topLevelItemCount(), 3) << "the list is cleared first";
    EXPECT_EQ(list.topLevelItem(1)->text(1), QStringLiteral("Profit"));
    EXPECT_EQ(list.topLevelItem(1)->text(0), QStringLiteral("3"));
    // Drops the captions read from this test's file, so they do not answer in a later test.
    FreeInfoClasses();
}

TEST(FormRoutinesTest, SearchFormFindsATopLevelWindowByItsClassInAnyCase)
{
    // The dialog is never shown, so the search must not depend on visibility.
    QDialog dialog;
    EXPECT_EQ(SearchForm(QStringLiteral("qdialog")), &dialog);
    // A class without an open window gives null, which callers have to expect.
    EXPECT_EQ(SearchForm(QStringLiteral("TFrmInfoCJ")), nullptr);
}

}  // namespace
