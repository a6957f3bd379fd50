// The history-file operations of TLocatDBOper.
#include "QuoteStore/files/LocatDBOper.h"

#include "QuoteStore/files/HisFiles.h"
#include "QuoteStore/files/LocalData.h"
#include "QuoteStore/files/detail/LocatDBOperGuard.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

namespace QuoteStore {

namespace {

// Looked up on each call, not kept, so callers test the result for null before using it.
std::shared_ptr<ZorPlugInterface::ICodeNumServices> codeNums()
{
    return ZorPlugInterface::CodeNumServices.get();
}

// A period file's state in the history container, and its reader's and
// writer's names in the log.
struct TPeriodFile {
    // Pointers to the container's getter and setter let one load routine and one save routine
    // serve the week, month and minute files.
    THisDataInfo (IHisData2::*getInfo)() const;
    void (IHisData2::*setInfo)(const THisDataInfo&);
    const char* loader;
    const char* saver;
};

// Any kind other than Week and Month falls to the minute entry, Day included, so day files must
// not come through here; they keep their state in THisDataInfoEX instead.
const TPeriodFile& periodFile(THisFileKind kind)
{
    static const TPeriodFile week{&IHisData2::GetWeekHisInfo, &IHisData2::SetWeekHisInfo, "LoadHisWeekDataFile",
                                  "SaveWeekHisDataFile"};
    static const TPeriodFile month{&IHisData2::GetMonthHisInfo, &IHisData2::SetMonthHisInfo,
                                   "LoadHisMonthDataFile", "SaveMonthHisDataFile"};
    static const TPeriodFile minute{&IHisData2::GetMinHisInfo, &IHisData2::SetMinHisInfo, "LoadMinHisDataFile",
                                    "SaveMinHisDataFile"};
    switch (kind) {
    case THisFileKind::Week:
        return week;
    case THisFileKind::Month:
        return month;
    default:
        return minute;
    }
}

}  // namespace

TLocatDBOper::TLocatDBOper(std::shared_ptr<IHisFileSecurities> securities) : FSecurities(std::move(securities)) {}

// Every file operation below starts here. A result also proves that FSecurities is set, which is
// why the callers use it without testing it again.
std::optional<TLocatDBOper::TSecurityFile> TLocatDBOper::SecurityFile(THisFileKind kind, int codeNum) const
{
    const auto codes = codeNums();
    if (!codes || !FSecurities)
        return std::nullopt;
    // The market type comes from the code service, so the marketType arguments of the load methods
    // can be ignored.
    const auto fileName = HisFileName(WorkDataFolder(), kind, codeNum, codes->GetMarketType(codeNum));
    if (!fileName)
        return std::nullopt;
    return TSecurityFile{*fileName, codes->IsIndex(codeNum)};
}

bool TLocatDBOper::LoadHisDataFile(int codeNum, int /*marketType*/, THisData& items)
{
    // Cleared before anything can fail, so a security without a file leaves an empty list, not the
    // previous page. LoadPeriodFile differs: on failure it keeps the caller's items.
    items.clear();
    // A read error goes to the log: an exception never leaves the package.
    const auto load = [&] {
        const auto file = SecurityFile(THisFileKind::Day, codeNum);
        if (!file)
            return false;
        bool read = false;
        // The page is read inside the change callback, so the file state it starts from and the
        // state it leaves behind belong to one step. Split into a get and a later set, two loads
        // running together could start from the same state. The quote object's lock is therefore
        // held during the file read.
        FSecurities->ChangeHisDataInfo(codeNum, file->isIndex, [&](THisDataInfoEX& info) {
            read = ReadDayFilePage(file->fileName, FFileLocks, info[0], items);
        });
        return read;
    };
    return locatDBOperGuarded(QStringLiteral("LoadHisDataFile"), load);
}

bool TLocatDBOper::LoadPeriodFile(THisFileKind kind, int codeNum, THisData& items)
{
    const auto load = [&] {
        const auto file = SecurityFile(kind, codeNum);
        if (!file)
            return false;
        // State and items are read into locals first, so a failed read changes neither the
        // container nor the caller's list.
        THisDataInfo info{};
        THisData read;
        if (!ReadPeriodFile(file->fileName, FFileLocks, info, read))
            return false;
        // Without a container the state block is dropped, but the items are still delivered and
        // the load succeeds.
        if (const IHisData2Ptr container = FSecurities->GetHisData(codeNum, file->isIndex))
            ((*container).*periodFile(kind).setInfo)(info);
        items = std::move(read);
        return true;
    };
    return locatDBOperGuarded(QLatin1String(periodFile(kind).loader), load);
}

bool TLocatDBOper::LoadHisWeekDataFile(int codeNum, int /*marketType*/, THisData& items)
{
    return LoadPeriodFile(THisFileKind::Week, codeNum, items);
}

bool TLocatDBOper::LoadHisMonthDataFile(int codeNum, int /*marketType*/, THisData& items)
{
    return LoadPeriodFile(THisFileKind::Month, codeNum, items);
}

bool TLocatDBOper::LoadMinHisDataFile(int codeNum, int /*marketType*/, THisData& items)
{
    return LoadPeriodFile(THisFileKind::Minute, codeNum, items);
}

TDaySaveResult TLocatDBOper::SaveHisDataToFile(int codeNum, const THisData& items, bool append, int /*fileLastDate*/)
{
    const auto save = [&] {
        const auto file = SecurityFile(THisFileKind::Day, codeNum);
        // No file name is an ordinary outcome here, kept apart from Failed, which the guard below
        // answers when an exception is caught.
        if (!file)
            return TDaySaveResult::NothingToSave;
        THisDataInfoEntry written;  // its FileLastDate stays 0 when nothing new was written
        const auto tradeDate = static_cast<std::uint32_t>(codeNums()->GetRecDate());
        const TDaySaveResult result = SaveDayFile(file->fileName, FFileLocks, items, append, written, tradeDate);
        // What was written is recorded, so that the next append starts after it.
        if (written.FileLastDate != 0) {
            // Only the date of entry 0 is replaced, inside the locked change, so the rest of the
            // state keeps what a page load running meanwhile has stored.
            FSecurities->ChangeHisDataInfo(codeNum, file->isIndex, [&written](THisDataInfoEX& info) {
                info[0].FileLastDate = written.FileLastDate;
            });
        }
        return result;
    };
    return locatDBOperGuarded(QStringLiteral("SaveHisDataToFile"), save, TDaySaveResult::Failed);
}

bool TLocatDBOper::SavePeriodFile(THisFileKind kind, int codeNum, const THisData& items)
{
    const auto save = [&] {
        const auto file = SecurityFile(kind, codeNum);
        if (!file)
            return false;
        const IHisData2Ptr container = FSecurities->GetHisData(codeNum, file->isIndex);
        // Without a container a zeroed state block is written ahead of the items. The state is
        // taken from the container, not from the file, so whatever block the old file held is
        // replaced.
        const THisDataInfo info = container ? ((*container).*periodFile(kind).getInfo)() : THisDataInfo{};
        return WritePeriodFile(file->fileName, FFileLocks, info, items);
    };
    return locatDBOperGuarded(QLatin1String(periodFile(kind).saver), save);
}

bool TLocatDBOper::SaveWeekHisDataFile(int codeNum, const THisData& items)
{
    return SavePeriodFile(THisFileKind::Week, codeNum, items);
}

bool TLocatDBOper::SaveMonthHisDataFile(int codeNum, const THisData& items)
{
    return SavePeriodFile(THisFileKind::Month, codeNum, items);
}

bool TLocatDBOper::SaveMinHisDataFile(int codeNum, const THisData& items)
{
    return SavePeriodFile(THisFileKind::Minute, codeNum, items);
}

}  // namespace QuoteStore
