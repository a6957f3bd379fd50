/*
 * Holds the information windows in an array indexed by kind and answers questions about the
 * current security and theme by asking the terminal's services at each call. Those services may be
 * absent, so each lookup has a fallback value. InfoIntfObject makes the pictures and the service,
 * and the destructor takes the pictures and the remaining windows away again.
 */
#include "NewsCommon/info/InfoIntf.h"

#include "NewsCommon/info/InfoDown.h"
#include "NewsCommon/share/ImgList.h"

#include "ZorControl/general/events/InfoMessages.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "palettehub/ColorThemeInterface.h"

namespace NewsCommon {

std::shared_ptr<IInfo> InfoIntf;

namespace {

// ask's answer for the current security, or none when there is no current
// security or no data centre.
template <typename Answer, typename Ask>
Answer askCurrent(Answer none, Ask ask)
{
    // The code number is fetched once and handed to ask, so the check for emptiness and the
    // question concern the same security.
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    const QString codeNum = codes ? codes->GetCurCodeNum() : QString();
    return codeNum.isEmpty() ? none : ask(*codes, codeNum);
}

bool isFormIdent(int kind)
{
    return kind >= 0 && kind < FormIdentCount;
}

}  // namespace

QString TSecuItem::GetSecuCode() const
{
    return askCurrent(QString(), [](auto& codes, const QString& codeNum) { return codes.IntCodeNumToStr(codeNum); });
}

QString TSecuItem::GetSecuName() const
{
    return askCurrent(QString(), [](auto& codes, const QString& codeNum) { return codes.GetCodeName(codeNum); });
}

qint8 TSecuItem::GetMarketType() const
{
    return askCurrent(qint8(-1), [](auto& codes, const QString& codeNum) {
        return static_cast<qint8>(codes.GetMarketType(codeNum));
    });
}

TInfo::~TInfo()
{
    // Empty slots hold null, which delete ignores.
    for (QPointer<QWidget>& form : FForms)
        delete form.data();
    SocketDisconnect();
    FreeDmImg();
}

bool TInfo::TakeIntelFile(const QString& remoteFile, const QString& localFile)
{
    TInfoDown* files = InfoDown();
    return files && files->OptimizeCallRemoteFile(remoteFile, true, localFile, 3000);
}

void TInfo::Refresh()
{
    // The window's handler may destroy the window, so the pointer is tested again before painting
    // is switched back on.
    for (const QPointer<QWidget>& form : FForms) {
        if (!form)
            continue;
        form->setUpdatesEnabled(false);
        ZorControl::SendInfoMessage(form, ZorControl::TInfoMessage::InfoRefresh);
        if (form)
            form->setUpdatesEnabled(true);
    }
}

int TInfo::GetStyleNum()
{
    const auto theme = palettehub::ColorThemeServices.get();
    return theme ? theme->GetCurColorIndex() : 0;
}

QWidget* TInfo::GetInFoForm(TFormIdent kind)
{
    // The kind is used as the index unchecked, so it must be one of the enumerators.
    return FForms[static_cast<std::size_t>(kind)];
}

void TInfo::SetInFoForm(TFormIdent kind, QWidget* form)
{
    if (form)
        FForms[static_cast<std::size_t>(kind)] = form;
}

void TInfo::NilForm(int kind)
{
    // The kind arrives as a plain int, so a number outside 0 to 5 is ignored.
    if (isFormIdent(kind))
        FForms[static_cast<std::size_t>(kind)] = nullptr;
}

std::shared_ptr<IInfo> TInfo::InfoIntfObject()
{
    // Runs even when the service exists, since FreeDmImg can remove the pictures separately.
    CreateDmImg();
    if (!InfoIntf)
        InfoIntf = std::make_shared<TInfo>();
    return InfoIntf;
}

}  // namespace NewsCommon
