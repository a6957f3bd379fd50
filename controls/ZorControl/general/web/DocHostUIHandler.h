#pragma once

#include "ZorControl_export.h"

#include "ZorPlugInterface/contract/PlugInContract.h"

#include <QString>

#include <cstdint>

class QObject;

namespace ZorControl {

using ZorPlugInterface::TShiftState;

// The answers of the browser's host handler.
using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = std::int32_t(0x80004001);

// What the host tells the browser about its look.
struct TDocHostUIInfo {
    std::uint32_t cbSize = 0;
    std::uint32_t dwFlags = 0;
    std::uint32_t dwDoubleClick = 0;
};
static_assert(sizeof(TDocHostUIInfo) == 12);
inline constexpr std::uint32_t DOCHOSTUIFLAG_DIALOG = 1, DOCHOSTUIFLAG_DISABLE_HELP_MENU = 2,
                               DOCHOSTUIFLAG_NO3DBORDER = 4, DOCHOSTUIFLAG_SCROLL_NO = 8;

// A key going down or up in the view, as the host sees it: the virtual-key
// code (which the host may replace), the shift state, and the Qt key and text
// of the event (cleared when the key is replaced).
struct TKeyMessage {
    enum TKind { KeyDown, KeyUp } kind = KeyDown;
    std::uint16_t key = 0;
    TShiftState shift = 0;
    int qtKey = 0;
    QString text;
};

// How a browser control answers its view's questions about the host: no
// context menu, no external object, no drop target, addresses and options as
// they are. A control changes the look (GetHostInfo) and the keys
// (TranslateAccelerator) where it differs.
class ZORCONTROL_EXPORT TDocHostUIHandler {
public:
    virtual ~TDocHostUIHandler() = default;

    // S_OK: the browser shows no context menu.
    HRESULT ShowContextMenu();
    // Dialog, no help menu, no 3-D border, no scroll bars (flags 15).
    virtual HRESULT GetHostInfo(TDocHostUIInfo& info);
    HRESULT ShowUI();
    HRESULT HideUI();
    HRESULT UpdateUI();
    HRESULT EnableModeless(bool enable);
    HRESULT OnDocWindowActivate(bool activate);
    HRESULT OnFrameWindowActivate(bool activate);
    HRESULT ResizeBorder();
    // S_OK swallows the key; S_FALSE (here) lets the view handle it.
    virtual HRESULT TranslateAccelerator(TKeyMessage& message);
    HRESULT GetOptionKeyPath(QString& keyPath);
    HRESULT GetDropTarget(QObject*& target);
    HRESULT GetExternal(QObject*& external);
    HRESULT TranslateUrl(const QString& url, QString& translated);
    HRESULT FilterDataObject(QObject*& filtered);
};

}  // namespace ZorControl
