/*
 * Fake of the data-centre interface for tests of the data module. A test fills board, groups and
 * sortedPage before it starts a page, and reads selected, sent and drops afterwards. The send
 * calls go through Sent, which keeps one line per request in call order, so whole sequences can be
 * compared. Calls that close or unsubscribe are only counted.
 */
#pragma once

// The data centres as the data module sees them: board and group lists are
// set by the test, every send is recorded with its address number and text.

#include "SectorQuotes/datamodule/TableDataCentres.h"

#include <QStringList>

#include <map>
#include <stdexcept>
#include <vector>

namespace dmtest {

struct FakeCentres : SectorQuotes::TTableDataCentres {
    void SetCurBoardID(const QString& pid, const QString& boardId, const QString&) override
    {
        // Kept as "2/N07"; the third argument is not recorded.
        selected << pid + QLatin1Char('/') + boardId;
    }
    std::vector<int> BoardCodeNums() override
    {
        // Lets a test tell a list that fails to load from one that is merely empty.
        if (boardFails)
            throw std::runtime_error("board list unreadable");
        return board;
    }
    // Looking up a group that was not set adds an empty list, so it reads as a group without
    // codes.
    std::vector<int> GroupCodeNums(const QString& group) override { return groups[group]; }
    QStringList GroupLines(const QString&) override { return {}; }

    void SendGridDataList(int a, const QString& t) override { Sent("SendGridDataList", a, t); }
    void SendHQ_TypeSort(int a, const QString& t) override { Sent("SendHQ_TypeSort", a, t); }
    void SendHQ_AhType(int a, const QString& t, bool sz) override
    {
        // The flag goes into the operation name, as the address number and text would not show
        // which market was asked.
        Sent(sz ? "SendHQ_AhType(SZ)" : "SendHQ_AhType(SH)", a, t);
    }
    void CloseAHData(int) override { ++drops; }
    void UnsubGridDatalist() override { ++drops; }
    void UnsubHQ_TYPESORT() override { ++drops; }
    void UnsubHQ_AHType() override { ++drops; }
    // The same list answers the three sorted-page queries, so a test cannot tell from it which one
    // the module used.
    std::vector<int> GetGridTypeSortCodeNumList() override { return sortedPage; }

    void SendBigGridDataList(int a, const QString& t) override { Sent("SendBigGridDataList", a, t); }
    void SendHQ_BigTYPESORT(int a, const QString& t) override { Sent("SendHQ_BigTYPESORT", a, t); }
    void SendHQ_L2DDEDataTypeData(int a, const QString& t) override { Sent("SendHQ_L2DDEDataTypeData", a, t); }
    void SendHQ_L2DDEData(int a, const QString& t) override { Sent("SendHQ_L2DDEData", a, t); }
    void SendSZ_STOCKPRENAMELIST(int a, const QString& t) override { Sent("SendSZ_STOCKPRENAMELIST", a, t); }
    void UnsubSZ_STOCKPRENAMELIST() override { ++drops; }
    void UnsubHQ_L2DDEDATATYPE() override { ++drops; }
    void UnsubHQ_BigSort() override { ++drops; }
    void UnsubHQ_BigNow() override { ++drops; }
    std::vector<int> GetL2BigGridTypeSortCodeNumList() override { return sortedPage; }
    std::vector<int> GetL2DDEGridTypeSortCodeNumList() override { return sortedPage; }

    void Sent(const char* operation, int addressNo, const QString& text)
    {
        // The text goes in last, so a percent sign in it cannot be taken for a place marker. A
        // line reads "SendSZ_STOCKPRENAMELIST 7 0000001,".
        sent << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(operation)).arg(addressNo).arg(text);
    }

    std::vector<int> board;
    std::map<QString, std::vector<int>> groups;
    std::vector<int> sortedPage;
    QStringList selected, sent;
    int drops = 0;
    bool boardFails = false;
};

}  // namespace dmtest
