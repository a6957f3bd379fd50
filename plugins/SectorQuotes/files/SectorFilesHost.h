#pragma once

#include "ZorCommandKey/NoticeKeyType.h"

#include <QString>
#include <QStringList>

#include <mutex>
#include <vector>

namespace ZorControl {
class TThreadClientDataSet;
}

namespace SectorQuotes {

// What the data files need of the data module that owns them: its lock, its
// notices, the forecast board extract, the user's groups, and the package
// routines that rebuild the file-fed tables from their data sets.
class TSectorFilesHost {
public:
    virtual ~TSectorFilesHost() = default;

    // The module lock; taken before the package lock and any data set's lock.
    virtual std::recursive_mutex& DMLock() = 0;
    virtual void AddNotice(ZorCommandKey::TChangeKey key, int value) = 0;
    virtual void PreparePredictCustomDataForShow(int boardId) = 0;
    // The lines of a user group's file as they are.
    virtual QStringList GetGroupCodeNumListEx(const QString& name) = 0;

    // The package routines below are called with the module lock, the
    // package lock and the data set's lock held (in that order).
    virtual void FillHQQQIndexItems(ZorControl::TThreadClientDataSet& cds) = 0;
    virtual void RefreshHQHkStockDataToItems(ZorControl::TThreadClientDataSet& cds, bool onlyRTime) = 0;
    virtual void RefreshHQFutuDataToItems(ZorControl::TThreadClientDataSet& cds) = 0;
    virtual void RefreshHQForeDataToItems(ZorControl::TThreadClientDataSet& cds) = 0;
    virtual void FillPredictStockItems(ZorControl::TThreadClientDataSet& cds, const std::vector<int>& codeList) = 0;
};

}  // namespace SectorQuotes
