/*
 * Answers whether a security has fund statistics, asking the code service first and the configured
 * index list only for what is neither an A nor a B share. The settings are kept between calls.
 */
#include "IntradayChartL2/window/FundStatSupport.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/IniFile.h"

namespace IntradayChartL2 {

using ZorPlugInterface::CodeNumServices;

void TFundStatSupport::load()
{
    // Without the path service loaded_ stays false, so a later query tries again.
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    if (!paths)
        return;
    const classlib::IniFile ini(paths->GetSysWorkDataPath() + QStringLiteral("Config/SystemCfg.ini"));
    const QString section = QStringLiteral("SupportCodeNum");
    codes_ = ini.readString(section, QStringLiteral("SupportCodeNum"), QString()).split(u',', Qt::SkipEmptyParts);
    active_ = ini.readInteger(section, QStringLiteral("Active"), 0);
    loaded_ = true;
}

bool TFundStatSupport::SupportCodeNum(const QString& codeNum)
{
    const auto codes = CodeNumServices.get();
    if (!codes)
        return false;
    if (codes->IsAStock(codeNum) || codes->IsBStock(codeNum))
        return true;
    // Once a non-empty list is read, later changes to the file, "Active" included, go unnoticed by
    // this object.
    if (!loaded_ || codes_.isEmpty())
        load();
    return active_ == 1 && codes->IsIndex(codeNum) && (codes_.isEmpty() || codes_.contains(codeNum));
}

}  // namespace IntradayChartL2
