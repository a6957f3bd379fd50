/*
 * Reads the quan file into one entry per security code, each with its list of events. ReadQuan
 * loads the table, finds the columns, sorts the rows by code and date and then goes through them
 * once, with appendEvent grouping neighbouring rows of the same code. The sort has to come before
 * the pass, since the grouping looks only at the last entry. A bad row costs just that row, while
 * a failure in loading or in finding the columns ends the whole read.
 */
#include "QuoteStore/exrights/detail/QuanFile.h"

#include "QuoteStore/exrights/detail/QuanValues.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "classlib/ClientDataSet.h"
#include "classlib/Paths.h"

#include <QFileInfo>

#include <stdexcept>

namespace QuoteStore {

namespace {

constexpr char16_t codeOrder[] = u"px";

// The columns of one event, found once by name.
class QuanColumns {
public:
    // These strings are the column names looked up in the file, so their spelling,
    // TranAddShareRaio included, is part of the format.
    explicit QuanColumns(const classlib::ClientDataSet& table)
        : code_(table.fieldByName(QStringLiteral("SecuCode"))),
          date_(table.fieldByName(QStringLiteral("ExRightDate"))),
          bonus_(table.fieldByName(QStringLiteral("BonusShareRatio"))),
          transfer_(table.fieldByName(QStringLiteral("TranAddShareRaio"))),
          cash_(table.fieldByName(QStringLiteral("CashDivi"))),
          rights_(table.fieldByName(QStringLiteral("ActualplaRatio"))),
          rightsPrice_(table.fieldByName(QStringLiteral("PlaPrice")))
    {
    }

    // The fields are looked up once but read anew for each row, so the values belong to the row
    // the table stands on.
    QString code() const { return code_.asString(); }

    // The current row's event; throws when a number is out of range or no number.
    TQuanDataItem event() const
    {
        TQuanDataItem item{};
        // Events read from the file carry mark 0; those parsed from text lines can carry 1.
        item.QuanTextMark = 0;
        item.QuanDate = QuanDateValue(date_.asInt64(), date_.name());
        item.QuanBonus = amount(bonus_);
        item.QuanTransfer = amount(transfer_);
        item.QuanCash = amount(cash_);
        item.QuanRights = amount(rights_);
        item.QuanRightsPrice = amount(rightsPrice_);
        return item;
    }

private:
    static float amount(const classlib::Field& field) { return QuanAmountValue(field.asFloat(), field.name()); }

    classlib::Field code_, date_, bonus_, transfer_, cash_, rights_, rightsPrice_;
};

// Rows by code, then date, both descending, whatever index the file brought.
void orderByCodeAndDate(classlib::ClientDataSet& table)
{
    table.deleteIndex(table.indexName());
    const QString order = QString::fromUtf16(codeOrder);
    table.deleteIndex(order);  // an index of the file by that name gives way
    table.addIndex({order, {QStringLiteral("SECUCODE"), QStringLiteral("ExRightDate")}, true});
    table.setIndexName(order);
}

void reportSkippedRow(int rowNo, const QString& code, const char* reason)
{
    ZorPlugInterface::ReportGuardedError(QStringLiteral("QuoteStore"), QStringLiteral("QuanFile"),
                                         QStringLiteral("ReadQuan"),
                                         QStringLiteral("row %1 of code \"%2\" skipped: %3")
                                             .arg(rowNo)
                                             .arg(code, QString::fromUtf8(reason)));
}

// Starts a new entry when the code differs from the last one. Two rows of 600000 followed by one
// of 000001 give two entries, with two events and one; on unsorted rows a code could end up in
// several entries.
void appendEvent(TQuan& quans, const QString& code, const TQuanDataItem& event)
{
    if (quans.empty() || quans.back().SecuCode != code)
        quans.push_back({code, {}});
    quans.back().Quans.push_back(event);
}

}  // namespace

TQuan ReadQuan(const QString& fileName)
{
    TQuan quans;
    const QString path = classlib::localPath(fileName);
    if (!QFileInfo(path).isFile())
        return quans;
    classlib::ClientDataSet table;
    table.loadFromFile(path);
    const QuanColumns columns(table);
    orderByCodeAndDate(table);
    for (table.first(); !table.eof(); table.next()) {
        // Declared outside the try block so that the log can name the code even when reading the
        // date or an amount fails.
        QString code;
        try {
            code = columns.code();
            // The event is built before appendEvent runs, so a row that throws leaves no empty
            // entry behind.
            appendEvent(quans, code, columns.event());
        } catch (const std::runtime_error& error) {  // a range or conversion error of this row
            reportSkippedRow(table.recNo(), code, error.what());
        }
    }
    return quans;
}

// "000001" becomes 1000001 and "600000" stays 600000. Text that is no integer, or is too large for
// an int, gives 0 just as zero and negative numbers do, and giveEvents skips such entries.
int QuanFileCodeNum(const QString& secuCode)
{
    bool numeric = false;
    const int code = secuCode.trimmed().toInt(&numeric);
    if (!numeric || code <= 0)
        return 0;
    constexpr int lastShanghaiFreeCode = 399999;
    constexpr int shenzhenOffset = 1000000;
    return code < lastShanghaiFreeCode ? code + shenzhenOffset : code;
}

}  // namespace QuoteStore
