#include "host/DefaultHotKeys.h"

#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"

#include <QFile>

namespace host {
namespace {

constexpr QChar kFieldSeparator = u'|';

bool parseLine(const QString& line, DefaultHotKey& hotKey)
{
    const QStringList fields = line.split(kFieldSeparator);
    if (fields.size() < 2 || fields.size() > 3)
        return false;
    const ZorPlugInterface::TShortCut shortCut = ZorPlugInterface::TextToShortCut(fields[0]);
    const QString addressName = fields[1].trimmed();
    if (shortCut == 0 || addressName.isEmpty())
        return false;
    hotKey = {ZorPlugInterface::SplitShortCut(shortCut), addressName, fields.value(2).trimmed()};
    return true;
}

}  // namespace

DefaultHotKeyList ParseDefaultHotKeys(const QString& text)
{
    DefaultHotKeyList list;
    for (const QString& rawLine : text.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        DefaultHotKey hotKey;
        if (parseLine(line, hotKey))
            list.hotKeys.push_back(hotKey);
        else
            list.rejected << line;
    }
    return list;
}

DefaultHotKeyList ReadDefaultHotKeys(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseDefaultHotKeys(QString::fromUtf8(file.readAll()));
}

void NumberDefaultAddresses(const std::vector<DefaultHotKey>& hotKeys, ZorPlugInterface::IAddressServices& addresses)
{
    for (const DefaultHotKey& hotKey : hotKeys)
        addresses.GetAddressNoByName(hotKey.AddressName);
}

void SeedEmptyHotKeyTable(const std::vector<DefaultHotKey>& hotKeys, ZorPlugInterface::IAddressServices& addresses,
                          ZorPlugInterface::THotKeyItems& manager)
{
    if (!manager.HotKeyList().empty() || hotKeys.empty())
        return;
    for (const DefaultHotKey& hotKey : hotKeys)
        manager.AddOneHotKeyToCds(hotKey.Key.Key, hotKey.Key.Shift, addresses.GetAddressNoByName(hotKey.AddressName),
                                  hotKey.Param);
    manager.LoadHotKeyFormFile();
}

}  // namespace host
