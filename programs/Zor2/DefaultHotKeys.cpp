/*
 * Turns the text of a key list into hot keys and uses them to fill an empty table. Parsing keeps
 * the order of the lines and sets aside those it cannot use, so one bad line does not cost the
 * rest. Names become address numbers only while seeding.
 */
#include "host/DefaultHotKeys.h"

#include "host/AddressLists.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"

namespace host {
namespace {

bool parseEntry(const QString& entry, DefaultHotKey& hotKey)
{
    const QStringList fields = EntryFields(entry);
    const ZorPlugInterface::TShortCut shortCut = ZorPlugInterface::TextToShortCut(fields[0]);
    const std::optional<AddressEntry> address = ParseAddressEntry(fields.mid(1));
    // A shortcut of 0 means the text named no key. For "Ctrl+1|均线分组设置|1" the first field gives the
    // key and the other two the address.
    if (shortCut == 0 || !address)
        return false;
    hotKey = {ZorPlugInterface::SplitShortCut(shortCut), address->AddressName, address->Param};
    return true;
}

}  // namespace

DefaultHotKeyList ParseDefaultHotKeys(const QString& text)
{
    DefaultHotKeyList list;
    for (const QString& entry : ListEntries(text)) {
        DefaultHotKey hotKey;
        if (parseEntry(entry, hotKey))
            list.hotKeys.push_back(hotKey);
        else
            list.rejected << entry;
    }
    return list;
}

DefaultHotKeyList ReadDefaultHotKeys(const QString& fileName)
{
    return ParseDefaultHotKeys(ReadListFile(fileName));
}

void SeedEmptyHotKeyTable(const std::vector<DefaultHotKey>& hotKeys, ZorPlugInterface::IAddressServices& addresses,
                          ZorPlugInterface::THotKeyItems& manager)
{
    if (!manager.HotKeyList().empty() || hotKeys.empty())
        return;
    for (const DefaultHotKey& hotKey : hotKeys)
        manager.AddOneHotKeyToCds(hotKey.Key.Key, hotKey.Key.Shift, addresses.GetAddressNoByName(hotKey.AddressName),
                                  hotKey.Param);
    // Loaded once, after the last row, so the manager takes up the whole set together.
    manager.LoadHotKeyFormFile();
}

}  // namespace host
