/*
 * Collects the codes listed in an XML file into a set and answers whether a numeric code is among
 * them. LoadIndex gives an empty index when the file is absent or unreadable, and Protects is then
 * false for every code.
 */
#include "SectorQuotes/gather/IndexCodes.h"

#include "SectorQuotes/boardlist/CodeTexts.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "classlib/XmlTree.h"

#include <QFile>
#include <QSet>

namespace SectorQuotes {

namespace {

constexpr int IndexCodesLowest = 1300000;
constexpr int IndexCodesHongKongBase = 3000000;
constexpr int IndexCodesMarketSpan = 1000000;

}  // namespace

QString TIndexCodes::XmlPath()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    const QString data = paths ? paths->GetSysWorkDataPath() : QString();
    return data.isEmpty() ? QString() : data + QStringLiteral("SecuData/Grid/");
}

TIndexCodes TIndexCodes::LoadIndex(const QString& xmlFile)
{
    TIndexCodes index;
    if (xmlFile.isEmpty() || !QFile::exists(xmlFile))
        return index;
    QString error;
    const std::unique_ptr<classlib::XmlElement> root = classlib::XmlReader::loadFromFile(xmlFile, &error);
    if (!root)
        return index;
    const QString type = QStringLiteral("Type");
    const QString id = QStringLiteral("ID");
    // A repeated ID lists the codes of its first element, which are in already.
    QSet<QString> ids;
    for (const auto& element : root->children()) {
        if (element->name() != type)
            continue;
        // An unchanged size after the insert means the ID was seen before.
        const qsizetype known = ids.size();
        ids.insert(element->attribute(id));
        if (ids.size() == known)
            continue;
        for (const auto& security : element->children()) {
            const int codeNum = security->attribute(QStringLiteral("Code")).toInt();
            // The remainder drops the millions digit: 1399001 is stored as the text of 399001, and
            // Protects must reduce its argument the same way to match.
            index.codes_.insert(PickCodeText(codeNum % IndexCodesMarketSpan));
        }
    }
    return index;
}

bool TIndexCodes::Protects(int codeNum) const
{
    // Both bounds are exclusive. The range is tested on the full number because the set no longer
    // knows the millions digit: 3399001 would match the entry of 1399001 without it.
    return codeNum > IndexCodesLowest && codeNum < IndexCodesHongKongBase && codes_.contains(PickCodeText(codeNum));
}

}  // namespace SectorQuotes
