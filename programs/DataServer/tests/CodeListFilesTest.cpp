/*
 * Reads the code lists back from the served bytes and compares them with the market they were made
 * from. There are two binary record lists and one data packet; between them they split the listed
 * codes by market type: below, at and above shanghaiAh. CodeListFiles owns the services and serves
 * a path as of a given moment, readRecordList takes the binary form apart, and listedOf gives the
 * expected codes. Records and expected codes are compared index by index, so the order of the
 * lists is checked too.
 */
#include "DataServer/shellfiles/CodeListFiles.h"

#include "FilesMarket.h"
#include "PacketRecords.h"

#include "DataServer/market/MarketQuotes.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/services/CodeListService.h"
#include "DataServer/services/StartupTables.h"

#include "classlib/Gbk.h"

#include <QHash>

#include <gtest/gtest.h>


using namespace dataserver;
using namespace dataserver::test;

namespace {

// The moment at which a list is read unless a test names another. The head of a record list
// carries it as plain numbers: 9:20:05 becomes 92005.
const QDateTime codeListMoment(Friday, QTime(9, 20, 5), classlib::chinaZone());

// One record of a record list, as the keyboard wizard's import reads it.
struct CodeRecord {
    qint32 code = 0;
    QString name;
    int marketType = 0;
    float previousClose = 0;
    float averageVolume = 0;
    float circulation = 0;
};

// The head's date, time and previous trading day as decimal numbers, such as 20240614, followed by
// the records.
struct RecordList {
    qint32 recDate = 0;
    qint32 recTime = 0;
    qint32 lastRecDate = 0;
    std::vector<CodeRecord> records;
};

// Takes a record list apart by fixed offsets. After a head of 16 bytes, of which the first four
// are passed over here, each record takes 38: the code in 4, the name's length in 1, the name in
// 20, the market type in 1 and three singles in 12. The name's bytes beyond its length are not
// read.
RecordList readRecordList(const QByteArray& bytes)
{
    constexpr qsizetype head = 16, size = 38;
    RecordList list{int32At(bytes, 4), int32At(bytes, 8), int32At(bytes, 12), {}};
    EXPECT_EQ((bytes.size() - head) % size, 0) << "whole records only";
    // Stops before a partial record at the end, so the reads stay inside the bytes even when the
    // check above has failed.
    for (qsizetype at = head; at + size <= bytes.size(); at += size) {
        const int nameLength = quint8(bytes[at + 4]);
        EXPECT_LE(nameLength, 20);
        list.records.push_back({int32At(bytes, at), classlib::fromGbk(bytes.mid(at + 5, nameLength)),
                                quint8(bytes[at + 25]), singleAt(bytes, at + 26), singleAt(bytes, at + 30),
                                singleAt(bytes, at + 34)});
    }
    return list;
}

// The code-list files of the shared market, their previous closes those of a
// service of its own (a full market's table is made once for the program).
class CodeListFiles {
public:
    // Made on first use and kept for the whole program, so the tests share its files and its
    // previous-close table.
    static const CodeListFiles& shared()
    {
        static const CodeListFiles files;
        return files;
    }

    // The file as it stands at the moment given, or an empty optional for a path that is not
    // served.
    std::optional<QByteArray> read(const char* path, const QDateTime& moment = codeListMoment) const
    {
        return FilesAtMoment(files_, moment).read(QString::fromLatin1(path));
    }
    const PreviousCloseTable& table() const { return *previousCloses_.table(Friday); }

private:
    CodeListFiles() { addCodeListFiles(files_, filesMarket(), previousCloses_); }

    // The order of these members matters: the previous-close service is built from the quotes, so
    // the quotes must be declared before it.
    MarketQuotes quotes_{filesMarket()};
    PreviousCloseService previousCloses_{quotes_};
    ContentFiles files_{QString()};
};

// Keeps the order of listedCodes, on which the index-by-index comparisons rest. The condition is a
// plain function pointer, so a lambda passed here cannot capture anything.
std::vector<ListedCode> listedOf(bool (*wanted)(int marketType))
{
    std::vector<ListedCode> codes;
    for (const ListedCode& listed : listedCodes(filesMarket()))
        if (wanted(listed.marketType))
            codes.push_back(listed);
    return codes;
}

// The name whole, or as many whole characters as 20 bytes of GBK hold.
void expectTheName(const CodeRecord& record, const ListedCode& listed)
{
    if (classlib::toGbk(listed.name).size() <= 20) {
        EXPECT_EQ(record.name, listed.name);
    } else {
        // A cut name may come to 19 bytes instead of 20, because a two-byte character is not
        // split. One single-byte character and ten two-byte ones make 21 bytes; dropping the last
        // leaves 19.
        EXPECT_TRUE(listed.name.startsWith(record.name) && classlib::toGbk(record.name).size() >= 19);
    }
}

void expectTheDayInTheHead(const RecordList& list)
{
    EXPECT_EQ(list.recDate, 20240614);
    EXPECT_EQ(list.lastRecDate, qint32(startup::dateNumber(*filesMarket().calendar().previousTradingDay(Friday))));
    EXPECT_EQ(list.recTime, 92005);
}

}  // namespace

TEST(CodeListFilesTest, TheStockListNamesEveryRegisteredMainlandSecurityWithItsPreviousClose)
{
    const std::optional<QByteArray> bytes = CodeListFiles::shared().read("SecuCode\\SecuList.Dat");
    ASSERT_TRUE(bytes);
    const RecordList list = readRecordList(*bytes);
    expectTheDayInTheHead(list);
    const std::vector<ListedCode> listed = listedOf([](int type) { return type < market_type::shanghaiAh; });
    // Must stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(list.records.size(), listed.size());
    // Finds a code's standing by number, as the table need not be in the order of the list. The
    // map holds pointers into the table, not copies.
    QHash<qint32, const PreviousClose*> table;
    for (const PreviousClose& standing : CodeListFiles::shared().table())
        table.insert(standing.security->codeNumber(), &standing);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const CodeRecord& record = list.records[i];
        SCOPED_TRACE(listed[i].code.toStdString());
        EXPECT_EQ(record.code, listed[i].codeNumber()) << "Shenzhen codes with their 1000000";
        EXPECT_EQ(record.marketType, listed[i].marketType);
        expectTheName(record, listed[i]);
        const PreviousClose* standing = table.value(record.code);
        ASSERT_NE(standing, nullptr) << "the previous-close table has every code";
        // The file stores singles, so the expected figures are narrowed to float first; a wider
        // value could differ in its last digits.
        EXPECT_EQ(record.previousClose, float(standing->previousClose));
        EXPECT_EQ(record.averageVolume, float(standing->averageVolume));
        EXPECT_EQ(record.circulation, float(standing->security->circulatingShares));
        EXPECT_GT(record.previousClose, 0);
    }
}

// The import stores an A+H record under its code plus 3000000, as the login
// registers the Hong Kong side of a pair.
TEST(CodeListFilesTest, TheAhListNamesTheHongKongSidesOfShanghaiPairs)
{
    // The path is in lower case here and in mixed case in the once-a-day test below; both are
    // found.
    const std::optional<QByteArray> bytes = CodeListFiles::shared().read("secucode\\codelist.dat");
    ASSERT_TRUE(bytes);
    const RecordList list = readRecordList(*bytes);
    expectTheDayInTheHead(list);
    const std::vector<ListedCode> listed = listedOf([](int type) { return type == market_type::shanghaiAh; });
    // Without this an empty list on both sides would pass with nothing compared.
    ASSERT_FALSE(listed.empty());
    ASSERT_EQ(list.records.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(listed[i].code.toStdString());
        EXPECT_EQ(list.records[i].code + 3000000, listed[i].codeNumber());
        EXPECT_EQ(list.records[i].marketType, 30);
        expectTheName(list.records[i], listed[i]);
        EXPECT_GT(list.records[i].previousClose, 0);
        EXPECT_GT(list.records[i].averageVolume, 0);
    }
}

TEST(CodeListFilesTest, TheMultiMarketListNamesTheOtherHongKongCodesAsRegistered)
{
    const std::optional<QByteArray> bytes = CodeListFiles::shared().read("DSCCodeList.Dat");
    ASSERT_TRUE(bytes);
    // The same bytes are served with and without the directory.
    EXPECT_EQ(CodeListFiles::shared().read("SecuCode\\DSCCodeList.Dat"), bytes);
    EXPECT_EQ(packetFieldNames(*bytes), QStringList({"CodeNum", "CodeName", "CodeCNum", "MARKETTYPE", "PrevClose",
                                                "Last5AV", "Circulation", "CodeType"}));
    const std::vector<PacketRecord> records = recordsOf(*bytes);
    const std::vector<ListedCode> listed = listedOf([](int type) { return type > market_type::shanghaiAh; });
    ASSERT_EQ(records.size(), listed.size());
    QSet<int> types;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const PacketRecord& record = records[i];
        SCOPED_TRACE(listed[i].code.toStdString());
        EXPECT_EQ(record.value("CodeNum").toString(), QString::number(listed[i].codeNumber()));
        EXPECT_EQ(record.value("CodeName").toString(), listed[i].name);
        const int type = record.value("MARKETTYPE").toString().toInt();
        types.insert(type);
        EXPECT_EQ(type, listed[i].marketType);
        EXPECT_EQ(record.value("CodeCNum").toString(),
                  type == market_type::shenzhenAh ? QStringLiteral("HK") + listed[i].code.right(5) : listed[i].code);
        // The figures travel as text. A failed conversion gives 0 and clears the flag, so the flag
        // tells a real zero from text that is no number. The average volume may be zero, hence
        // only its conversion is checked.
        bool isNumber = false;
        EXPECT_GT(record.value("PrevClose").toString().toDouble(&isNumber), 0);
        EXPECT_TRUE(isNumber);
        record.value("Last5AV").toString().toDouble(&isNumber);
        EXPECT_TRUE(isNumber);
        EXPECT_EQ(record.value("CodeType").toInt(), 1);
    }
    // The set also shows that the market really has codes of each of the three types, so that both
    // forms of CodeCNum above were compared.
    EXPECT_EQ(types, QSet<int>({31, 32, 33})) << "all above 30, so that the import adds them";
}

TEST(CodeListFilesTest, AListIsMadeOnceADay)
{
    const CodeListFiles& files = CodeListFiles::shared();
    const std::optional<QByteArray> morning = files.read("SecuCode\\CodeList.Dat");
    ASSERT_TRUE(morning);
    // The head holds the time of making, so a list made anew at 14:00 would differ from the
    // morning's even with equal records.
    EXPECT_EQ(files.read("SecuCode\\CodeList.Dat", QDateTime(Friday, QTime(14, 0), classlib::chinaZone())), morning);
    const QDate monday(2024, 6, 17);
    const std::optional<QByteArray> nextDay =
        files.read("SecuCode\\CodeList.Dat", QDateTime(monday, QTime(9, 0), classlib::chinaZone()));
    ASSERT_TRUE(nextDay);
    EXPECT_EQ(readRecordList(*nextDay).recDate, 20240617);
    // Monday's list names Friday as the day before, passing over the weekend.
    EXPECT_EQ(readRecordList(*nextDay).lastRecDate, 20240614);
    // A known name with something after it, an unknown name, and a known name without its
    // directory are not served.
    for (const char* path : {"SecuCode\\SecuList.Dat.bak", "SecuCode\\OtherList.Dat", "SecuList.Dat"})
        EXPECT_FALSE(files.read(path)) << path;
}
