#pragma once

#include "NewsCommon_export.h"

#include "NewsCommon/info/ContentFiles.h"

#include "qpl/FileRole.h"

#include <QString>
#include <QStringView>

#include <functional>

class QObject;

namespace NewsCommon {

// The download road of an information page: asks the server for the file of a
// request key (see ContentFiles.h) and hands the outcome, with the key, to its
// owner on the owner's thread; what arrives once the owner is gone is dropped.
// The file lands in the work data folder at its server path.
class NEWSCOMMON_EXPORT TInfoFileRole : public qpl::TQPLAsynDownFileRole {
public:
    using TArrived = std::function<void(const QString& key, const QString& localFile)>;
    using TFailed = std::function<void(const QString& key)>;

    // Set up as the pages' role "DownFileRole_comm": no failure tips, waits of
    // 500 and 20000 ms, compressed transfer, default path "\".
    TInfoFileRole(QObject& owner, TArrived arrived, TFailed failed, QStringView topFolder = StockContentFolder);
    ~TInfoFileRole() override;

    // Asks for the key's file, with the wait tip on. False, asking nothing,
    // when the key names no plain server path or the work data folder is unknown.
    bool SendKey(const QString& key);

private:
    QString topFolder_;
};

}  // namespace NewsCommon
