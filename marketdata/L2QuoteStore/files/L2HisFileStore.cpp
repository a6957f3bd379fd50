/*
 * Loads and saves the level-2 history files of a security. The Para and DDE day files are read a
 * page at a time and can be appended to; how far they were read and saved is kept in a paging
 * entry held by FSecurities, which loads move on and saves mark. LoadWholeRecords and
 * SaveWholeRecords handle a file in one piece and leave that entry alone. Both ways get the file
 * name from SecurityFile and run their work inside L2Guarded.
 */
#include "L2QuoteStore/files/L2HisFileStore.h"

#include "L2QuoteStore/files/L2Records.h"
#include "L2QuoteStore/files/detail/L2HisFiles.h"
#include "L2QuoteStore/files/detail/L2Routines.h"

#include "QuoteStore/files/HisFileNames.h"
#include "QuoteStore/files/LocalData.h"
#include "QuoteStore/history/QuoteFigures.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>
#include <array>

namespace L2QuoteStore {

namespace {

using QuoteStore::TDaySaveResult;

// Every kind but DDE maps to the Para entry. The day loads and saves here pass only Para and DDE;
// paging a further kind would mix its progress with that of Para.
std::size_t pagingEntry(TL2HisKind kind)
{
    return kind == TL2HisKind::DDE ? QuoteStore::THisType::DDE : QuoteStore::THisType::L2Para;
}

// A figure missing from this list is not checked by quoteRecords, so a new field of the record has
// to be added here too.
std::array<float, 9> figuresOf(const TL2ParaItem& item)
{
    return {item.BuyBigOrder, item.SelBigOrder, item.BuyMinOrder,   item.SelMinOrder, item.BuyMidOrder,
            item.SelMidOrder, item.BuyLargeOrder, item.SelLargeOrder, item.DealCount};
}

std::array<float, 10> figuresOf(const TL2DDEItem& item)
{
    return {item.BuyBigOrder,   item.SelBigOrder,   item.BuyMinOrder, item.SelMinOrder, item.BuyMidOrder,
            item.SelMidOrder,   item.BuyLargeOrder, item.SelLargeOrder, item.BuyCount,  item.SellCount};
}

// Whether every amount and count of the records is a figure a quote can have:
// the check the level-1 day files pass.
template <typename Item>
bool quoteRecords(QByteArrayView bytes)
{
    // One bad figure turns down the whole page; a page without records passes.
    return std::ranges::all_of(L2RecordsOf<Item>(bytes), [](const Item& item) {
        return std::ranges::all_of(figuresOf(item), [](float figure) { return QuoteStore::IsQuoteFigure(figure); });
    });
}

}  // namespace

TL2HisFileStore::TL2HisFileStore(std::shared_ptr<QuoteStore::IHisFileSecurities> securities,
                                 QuoteStore::TFileLockManage& locks)
    : FSecurities(std::move(securities)), FLocks(locks)
{
}

// Has no value when a service is absent or the naming has no file for this security and market.
// Loads then answer Missing, and saves treat it as nothing to write.
std::optional<TL2HisFileStore::TSecurityFile> TL2HisFileStore::SecurityFile(TL2HisKind kind, TL2HisPeriod period,
                                                                            int codeNum) const
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    if (!codes || !FSecurities)
        return std::nullopt;
    const auto relative = L2HisFileRelativeName(kind, period, codeNum, codes->GetMarketType(codeNum));
    if (!relative)
        return std::nullopt;
    return TSecurityFile{QuoteStore::WorkFileName(QuoteStore::WorkDataFolder(), *relative), codes->IsIndex(codeNum)};
}

template <typename Item>
TL2FileRead TL2HisFileStore::LoadDayPage(TL2HisKind kind, int codeNum, std::vector<Item>& items)
{
    // Emptied first and filled only on Read, so with any other answer the caller finds no records.
    items.clear();
    const auto load = [&] {
        const auto file = SecurityFile(kind, TL2HisPeriod::Day, codeNum);
        if (!file)
            return TL2FileRead::Missing;
        // The file is read without the quote object's lock, which others take
        // under the module lock; the paging moves on only when no other read
        // moved it meanwhile.
        const std::size_t entry = pagingEntry(kind);
        // The copy in before stays as it was while the reader moves paging on; comparing the two
        // states later shows whether another read came between.
        const QuoteStore::THisDataInfoEntry before = FSecurities->GetHisDataInfo(codeNum, file->isIndex)[entry];
        QuoteStore::THisDataInfoEntry paging = before;
        QByteArray page;
        TL2FileRead result = TL2FileRead::Unreadable;
        // When the reader fails, its paging tells the cases apart: with HaveLoadAllData set there
        // is nothing more to read, otherwise the page counts as unreadable.
        if (QuoteStore::ReadDayFilePageRecords(file->fileName, FLocks, L2DayFileLayout<Item>, paging, page,
                                               quoteRecords<Item>))
            result = TL2FileRead::Read;
        else if (paging.HaveLoadAllData)
            result = TL2FileRead::Missing;
        FSecurities->ChangeHisDataInfo(codeNum, file->isIndex, [&](QuoteStore::THisDataInfoEX& info) {
            QuoteStore::THisDataInfoEntry& held = info[entry];
            // If two reads start at FileIndex 40 and the first stores 30, the second finds 30
            // instead of 40. It answers Unreadable and drops its page, so the same records are not
            // handed out twice.
            if (held.FileIndex != before.FileIndex || held.HaveLoadAllData != before.HaveLoadAllData) {
                result = TL2FileRead::Unreadable;
                return;
            }
            // Taken over after a failed read as well, so a reader that found the end of the data
            // need not find it again.
            held.HaveLoadAllData = paging.HaveLoadAllData;
            held.FileIndex = paging.FileIndex;
            held.IsTheFirstLoad = paging.IsTheFirstLoad;
            // Only a read that started at FileIndex -1 sets the date. RecordSave writes the same
            // field, and a later page must not put an older date over it.
            if (before.FileIndex == -1)
                held.FileLastDate = paging.FileLastDate;
        });
        if (result == TL2FileRead::Read)
            items = L2RecordsOf<Item>(page);
        return result;
    };
    return L2Guarded(L2RoutineName("Load", kind, TL2HisPeriod::Day, "DataFile"), load, TL2FileRead::Unreadable);
}

// The template's body is in this file, so these two instantiations are what other files can link
// to.
template TL2FileRead TL2HisFileStore::LoadDayPage(TL2HisKind, int, TL2ParaItems&);
template TL2FileRead TL2HisFileStore::LoadDayPage(TL2HisKind, int, TL2DDEItems&);

bool TL2HisFileStore::LoadL2HisDataFile(int codeNum, TL2ParaItems& items)
{
    // Missing and Unreadable both become false here; a caller that must tell them apart needs
    // LoadDayPage.
    return LoadDayPage(TL2HisKind::Para, codeNum, items) == TL2FileRead::Read;
}

bool TL2HisFileStore::LoadL2DDEDataFile(int codeNum, TL2DDEItems& items)
{
    return LoadDayPage(TL2HisKind::DDE, codeNum, items) == TL2FileRead::Read;
}

template <typename Item>
TDaySaveResult TL2HisFileStore::SaveDay(TL2HisKind kind, int codeNum, const std::vector<Item>& items, bool append,
                                        std::uint32_t changesSeen)
{
    const auto save = [&] {
        const auto file = SecurityFile(kind, TL2HisPeriod::Day, codeNum);
        if (!file) {
            const auto codes = ZorPlugInterface::CodeNumServices.get();
            // A security that has no such file is still recorded as saved, or it would stay due at
            // every pass. Without the services there is nothing to record it in.
            if (codes && FSecurities)
                RecordSave(kind, codeNum, codes->IsIndex(codeNum), {}, changesSeen);
            return TDaySaveResult::NothingToSave;
        }
        const auto tradeDate = static_cast<std::uint32_t>(ZorPlugInterface::CodeNumServices.get()->GetRecDate());
        const bool skipUndatedLast = kind == TL2HisKind::DDE;
        QuoteStore::THisDataInfoEntry written;
        // The plan is a callback because the file's existence and last date become known only
        // inside this call. What was written comes back in written, for RecordSave.
        const TDaySaveResult result = QuoteStore::SaveDayFileRecords(
            file->fileName, FLocks, L2DayFileLayout<Item>, L2BytesOf(items), append, written,
            [&](bool fileExists, std::uint32_t fileLastDate) {
                return QuoteStore::PlanDayFileSave(items, append, fileExists, fileLastDate, tradeDate,
                                                   skipUndatedLast);
            });
        // A failed save stays due and the next pass tries again; so does an
        // append that memory cannot continue the file with (it lacks the
        // file's newest day) until memory holds that day.
        if (result == TDaySaveResult::Saved || (result == TDaySaveResult::NothingToSave && !append))
            RecordSave(kind, codeNum, file->isIndex, written, changesSeen);
        return result;
    };
    return L2Guarded(L2RoutineName("Save", kind, TL2HisPeriod::Day, "DataFile"), save, TDaySaveResult::Failed);
}

// What was written is recorded, so that the next append starts after it.
void TL2HisFileStore::RecordSave(TL2HisKind kind, int codeNum, bool isIndex,
                                 const QuoteStore::THisDataInfoEntry& written, std::uint32_t changesSeen)
{
    FSecurities->ChangeHisDataInfo(codeNum, isIndex, [&](QuoteStore::THisDataInfoEX& info) {
        auto& entry = info[pagingEntry(kind)];
        // A date of 0 means no date was written, as for a security without a file. The known date
        // is then kept for the next append, while the entry is still marked as saved.
        if (written.FileLastDate != 0)
            entry.FileLastDate = written.FileLastDate;
        entry.MarkSaved(changesSeen);
    });
}

TDaySaveResult TL2HisFileStore::SaveL2HisDataFile(int codeNum, const TL2ParaItems& items, bool append,
                                                  std::uint32_t changesSeen)
{
    return SaveDay(TL2HisKind::Para, codeNum, items, append, changesSeen);
}

TDaySaveResult TL2HisFileStore::SaveL2DDEDataFile(int codeNum, const TL2DDEItems& items, bool append,
                                                  std::uint32_t changesSeen)
{
    return SaveDay(TL2HisKind::DDE, codeNum, items, append, changesSeen);
}

// Changes records only when the answer is Read; unlike LoadDayPage it does not empty the caller's
// buffer first.
TL2FileRead TL2HisFileStore::LoadWholeRecords(TL2HisKind kind, TL2HisPeriod period, int codeNum,
                                              QByteArray& records)
{
    const auto load = [&] {
        const auto file = SecurityFile(kind, period, codeNum);
        if (!file)
            return TL2FileRead::Missing;
        auto read = ReadL2RecordFile(file->fileName, FLocks);
        // A read that gives no value is answered as Missing, so Unreadable can come only from the
        // guard around it.
        if (!read)
            return TL2FileRead::Missing;
        records = std::move(*read);
        return TL2FileRead::Read;
    };
    return L2Guarded(L2RoutineName("Load", kind, period, "DataFile"), load, TL2FileRead::Unreadable);
}

bool TL2HisFileStore::SaveWholeRecords(TL2HisKind kind, TL2HisPeriod period, int codeNum, QByteArrayView records)
{
    const auto save = [&] {
        const auto file = SecurityFile(kind, period, codeNum);
        // A security without a file of this kind counts as success, since there is nothing to
        // write; false is left for a write that failed.
        return !file || WriteL2RecordFile(file->fileName, FLocks, records);
    };
    return L2Guarded(L2RoutineName("Save", kind, period, "DataFile"), save);
}

}  // namespace L2QuoteStore
