/*
 * Keeps fixed-size ranking tables in memory and moves them to and from disk as one raw block of
 * bytes. The packed structs are the file format, so a change to their layout also changes which
 * files can be loaded. Saving and loading each run in a guard that turns a thrown error into a
 * logged failure. Neither takes a lock itself, so the caller must hold the module's lock around
 * them.
 */
#include "QuoteStore/files/detail/SortData.h"

#include "QuoteStore/files/LocalData.h"
#include "QuoteStore/module/detail/StoreNames.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/packages/NoticeBus.h"

#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <stdexcept>

namespace QuoteStore {

namespace {


void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

}  // namespace

int SortTableIndexOfKind(const QString& kind)
{
    static const QStringList kinds{QStringLiteral("81"), QStringLiteral("82"), QStringLiteral("83"),
                                   QStringLiteral("84")};
    // indexOf gives -1 for an unlisted text, and GetSortDatas answers that index with nullptr.
    return static_cast<int>(kinds.indexOf(kind));
}

void InitSortData(std::recursive_mutex& moduleLock, TAllSortData& sortData)
{
    {
        // The inner block ends before the notice goes out, so this hold on the lock is released
        // when listeners react.
        std::lock_guard lock(moduleLock);
        sortData.ClearEntries();
    }
    if (const auto notices = ZorPlugInterface::DownDataNoticeServices.get())
        notices->AddNotice(ZorCommandKey::CKSortData, -1);
}

TAllSortData::TAllSortData() : FWorkFolder(WorkDataFolder()) {}

TSortTable* TAllSortData::GetSortDatas(int index)
{
    if (index < 0 || index >= TableCount)
        return nullptr;
    return &FTables[static_cast<std::size_t>(index)];
}

void TAllSortData::ClearEntries()
{
    for (TSortTable& table : FTables) {
        for (TSortGroup& group : table.Groups) {
            for (TSortEntry& entry : group.Entries)
                entry = TSortEntry{};
        }
    }
}

QString TAllSortData::FileName() const
{
    return classlib::localPath(FWorkFolder + QStringLiteral("SecuData\\Class\\sortdata.dat"));
}

bool TAllSortData::SaveSortData()
{
    return ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("SaveSortData"), [this] {
        const QString fileName = FileName();
        QDir().mkpath(QFileInfo(fileName).path());
        QString error;
        // 4 tables of 12 groups, each group 24 bytes plus 10 entries of 25, make 13152 bytes.
        const QByteArrayView bytes(reinterpret_cast<const char*>(FTables.data()), FileSize);
        if (!classlib::saveFileSafely(fileName, bytes, &error))
            fail(error);
    });
}

bool TAllSortData::LoadSortData()
{
    // The routine name carries a second blank in the system's log line.
    return ZorPlugInterface::RunGuarded(storePackage(), storeUnit(), QStringLiteral("LoadSortData "), [this] {
        QFile file(FileName());
        // A missing file is no error; the tables keep what they hold.
        if (!file.exists())
            return;
        if (!classlib::openRegularFile(file))
            fail(file.errorString());
        if (file.size() != FileSize)
            fail(QStringLiteral("the sort-data file holds %1 bytes, not %2").arg(file.size()).arg(FileSize));
        const QByteArray bytes = file.read(FileSize);
        if (bytes.size() != FileSize)
            fail(QStringLiteral("the sort-data file could not be read whole"));
        // Copied only after both size checks, so a refused or partly read file never reaches the
        // tables.
        std::memcpy(FTables.data(), bytes.constData(), FileSize);
    });
}

}  // namespace QuoteStore
