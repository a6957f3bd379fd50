#pragma once

// What the information pane's tests share: securities of each kind, the
// pane's host and data centres, and item list files.
#include "SectorQuotes/infopane/IndustryGrids.h"
#include "SectorQuotes/infopane/InfoLists.h"
#include "SectorQuotes/infopane/InfoPane.h"
#include "SectorQuotes/infopane/InfoPaneCentres.h"

#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include "classlib/ClientDataSet.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace infopanetest {

using namespace SectorQuotes;

enum class TKind { AShare, BShare, Bond, Index, Fund, Warrant, Other };

struct TSecurity {
    TKind kind = TKind::Other;
    // This differs from the key under which the security is stored, and it need not be unique.
    QString codeText;  // the exchange code
    QString name;
    int marketType = 0;
};

// Securities by code number: "600000" a Shanghai A share, "1000001" a Shenzhen one, and the others below.
class FakeCodes : public servicefakes::NullCodeNumServices {
public:
    // The keys are code numbers as text. Shenzhen's "1000001" and the index "1" both have the
    // exchange code "000001", so a test that mixes up the two kinds of code gets a different
    // security or none.
    QHash<QString, TSecurity> securities{
        {QStringLiteral("600000"), {TKind::AShare, QStringLiteral("600000"), QStringLiteral("浦发银行"), 1}},
        {QStringLiteral("1000001"), {TKind::AShare, QStringLiteral("000001"), QStringLiteral("平安银行"), 2}},
        {QStringLiteral("900901"), {TKind::BShare, QStringLiteral("900901"), QStringLiteral("云赛B股"), 1}},
        {QStringLiteral("10010"), {TKind::Bond, QStringLiteral("010010"), QStringLiteral("国债"), 1}},
        {QStringLiteral("1"), {TKind::Index, QStringLiteral("000001"), QStringLiteral("上证指数"), 1}},
        {QStringLiteral("510050"), {TKind::Fund, QStringLiteral("510050"), QStringLiteral("50ETF"), 1}},
        {QStringLiteral("580001"), {TKind::Warrant, QStringLiteral("580001"), QStringLiteral("权证"), 1}},
        {QStringLiteral("3000001"), {TKind::Other, QStringLiteral("00001"), QStringLiteral("港股"), 31}},
        {QStringLiteral("880001"), {TKind::Other, QStringLiteral("880001"), QStringLiteral("银行指数"), 11}},
        {QStringLiteral("880002"), {TKind::Other, QStringLiteral("880002"), QStringLiteral("保险指数"), 3}},
    };
    // Used when no table row is focused. SetCurCodeNum overwrites it, so a test can also read here
    // which security the pane switched to.
    QString current = QStringLiteral("600000");

    // An unknown code yields a default TSecurity: kind Other, empty texts and market type 0. It
    // therefore fails each of the kind checks below instead of raising an error.
    TKind Kind(const QString& code) const { return securities.value(code).kind; }
    QString GetCodeCNum(const QString& code) override { return securities.value(code).codeText; }
    // The int overloads go through the decimal text, so 600000 and "600000" find the same entry.
    QString GetCodeCNum(int code) override { return GetCodeCNum(QString::number(code)); }
    QString GetCodeName(const QString& code) override { return securities.value(code).name; }
    QString GetCodeName(int code) override { return GetCodeName(QString::number(code)); }
    int GetMarketType(const QString& code) override { return securities.value(code).marketType; }
    int GetMarketType(int code) override { return GetMarketType(QString::number(code)); }
    QString IntCodeNumToStr(int code) override { return GetCodeCNum(code); }
    QString GetCurCodeNum() override { return current; }
    void SetCurCodeNum(const QString& code) override { current = code; }
    bool IsIndexCode(const QString& code) override { return Kind(code) == TKind::Index; }
    bool IsIndex(const QString& code) override { return Kind(code) == TKind::Index; }
    bool IsAStock(const QString& code) override { return Kind(code) == TKind::AShare; }
    bool IsBStock(const QString& code) override { return Kind(code) == TKind::BShare; }
    bool IsBond(const QString& code) override { return Kind(code) == TKind::Bond; }
    bool IsFund(const QString& code) override { return Kind(code) == TKind::Fund; }
    bool IsWarrant(const QString& code) override { return Kind(code) == TKind::Warrant; }
};

class FakeHost : public TInfoPaneHost {
public:
    bool codeListEmpty = false;
    // Empty by default, which stands for a table without a focused row.
    QString focused;
    bool CodeListIsEmpty() override { return codeListEmpty; }
    QString FocusedCode() override { return focused; }
};

class FakeCentres : public TInfoPaneCentres {
public:
    // Both A shares belong to the same board. A code that is not listed gets an empty board name.
    QHash<int, QString> boards{{600000, QStringLiteral("银行")}, {1000001, QStringLiteral("银行")}};
    // Sending, unsubscribing and reading the board list are logged here in call order, so tests
    // can check both what was requested and what was not. The plain data getters leave no entry.
    QStringList calls;
    QuoteStore::TIndustryIndexes industries;
    TStockGridData members;
    // Maps an industry's index code to the block code under which boardMembers holds its packet,
    // so a test for members has to fill both.
    QHash<QString, QString> blockCodes;
    QHash<QString, QByteArray> boardMembers;

    QString IndustryBoardName(int codeNum) override { return boards.value(codeNum); }
    void SendIndustrySort(const QString& params) override { calls << QStringLiteral("SendIndustrySort ") + params; }
    void UnsubIndustrySort() override { calls << QStringLiteral("UnsubIndustrySort"); }
    QuoteStore::TIndustryIndexes IndustrySortItems() override { return industries; }
    void SendDataList(const QString& codes) override { calls << QStringLiteral("SendDataList ") + codes; }
    void UnsubBlockType() override { calls << QStringLiteral("UnsubBlockType"); }
    TStockGridData BlockTypeGridData() override { return members; }
    double TurnoverRate(int) override { return 1.5; }
    QHash<QString, QString> IndustryBlockCodes() override
    {
        // Logged although it only reads, so that a test can tell a fresh read from the use of a
        // kept copy.
        calls << QStringLiteral("IndustryBlockCodes");
        return blockCodes;
    }
    QByteArray IndustryBoardMembers(const QString& blockCode) override { return boardMembers.value(blockCode); }
};

struct TListItem {
    QString title;
    QString date;
    QString media;
    QString id;
};

// A data packet of text fields and its records.
inline QByteArray TextPacket(const QStringList& fields, const std::vector<QVariantList>& records)
{
    classlib::ClientDataSet table;
    QList<classlib::FieldDef> defs;
    // All fields are strings of size 200, whatever they hold; even code numbers travel as text.
    for (const QString& field : fields)
        defs.append({field, classlib::FieldType::String, 200});
    table.setFieldDefs(defs);
    // Values are matched to fields by position, so each record must list its values in the order
    // of the field names.
    for (const QVariantList& record : records)
        table.appendRecord(record);
    return table.saveToPacket();
}

// An item list packet as the server sends it.
inline QByteArray ListPacket(const std::vector<TListItem>& items)
{
    std::vector<QVariantList> records;
    // The order of these four values has to follow the field names given below, not the reader's
    // needs.
    for (const TListItem& item : items)
        records.push_back({item.title, item.date, item.media, item.id});
    return TextPacket({QStringLiteral("InfoTitle"), QStringLiteral("InfoPublDate"), QStringLiteral("Media"),
                       QStringLiteral("ID")},
                      records);
}

// count items "标题n" of 2024-06-0n from "媒体n", with ID "Nn".
inline std::vector<TListItem> Items(int count)
{
    std::vector<TListItem> items;
    // The day is padded to two digits: item 5 is dated 2024-06-05 and item 12 is dated 2024-06-12.
    // Numbering starts at 1, so the record at index 0 is item 1. Above 30 the text is no longer a
    // date of that month.
    for (int i = 1; i <= count; ++i)
        items.push_back({QStringLiteral("标题%1").arg(i), QStringLiteral("2024-06-%1").arg(i, 2, 10, QLatin1Char('0')),
                         QStringLiteral("媒体%1").arg(i), QStringLiteral("N%1").arg(i)});
    return items;
}

// The industry list file: board name, industry name and index code of each industry.
inline QByteArray HyListPacket(const std::vector<THyInfo>& industries)
{
    std::vector<QVariantList> records;
    for (const THyInfo& industry : industries)
        records.push_back({industry.IndustryCode, industry.IndustryName, industry.HYSecuCode});
    return TextPacket({QStringLiteral("IndustryCode"), QStringLiteral("IndustryName"), QStringLiteral("HYSecuCode")},
                      records);
}

// Writes bytes to a file below folder (a Windows-style relative path), making its folders.
inline QString WriteBelow(const QString& folder, const QString& relative, const QByteArray& bytes)
{
    // Server paths use backslashes, which are ordinary file name characters outside Windows.
    // Without the replacement the whole path would become one file name and no folders would be
    // made.
    const QString path = QDir::cleanPath(folder + u'/' + QString(relative).replace(u'\\', u'/'));
    // Opening a file for writing does not create its folders, so they have to exist first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    // Returns the full local path, in the form in which a delivered file is passed to the pane.
    return path;
}

// The services a pane test needs: codes, addresses and a work data folder.
class InfoServices {
public:
    // Members are initialised in the order of declaration, so the folder and the two fakes have to
    // stand before the assignments that use them. They are also destroyed after those assignments.
    QTemporaryDir work;
    // Shared with the global service variable, so a test's changes through this pointer are what
    // the pane sees.
    std::shared_ptr<FakeCodes> codes = std::make_shared<FakeCodes>();
    std::shared_ptr<servicefakes::RecordingAddressServices> addresses =
        std::make_shared<servicefakes::RecordingAddressServices>();

private:
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codesAssigned_{ZorPlugInterface::CodeNumServices, codes};
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> addressesAssigned_{ZorPlugInterface::AddressServices,
                                                                                  addresses};
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> pathsAssigned_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(work.path())};
};

}  // namespace infopanetest
