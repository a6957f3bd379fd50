/*
 * Gathers independent helpers that keep no state of their own, apart from the shared captions
 * SimpleCross reads through CNFields. The dataset helpers load, trim and list records, and the
 * article helpers lay out text and show local pages. The string helpers reshape dates and periods
 * and pack text. Failures in loading, compressing and decompressing come back as a return value,
 * so callers need not catch exceptions for them.
 */
#include "NewsCommon/share/Share.h"

#include "NewsCommon/share/InfoClasses.h"

#include "ZorCompresse100/CompressedStreams.h"
#include "ZorCompresse100/StrmZipper.h"
#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "ZorControl/general/web/ZorWebBrowser.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/ClientDataSet.h"
#include "classlib/Gbk.h"
#include "classlib/Paths.h"
#include "classlib/SecuritySettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextCursor>
#include <QTreeWidget>
#include <QtEndian>

#include <exception>
#include <optional>

namespace NewsCommon {

using ZorPlugInterface::WriteDebug;

namespace {

bool isText(classlib::FieldType type)
{
    return type == classlib::FieldType::String || type == classlib::FieldType::Memo;
}

// An unset spaceBefore leaves the paragraph's existing space alone.
struct THeading {
    std::optional<int> spaceBefore;
    int spaceAfter;
    int points;
    bool bold;
};

// Inserts the line as the edit's first paragraph and gives it the heading's look.
void insertHeading(ZorControl::TZorRichEdit& edit, const QString& line, const THeading& heading)
{
    // A new cursor stands at the start of the document, so a later heading lands above an earlier
    // one.
    QTextCursor cursor(edit.document());
    cursor.insertText(line + u'\n');
    cursor.movePosition(QTextCursor::Start);
    // Selects the line without its paragraph break, and the selection is then given to the edit
    // because GetParagraph2 is reached through the edit, not through this cursor.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
    ZorControl::TParaAttributes2& paragraph = edit.GetParagraph2();
    if (heading.spaceBefore)
        paragraph.SetSpaceBefore(*heading.spaceBefore);
    paragraph.SetSpaceAfter(heading.spaceAfter);
    paragraph.SetAlignment(ZorControl::TParaAlignment::paCenter);
    QTextCharFormat look;
    look.setFontPointSize(heading.points);
    if (heading.bold)
        look.setFontWeight(QFont::Bold);
    // Merging changes just the size and, if set, the weight; other character properties stay.
    cursor.mergeCharFormat(look);
}

// The length its header declares.
qint32 declaredLength(QByteArrayView compressed)
{
    // Gives -1 for fewer than four bytes, which keeps a cut-off header distinct from a declared
    // length of 0.
    return compressed.size() < qsizetype(sizeof(qint32)) ? -1 : qFromLittleEndian<qint32>(compressed.data());
}

}  // namespace

QWidget* SearchForm(const QString& className)
{
    for (QWidget* form : QApplication::topLevelWidgets()) {
        // Takes the part after the last "::", so "A::TForm" is compared as "TForm".
        const QString name = QString::fromLatin1(form->metaObject()->className()).section(QStringLiteral("::"), -1);
        if (name.compare(className, Qt::CaseInsensitive) == 0)
            return form;
    }
    return nullptr;
}

bool LoadDataFromFile(const QString& fileName, classlib::ClientDataSet& data)
{
    const QString path = classlib::localPath(fileName);
    // A folder of that name also counts as missing.
    if (!QFileInfo(path).isFile())
        return false;
    try {
        data.loadFromFile(path);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TrimDataField(classlib::ClientDataSet& data)
{
    for (data.first(); !data.eof(); data.next()) {
        data.edit();
        for (int index = 0; index < data.fieldCount(); ++index) {
            classlib::Field field = data.field(index);
            // Null fields are passed over, so trimming does not write text into them.
            if (isText(field.type()) && !field.isNull())
                field.setAsString(field.asString().trimmed());
        }
        data.post();
    }
    data.first();
}

void SimpleCross(const classlib::ClientDataSet& data, QTreeWidget& list, int captionColumn, int valueColumn,
                 const QString& section)
{
    // Painting is held while the rows are rebuilt, so the half-filled list is not shown.
    list.setUpdatesEnabled(false);
    list.clear();
    for (int index = 0; index < data.fieldCount(); ++index) {
        const classlib::Field field = data.field(index);
        const QString caption = section.isEmpty() ? field.name() : CNFields().CNFieldName(section, field.name());
        // The constructor appends the row to the list, which then owns it.
        auto* row = new QTreeWidgetItem(&list);
        row->setText(captionColumn, captionColumn == 0 ? QStringLiteral("  ") + caption : caption);
        row->setText(valueColumn, field.asString());
    }
    list.setUpdatesEnabled(true);
}

QString CnNYR(QDate date)
{
    return date.toString(QStringLiteral("yyyy年MM月dd日"));
}

QString FmtDTime(const QString& text)
{
    QByteArray bytes = classlib::toGbk(text);
    // Removing from the back keeps the earlier positions valid. In GBK each of the three
    // characters takes two bytes, so "2024年03月05日" loses bytes 13-14, 9-10 and 5-6 and leaves
    // "20240305". Month and day must have two digits, or the positions miss the characters.
    for (const qsizetype position : {13, 9, 5})
        bytes.remove(position - 1, 2);
    return classlib::fromGbk(bytes);
}

void WriteReText(ZorControl::TZorRichEdit& edit, const QString& text, const QString& title, const QString& source)
{
    edit.setPlainText(text);
    // The line spacing is meant for the whole text, so everything is selected before the paragraph
    // attributes are set.
    edit.selectAll();
    ZorControl::TParaAttributes2& paragraph = edit.GetParagraph2();
    paragraph.SetLineSpacingRule(ZorControl::TLineSpacingRule::lsSpecifiedOrMore);
    paragraph.SetLineSpacing(16);
    // The source goes in before the title, because each heading is inserted at the top and the
    // title must end up first.
    if (!source.isEmpty())
        insertHeading(edit, source, {.spaceBefore = std::nullopt, .spaceAfter = 8, .points = 10, .bold = false});
    // With a source line below it the title keeps a gap of 1; directly above the text it takes the
    // 8 the source would have had.
    if (!title.isEmpty())
        insertHeading(edit, title,
                      {.spaceBefore = 10, .spaceAfter = source.isEmpty() ? 8 : 1, .points = 12, .bold = true});
}

void NavigateLocURL(ZorControl::TZorWebBrowser& browser, const QString& address)
{
    const QString path = classlib::localPath(address);
    if (!address.isEmpty() && QFileInfo(path).isFile())
        browser.Navigate(path);
}

void NavBlank(ZorControl::TZorWebBrowser& browser, const QString& address)
{
    if (address.isEmpty())
        browser.Navigate(QStringLiteral("about:blank"));
    else
        NavigateLocURL(browser, address);
}

int SecuType(int marketType)
{
    switch (marketType) {
    case 0: case 1: case 10: case 11:
        return 1;
    case 2: case 12: case 20:
        return 2;
    default:
        return 0;
    }
}

QString Extraction(const QString& text, QStringView characterSet, const QString& separator)
{
    const QString trimmed = text.trimmed();
    QString marker;
    if (trimmed.endsWith(u'月'))
        marker = QStringLiteral("M");
    if (trimmed.endsWith(u'周'))
        marker = QStringLiteral("W");
    QString groups;
    bool previousInSet = false;
    for (const QChar character : text) {
        const bool inSet = characterSet.contains(character);
        // A separator is put before each run, including the first. With digits and a comma,
        // "1至12月" builds ",1,12".
        if (inSet && !previousInSet)
            groups += separator;
        if (inSet)
            groups += character;
        previousInSet = inSet;
    }
    // Cuts the separator before the first run, so ",1,12" becomes "1,12" and the result "M1,12".
    // With no character in the set, the marker stands alone or the result is empty.
    return marker + groups.mid(separator.size());
}

QByteArray CompressStr(QByteArrayView text)
{
    try {
        ZorCompresse100::StrmZipper zipper(text.size(), ZorCompresse100::TCompressionLevel::clDefault);
        zipper.add(text);
        return zipper.finish();
    } catch (const std::exception&) {
        WriteDebug(QStringLiteral("NewsCommon.bpl->Share->CompressStr写流时发生错误!"));
        // The fallback carries no length header, so it is not in the form DeCompressStr reads.
        return text.toByteArray();
    }
}

QByteArray DeCompressStr(QByteArrayView compressed)
{
    if (compressed.isEmpty())
        return {};
    QByteArray text = ZorCompresse100::UnzipStrmUpTo(compressed, classlib::inflationLimits().textBytes);
    // An empty result is right when the header declares length 0, so just the other cases are
    // logged.
    if (text.isEmpty() && declaredLength(compressed) != 0)
        WriteDebug(QStringLiteral("NewsCommon.bpl->Share->DeCompressStr读流时发生错误!"));
    return text;
}

}  // namespace NewsCommon
