/*
 * Supplies the default notice, built once on first use and returned by reference, and a row limit
 * that steps from 11 at width 226 to 19 at 227.
 */
#include "ZorControl/quote/panel/PanelDefaults.h"

namespace ZorControl {

const QString& DefaultNoticeText()
{
    static const QString text = QStringLiteral(
        "　　产品声明：在本公司所知情的范围内，本公司以及财产上的利害关系人与所评测的证券没有任何利害关系。"
        "本栏目系属计算机计算结果，仅供参考，不构成任何投资和股票买卖的建议或依据，用户据此入市，风险自担。");
    return text;
}

int DealRowCountOfWidth(int panelWidth)
{
    return panelWidth < 227 ? 11 : 19;
}

}  // namespace ZorControl
