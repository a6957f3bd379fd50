/*
 * Decides by file name whether a news file belongs to a given security.
 */
#include "IntradayChartL2/window/RelaInfoFiles.h"

#include "IntradayChartL2/parts/InfoStripWindow.h"

#include "classlib/Paths.h"

namespace IntradayChartL2 {

bool RelaInfoFileMatches(const QString& file, const TInfoCodeFacts& code)
{
    QString name = classlib::fileNameOf(file);
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
        name.truncate(dot);
    if (code.Index)
        return name.compare(QLatin1String("NewsList"), Qt::CaseInsensitive) == 0;
    if (code.Shanghai)
        return name == code.Code;
    // For example, "000001.txt" is cut to "000001" and matches the code "1000001".
    if (code.Shenzhen)
        return u'1' + name == code.Code;
    return true;
}

}  // namespace IntradayChartL2
