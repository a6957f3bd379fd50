#pragma once

#include "ZorPlugInterface_export.h"

#include "ZorPlugInterface/contract/ServiceVariable.h"

#include "classlib/ClientDataSet.h"

#include <QByteArray>
#include <QString>

namespace classlib {
class XmlElement;
}

// Which securities belong to a board. A board is addressed by a main and a
// sub-board id ("100"/"110", "901" industries, "1000" the user's own list,
// 10001 to 18999 further user lists). Members come from a filter over the data
// centre's code table (CodeNumServices), from the board tables of the user
// database (UserDataServices) or from a user list file.
namespace ZorPlugInterface {

inline const QString OptionalStockFile = QStringLiteral("OptionalStock.lst");
inline const QString OptionalStockPath = QStringLiteral("SecuCode\\Def\\");
inline const QString OptionalStockPathEx = QStringLiteral("Def\\");

class ZORPLUGINTERFACE_EXPORT TCodeTypeCenter {
public:
    // The paths lie in the system data folder (SysWorkDataPath).
    TCodeTypeCenter();

    // A data packet of the board's members; empty after a failed query.
    QByteArray GetBoardData(const QString& mainId, const QString& subId, const QString& fileName);
    // Main id, sub id and member count of every board. Throws when the query fails.
    QByteArray GetBoardInfoData();
    // The Oldsubid of a board of mainId that holds codeNum, "0" when none does.
    QString GetBoardFromCodeNum(const QString& mainId, int codeNum);
    bool CheckBoardCodeNum(const QString& mainId, const QString& subId, const QString& codeNum);
    // The codes of a user list file (field CodeNum); the list is created empty when missing.
    QByteArray GetSelfSelected(const QString& fileName);
    QByteArray GetAHCodeList();

    // Rebuilds the board tables of the user database from the board
    // description file and the code files, in one transaction; any error
    // rolls the rebuild back.
    void SaveBoardInfoToDataBase();
    void SaveBoardRecordToDB(const QString& mainId, const QString& subId, const QString& typeName);
    void SaveCodeInfoToDataBase(const QString& fileName, const QString& mainId, const QString& subId);
    void SaveCodeNumList(const classlib::XmlElement& node, const QString& mainId, const QString& subId);
    void SaveCodeRecordToDB(const QString& xh, const QString& codeNum);
    void SaveDatCodeInfoToDataBaseNew(const QString& fileName, const QString& mainId, const QString& subId);
    void SaveDatCodeInfoToDataBase2(const QString& fileName, const QString& mainId, const QString& subId);
    void SaveDatCodeToDataBaseNewIndex(const QString& fileName, const QString& mainId, const QString& subId);
    // XH of the board row, 0 when absent.
    int FindPKID(const QString& mainId, const QString& subId);
    // The next board row number, after every number the board table holds.
    int GetPKID();
    // Deletes the rows of both tables that no rebuild step confirmed.
    void DeleteData();
    void DeleteAllData();
    void SetFBoardXmlFile(const QString& value) { FBoardXmlFile = value; }
    void SetFCodeXmlFile(const QString& value) { FCodeXmlFile = value; }

private:
    void LoadBoardTables();
    void RebuildFromRows(const classlib::XmlElement& rows);
    void SaveBoardTables();
    void SaveDatCodes(const QString& fileName, const QString& mainId, const QString& subId,
                      const QString& codeField, bool prefixLargeCodes);
    QString CodeFile(const QString& name) const;

    QString FCodeXmlFile;
    QString FBoardXmlFile;
    classlib::ClientDataSet FBoardTable;
    classlib::ClientDataSet FDetailTable;
    int FRowCounter = 0;
};

// Not assigned by this package.
extern ZORPLUGINTERFACE_EXPORT ServiceVariable<TCodeTypeCenter> CodeTypeCenter;

}  // namespace ZorPlugInterface
