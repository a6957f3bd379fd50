#pragma once

#include "NewsCommon_export.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <array>
#include <memory>

// The process-wide information service: the information windows registered
// with it, the terminal's current security, and the file service behind
// TakeIntelFile. Main thread only.
namespace NewsCommon {

// The kinds of information window the service holds, one each.
enum class TFormIdent { fiF10, fiF9CJ, fiF9GG, fiF9JJ, fiHot, fiF9Free };
inline constexpr int FormIdentCount = 6;

// The terminal's current security, asked afresh of CodeNumServices at every call.
class NEWSCOMMON_EXPORT TSecuItem {
public:
    // The six-digit exchange code; "" when no security is current.
    QString GetSecuCode() const;
    QString GetSecuName() const;
    // -1 for a code the data centre does not know.
    qint8 GetMarketType() const;
};

class IInfo {
public:
    virtual ~IInfo() = default;

    // Whether the remote file was fetched into the local one; the service keeps
    // no cache, so the answer is false and callers download the file themselves.
    virtual bool TakeIntelFile(const QString& remoteFile, const QString& localFile) = 0;
    virtual void SetStockCode(const QString& code) = 0;
    virtual TSecuItem& GetSecuItem() = 0;
    virtual bool SocketConnect() = 0;
    virtual void SocketDisconnect() = 0;
    // Sends every registered window the refresh message, with its repainting held meanwhile.
    virtual void Refresh() = 0;
    virtual void SetStyle(int style) = 0;
    // The colour theme's style number.
    virtual int GetStyleNum() = 0;
    virtual void SetKeyMsgForm(QWidget* form) = 0;
    virtual QWidget* GetKeyMsgForm() = 0;
    virtual QWidget* GetInFoForm(TFormIdent kind) = 0;
    // Registers the window under its kind; an empty window is ignored.
    virtual void SetInFoForm(TFormIdent kind, QWidget* form) = 0;
    // Forgets the window of the kind without freeing it.
    virtual void NilForm(int kind) = 0;
};

// The one implementation. Destroying it frees the windows still registered
// and the picture module.
class NEWSCOMMON_EXPORT TInfo : public IInfo {
public:
    TInfo() = default;
    ~TInfo() override;
    TInfo(const TInfo&) = delete;
    TInfo& operator=(const TInfo&) = delete;

    bool TakeIntelFile(const QString& remoteFile, const QString& localFile) override;
    void SetStockCode(const QString&) override {}
    TSecuItem& GetSecuItem() override { return FSecuItem; }
    bool SocketConnect() override { return true; }
    void SocketDisconnect() override {}
    void Refresh() override;
    void SetStyle(int) override {}
    int GetStyleNum() override;
    void SetKeyMsgForm(QWidget* form) override { FKeyMsgForm = form; }
    QWidget* GetKeyMsgForm() override { return FKeyMsgForm; }
    QWidget* GetInFoForm(TFormIdent kind) override;
    void SetInFoForm(TFormIdent kind, QWidget* form) override;
    void NilForm(int kind) override;

    QString GetStockCode() const { return FSecuItem.GetSecuCode(); }

    // Makes the picture module and the service when they do not exist yet,
    // and answers the service.
    static std::shared_ptr<IInfo> InfoIntfObject();

private:
    // A window freed elsewhere is forgotten.
    std::array<QPointer<QWidget>, FormIdentCount> FForms;
    TSecuItem FSecuItem;
    QPointer<QWidget> FKeyMsgForm;
};

// The process's service; empty until TInfo::InfoIntfObject or NewsCommonInit.
extern NEWSCOMMON_EXPORT std::shared_ptr<IInfo> InfoIntf;

}  // namespace NewsCommon
