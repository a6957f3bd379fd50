#pragma once

// A work folder published to the data centre, holding its trading-day list
// (newest first, as the servers ship it), and the data centre's record date.
// Past days written as a security's multi-day file reach the data centre's
// cache when it reserves the security's days.

#include "ServiceFakes.h"

#include "QuoteStore/module/QuoteStore.h"
#include "classlib/ClientDataSet.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace graphkittest {

class PastDaysFolder {
public:
    PastDaysFolder(QuoteStore::TQuoteStore& store, const QStringList& tradingDays, int recDate) : store_(store)
    {
        classlib::ClientDataSet table;
        table.setFieldDefs({{QStringLiteral("TradingDay"), classlib::FieldType::String, 10}});
        for (const QString& day : tradingDays)
            table.appendRecord({day});
        const QString list = path(QStringLiteral("F9/CJ_JYRQ/DateList.dat"));
        QDir().mkpath(QFileInfo(list).path());
        EXPECT_TRUE(table.saveToFile(list));
        store_.InitDataArray();
        store_.SetRecDate(recDate);
    }

    QString path(const QString& relative) const { return dir_.filePath(relative); }

    // The days as the security's multi-day file, then its days reserved in the cache.
    void addStockDays(int codeNum, const QString& file, const std::vector<TMultDayStockDataItem>& days) const
    {
        write(file, days);
        store_.AddMultStockMinuteDate(codeNum);
    }
    void addIndexDays(int codeNum, const QString& file, const std::vector<TMultDayIndexDataItem>& days) const
    {
        write(file, days);
        store_.AddMultIndexMinuteDate(codeNum);
    }

private:
    template <typename TDay>
    void write(const QString& relative, const std::vector<TDay>& days) const
    {
        const QString name = path(relative);
        QDir().mkpath(QFileInfo(name).path());
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        const auto bytes = qint64(days.size() * sizeof(TDay));
        ASSERT_EQ(out.write(reinterpret_cast<const char*>(days.data()), bytes), bytes);
    }

    QuoteStore::TQuoteStore& store_;
    QTemporaryDir dir_;
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths_{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(dir_.path())};
};

}  // namespace graphkittest
