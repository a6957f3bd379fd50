#pragma once

// What the my-stock commands use of the data centre: the user's stock groups
// (kept by the quote store, which also sends the changes of "OptionalStock"
// to the server), a security's previous close and market type, and the
// login name.

#include <QString>
#include <QStringList>

#include <vector>

namespace SectorQuotes {

class TMyStockServices {
public:
    virtual ~TMyStockServices() = default;

    // A group's lines as stored: code;previous close;mark.
    virtual QStringList GroupLines(const QString& group) = 0;
    virtual bool SaveGroupLines(const QString& group, const QStringList& lines) = 0;
    // A group's code numbers; with send, "OptionalStock" also goes to the server.
    virtual std::vector<int> GroupCodes(const QString& group) = 0;
    virtual bool SaveGroupCodes(const QString& group, const std::vector<int>& codes, bool send) = 0;
    // Deletes a group's file when there is one; false when it stays.
    virtual bool DeleteGroup(const QString& group) = 0;
    // Gives a group without a file an empty one; false when it has none.
    virtual bool EnsureGroup(const QString& group) = 0;
    // code: the server's form of the code (ServerCode).
    virtual void DeleteFromServer(int userNum, const QString& code, int marketType, int groupId) = 0;
    // A code number as the server's stock list names it: "600000", "000001", "HK00700".
    virtual QString ServerCode(const QString& codeNum) = 0;
    // Asks the server's "OptionalStock": "UIN,GroupID,MainCmd,SubCmd".
    virtual void SendMystockList(const QString& params) = 0;
    // Moves a group of the older layout into the user's own folder.
    virtual void TreatmentOldGroupData(const QString& group) = 0;
    // The code number of a six-digit code text in the Shenzhen numbering
    // unless it is a Shanghai A or a B share.
    virtual QString CodeNumOfText(const QString& codeText) = 0;

    virtual double PrevClose(const QString& codeNum) = 0;
    // -1 for an unknown code.
    virtual int MarketType(const QString& codeNum) = 0;
    virtual QString LoginUserName() = 0;
};

// The running terminal's: QuoteStore5's groups, CodeNumServices and the
// login of UserBehaviorProc. Without them reads give nothing and writes fail.
class TStoreMyStockServices final : public TMyStockServices {
public:
    QStringList GroupLines(const QString& group) override;
    bool SaveGroupLines(const QString& group, const QStringList& lines) override;
    std::vector<int> GroupCodes(const QString& group) override;
    bool SaveGroupCodes(const QString& group, const std::vector<int>& codes, bool send) override;
    bool DeleteGroup(const QString& group) override;
    bool EnsureGroup(const QString& group) override;
    void DeleteFromServer(int userNum, const QString& code, int marketType, int groupId) override;
    QString ServerCode(const QString& codeNum) override;
    void SendMystockList(const QString& params) override;
    void TreatmentOldGroupData(const QString& group) override;
    QString CodeNumOfText(const QString& codeText) override;
    double PrevClose(const QString& codeNum) override;
    int MarketType(const QString& codeNum) override;
    QString LoginUserName() override;
};

// Tells the server that the code numbers codeNums left the user's my stocks,
// in the server's code form. Call it only once the shortened group is saved
// here, so that a refused save leaves both lists as they were.
void DeleteSavedMyStocksFromServer(TMyStockServices& services, const QStringList& codeNums);

}  // namespace SectorQuotes
