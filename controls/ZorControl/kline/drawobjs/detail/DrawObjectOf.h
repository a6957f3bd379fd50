/*
 * Keeps a tool's records in one list per security and gives the concrete tools their shared
 * storage, drawing loop, deletion and file handling. FCodeIndex picks the current entry, and Item,
 * ItemCount, Append and DropLast work through it, whereas GetDataCount and SaveData look the entry
 * up by the info's code number. A derived tool supplies DrawObject, which is also called a second
 * time to erase an item, so it must run before the record or the selection changes. Files hold the
 * records' bytes unchanged, so Rec must be trivially copyable.
 */
#pragma once

#include "ZorControl/kline/drawobjs/BaseDrawObject.h"
#include "ZorControl/kline/drawobjs/detail/DrawFiles.h"
#include "ZorControl/kline/drawobjs/KLineDrawInfo.h"

#include <utility>
#include <vector>

namespace ZorControl {

// One security's items of one tool.
template <typename Rec>
struct TStockDrawData {
    int CodeNum = 0;
    std::vector<Rec> Datas;
};

// What every tool does alike with its per-security lists of records: find
// the current security's entry, draw and delete its items, load and save it.
template <typename Rec>
class TDrawObjectOf : public TBaseDrawObject {
public:
    TDrawObjectOf(QImage* canvas, QString fileFolder)
        : TBaseDrawObject(canvas)
        , FFileFolder(std::move(fileFolder))
    {
    }

    int GetTotalData() const override { return int(FCodeDatas.size()); }

    // An index out of range gives -1.
    int GetCodeNumAtPos(int index) const override
    {
        return index >= 0 && index < GetTotalData() ? FCodeDatas[std::size_t(index)].CodeNum : -1;
    }

    int GetCodeNumPos(int codeNum) const override
    {
        for (int i = 0; i < GetTotalData(); ++i)
            if (FCodeDatas[std::size_t(i)].CodeNum == codeNum)
                return i;
        return -1;
    }

    int GetDataCount() const override
    {
        // The lookup goes by code number, so the count does not depend on where FCodeIndex points.
        const int at = FDrawInfo ? GetCodeNumPos(FDrawInfo->CodeNum) : -1;
        return at < 0 ? 0 : int(FCodeDatas[std::size_t(at)].Datas.size());
    }

    QString GetRecFileName() const override
    {
        // An empty name means there is no usable path; LoadData and SaveData both treat it as a
        // failure.
        if (!FDrawInfo)
            return {};
        return DrawFiles::FilePath(FDrawInfo->DrawInfoPath, FFileFolder, FDrawInfo->CodeNum).value_or(QString());
    }

    void Draw() override
    {
        for (int i = 0; i < ItemCount(); ++i)
            DrawObject(i);
    }

    // The argument is ignored: the selected item is the one deleted. Without a valid selection no
    // record goes, but selection and hit are still reset if the security has items.
    void Delete(int) override
    {
        if (ItemCount() == 0)
            return;
        if (Item(FSelIndex)) {
            // Erasing comes first, while the record still exists and FSelIndex still marks it, so
            // that whatever the tool draws for a selected item is erased too.
            DrawObject(FSelIndex);
            auto& items = FCodeDatas[std::size_t(FCodeIndex)].Datas;
            items.erase(items.begin() + FSelIndex);
        }
        FSelIndex = -1;
        // Later items have moved down by one, so a remembered hit index could now name another
        // item.
        ClearHit();
    }

    void DeleteAll() override
    {
        FCodeDatas.clear();
        FSelIndex = -1;
        FCodeIndex = -1;
        ClearHit();
    }

    // The current security's file replaces its list; a refused file leaves it empty.
    bool LoadData() override
    {
        TBaseDrawObject::LoadData();
        FRefusedCodeNum = 0;
        // Without a valid code there is no file to read, which counts as success.
        if (!FDrawInfo || FDrawInfo->CodeNum <= 0)
            return true;
        // The entry is added before the file is read, so a refused file still leaves a current
        // entry that new items can join.
        FCodeDatas.push_back({FDrawInfo->CodeNum, {}});
        FCodeIndex = GetTotalData() - 1;
        const QString path = GetRecFileName();
        const auto bytes = path.isEmpty() ? std::nullopt : DrawFiles::ReadRecords(path, sizeof(Rec));
        if (!bytes) {
            // Remembered so that SaveData does not replace the refused file with an empty one.
            // Once the user has added items, saving does overwrite it.
            FRefusedCodeNum = FDrawInfo->CodeNum;
            return false;
        }
        FCodeDatas.back().Datas = DrawFiles::Decode<Rec>(*bytes);
        return true;
    }

    bool SaveData() override
    {
        if (!FDrawInfo || FDrawInfo->CodeNum <= 0)
            return true;
        const QString path = GetRecFileName();
        if (path.isEmpty())
            return false;
        const int at = GetCodeNumPos(FDrawInfo->CodeNum);
        // A security without an entry is saved like one whose items were all deleted: an existing
        // file is cut to length 0.
        const QByteArray bytes = at < 0 ? QByteArray() : DrawFiles::Encode(FCodeDatas[std::size_t(at)].Datas);
        // A file that was refused on loading is not emptied for want of items.
        if (bytes.isEmpty() && FDrawInfo->CodeNum == FRefusedCodeNum)
            return true;
        return DrawFiles::WriteRecords(path, bytes);
    }

    // The current security's items.
    int ItemCount() const { return CurrentEntry() ? int(CurrentEntry()->Datas.size()) : 0; }

    const Rec* Item(int index) const
    {
        // The pointer leads into a vector, so it must not be kept across Append, Delete, DropLast
        // or a load.
        const auto* entry = CurrentEntry();
        return entry && index >= 0 && index < int(entry->Datas.size()) ? &entry->Datas[std::size_t(index)] : nullptr;
    }

    Rec* Item(int index) { return const_cast<Rec*>(std::as_const(*this).Item(index)); }

protected:
    // Appends rec to the current security's items, adding its entry when missing.
    void Append(const Rec& rec)
    {
        EnsureEntry();
        if (auto* entry = CurrentEntry())
            entry->Datas.push_back(rec);
    }

    void EnsureEntry()
    {
        // Does nothing while an entry is current; without an info there is no code to file it
        // under, and Append then drops the record.
        if (!CurrentEntry() && FDrawInfo) {
            FCodeDatas.push_back({FDrawInfo->CodeNum, {}});
            FCodeIndex = GetTotalData() - 1;
        }
    }

    // Erases and drops the last item.
    void DropLast()
    {
        const int last = ItemCount() - 1;
        if (last < 0)
            return;
        // Drawn before the selection is cleared, so the item is erased in the same state in which
        // it was drawn.
        DrawObject(last);
        if (FSelIndex == last)
            FSelIndex = -1;
        if (FHitIndex == last)
            ClearHit();
        FCodeDatas[std::size_t(FCodeIndex)].Datas.pop_back();
    }

private:
    const TStockDrawData<Rec>* CurrentEntry() const
    {
        // The range check turns -1, or an index left over from a longer list, into null, which
        // callers read as no items.
        return FCodeIndex >= 0 && FCodeIndex < GetTotalData() ? &FCodeDatas[std::size_t(FCodeIndex)] : nullptr;
    }

    TStockDrawData<Rec>* CurrentEntry()
    {
        return const_cast<TStockDrawData<Rec>*>(std::as_const(*this).CurrentEntry());
    }

    QString FFileFolder;
    std::vector<TStockDrawData<Rec>> FCodeDatas;
    // The code whose file the last load refused; 0 for none.
    int FRefusedCodeNum = 0;
};

}  // namespace ZorControl
