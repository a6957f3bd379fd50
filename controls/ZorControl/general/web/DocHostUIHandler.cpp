/*
 * Gives the fixed answers a browser view gets about its host. Of the answers, only GetHostInfo and
 * TranslateAccelerator can be overridden; the others are the same for every control. Methods with
 * an out parameter fill it before they return, so the caller reads null or an empty string
 * whatever the result code says.
 */
#include "ZorControl/general/web/DocHostUIHandler.h"

namespace ZorControl {

HRESULT TDocHostUIHandler::ShowContextMenu()
{
    return S_OK;
}

HRESULT TDocHostUIHandler::GetHostInfo(TDocHostUIInfo& info)
{
    // Three 32-bit fields make this 12, which the header's static_assert pins.
    info.cbSize = sizeof info;
    info.dwFlags =
        DOCHOSTUIFLAG_DIALOG | DOCHOSTUIFLAG_DISABLE_HELP_MENU | DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO;
    info.dwDoubleClick = 0;
    return S_OK;
}

HRESULT TDocHostUIHandler::ShowUI()
{
    return S_OK;
}

HRESULT TDocHostUIHandler::HideUI()
{
    return S_OK;
}

HRESULT TDocHostUIHandler::UpdateUI()
{
    return S_OK;
}

HRESULT TDocHostUIHandler::EnableModeless(bool)
{
    return S_OK;
}

HRESULT TDocHostUIHandler::OnDocWindowActivate(bool)
{
    return S_OK;
}

HRESULT TDocHostUIHandler::OnFrameWindowActivate(bool)
{
    return S_OK;
}

HRESULT TDocHostUIHandler::ResizeBorder()
{
    return S_OK;
}

HRESULT TDocHostUIHandler::TranslateAccelerator(TKeyMessage&)
{
    // S_FALSE means "not handled here", so without an override the view gets every key.
    return S_FALSE;
}

HRESULT TDocHostUIHandler::GetOptionKeyPath(QString& keyPath)
{
    keyPath.clear();
    return S_FALSE;
}

HRESULT TDocHostUIHandler::GetDropTarget(QObject*& target)
{
    target = nullptr;
    return E_NOTIMPL;
}

HRESULT TDocHostUIHandler::GetExternal(QObject*& external)
{
    external = nullptr;
    return S_FALSE;
}

HRESULT TDocHostUIHandler::TranslateUrl(const QString&, QString& translated)
{
    translated.clear();
    return S_FALSE;
}

HRESULT TDocHostUIHandler::FilterDataObject(QObject*& filtered)
{
    filtered = nullptr;
    return S_FALSE;
}

}  // namespace ZorControl
