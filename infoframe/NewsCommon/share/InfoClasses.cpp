/*
 * Makes the shared security record and the caption reader on first use and hands out references to
 * them. Those references must not be kept across FreeInfoClasses, which destroys both objects.
 */
#include "NewsCommon/share/InfoClasses.h"

#include "NewsCommon/share/InfoPaths.h"

#include <memory>

namespace NewsCommon {
namespace {

std::unique_ptr<TStockInfo> stockInfo;
std::unique_ptr<TCnFields> cnFields;

}  // namespace

TStockInfo& gStockInfo()
{
    if (!stockInfo)
        stockInfo = std::make_unique<TStockInfo>();
    return *stockInfo;
}

TCnFields::TCnFields(const QString& fileName) : ini_(fileName) {}

QString TCnFields::CNFieldName(const QString& section, const QString& fieldName) const
{
    QString caption = ini_.readString(section, fieldName, fieldName);
    // "[Price]" becomes "Price", while "[]" is kept whole, so stripping never leaves an empty
    // caption.
    if (caption.size() > 2) {
        if (caption.startsWith(u'['))
            caption.remove(0, 1);
        if (caption.endsWith(u']'))
            caption.chop(1);
    }
    return caption;
}

TCnFields& CNFields()
{
    if (!cnFields)
        cnFields = std::make_unique<TCnFields>(CnFile());
    return *cnFields;
}

void FreeInfoClasses()
{
    stockInfo.reset();
    cnFields.reset();
}

}  // namespace NewsCommon
