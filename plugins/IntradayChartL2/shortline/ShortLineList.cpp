/*
 * Keeps the listed signals in two forms, the vector the panel is given and a hash set of their
 * keys, which have to change together. Merge adds new signals to both, Assign rebuilds the set
 * from a list taken over, and Clear empties both. The name and fund checks go to the code service,
 * looked up afresh on each call.
 */
#include "IntradayChartL2/shortline/ShortLineList.h"


#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QHashFunctions>

namespace IntradayChartL2 {

bool TModuleShortLineCodes::IsFundOrWarrant(int codeNum)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes && (codes->IsFund(codeNum) || codes->IsWarrant(codeNum));
}

QString TModuleShortLineCodes::CodeName(int codeNum)
{
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    return codes ? codes->GetCodeName(codeNum) : QString();
}

std::size_t TShortLineList::THash::operator()(const TKey& key) const
{
    // Qt's float hash gives a negative zero the hash of the zero it equals.
    return qHashMulti(0, key.CodeNum, key.Moment, key.Kind, key.Volume);
}

TShortLineList::TKey TShortLineList::KeyOf(const TUIBillShortLine& line)
{
    return {line.CodeNum, line.Moment, line.Kind, line.Volume};
}

int TShortLineList::Merge(const TL2ShortTrvListEx& batch, IShortLineCodes& codes)
{
    int appended = 0;
    for (const TL2ShortTrvItemEx& signal : batch) {
        if (signal.CodeNum == 0 || codes.IsFundOrWarrant(signal.CodeNum))
            continue;
        TUIBillShortLine line;
        line.CodeNum = signal.CodeNum;
        line.Moment = signal.Time;
        line.Kind = signal.Odertype;
        // The key is built from the line after this conversion, so Merge and Assign compare the
        // same float value.
        line.Volume = float(signal.TraCount);
        // Inserting tests and records in one step, and a repeat is dropped before its name is
        // looked up.
        if (!listed_.insert(KeyOf(line)).second)
            continue;
        line.CodeName = codes.CodeName(signal.CodeNum);
        items_.push_back(std::move(line));
        ++appended;
    }
    return appended;
}

void TShortLineList::Assign(const TUIBillShortLineDynArray& shown)
{
    // Repeats within the shown list stay in items_ and share one key in listed_.
    items_ = shown;
    listed_.clear();
    for (const TUIBillShortLine& line : items_)
        listed_.insert(KeyOf(line));
}

void TShortLineList::Clear()
{
    items_.clear();
    listed_.clear();
}

}  // namespace IntradayChartL2
