#pragma once

#include "SectorQuotes/mystocks/MyStockServices.h"

#include "QuoteStore/groups/GroupLines.h"

#include <QStringList>

#include <map>

namespace mystockfakes {

using namespace SectorQuotes;

// Groups in memory; every server request recorded.
struct FakeMyStockServices : TMyStockServices {
    QStringList GroupLines(const QString& group) override { return lines[group]; }
    bool SaveGroupLines(const QString& group, const QStringList& value) override
    {
        lines[group] = value;
        saved << group;
        return true;
    }
    std::vector<int> GroupCodes(const QString& group) override
    {
        std::vector<int> codes;
        for (const QString& line : lines[group])
            codes.push_back(line.section(u';', 0, 0).toInt());
        return codes;
    }
    bool SaveGroupCodes(const QString& group, const std::vector<int>& codes, bool send) override
    {
        QStringList value;
        for (int code : codes)
            value << QString::number(code) + QStringLiteral(";;");
        lines[group] = value;
        saved << group + (send ? QStringLiteral("+send") : QString());
        return true;
    }
    bool DeleteGroup(const QString& group) override
    {
        deleted << group;
        lines.erase(group);
        return true;
    }
    bool EnsureGroup(const QString& group) override
    {
        lines.try_emplace(group);
        return true;
    }
    void DeleteFromServer(int userNum, const QString& code, int marketType, int groupId) override
    {
        server << QStringLiteral("delete %1,%2,%3,%4").arg(userNum).arg(code).arg(marketType).arg(groupId);
    }
    QString ServerCode(const QString& codeNum) override { return QuoteStore::ServerListCode(codeNum.toInt()); }
    void SendMystockList(const QString& params) override { server << QStringLiteral("list ") + params; }
    void TreatmentOldGroupData(const QString& group) override { converted << group; }
    // Shanghai (6...) and B shares (9..., 2...) keep their text; others take the Shenzhen "1".
    QString CodeNumOfText(const QString& codeText) override
    {
        const QString code = codeText.right(6);
        return code.startsWith(u'6') || code.startsWith(u'9') || code.startsWith(u'2') ? code : u'1' + code;
    }
    double PrevClose(const QString&) override { return 10.5; }
    int MarketType(const QString& codeNum) override { return codeNum == QStringLiteral("1") ? 19 : 10; }
    QString LoginUserName() override { return QStringLiteral("8001"); }

    std::map<QString, QStringList> lines;
    QStringList saved;
    QStringList server;
    QStringList deleted;
    QStringList converted;
};

}  // namespace mystockfakes
