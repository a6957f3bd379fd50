#pragma once

#include "KeyPilot/wizard/KeyPilotListFile.h"

#include "ZorPlugInterface/contract/AddressItem.h"
#include "ZorPlugInterface/contract/KeyCenterInterfaceUnit.h"
#include "ZorPlugInterface/contract/ZorKeyInterfaceUnit.h"

#include "classlib/ClientDataSet.h"

#include <QStringList>
#include <QWidget>

#include <array>

class QLabel;

namespace ZorControl {
class TZorAddressItem;
}
namespace ZorPlugInterface {
class TKeyWizardFrm;
}

namespace KeyPilot {

// How the package's guarded routines name themselves in error reports.
inline const QString kGuardPackage = QStringLiteral("KeyPilot");
inline const QString kGuardUnit = QStringLiteral("KeyWizardForm");

// The keyboard wizard: the framework's wizard frame in a small window over
// the main window. Creating it publishes it as KeyCodeServices; destroying it
// saves its position and withdraws the service. Main thread only.
class TKeyWizardWL : public QWidget,
                     public ZorPlugInterface::IKeyCodeServices,
                     public ZorPlugInterface::IKeyWizardPress,
                     public ZorPlugInterface::IKeyPilotAct {
public:
    TKeyWizardWL(QWidget* owner, TKeyPilotListFile listFile);
    ~TKeyWizardWL() override;

    // IKeyCodeServices, in the interface's order. The code-list files are
    // merged by the import helper.
    void RegisterCodeListFile(const QString& fileName) override;
    void InputCodeListData() override;
    void RegisterStockRelaFile(const QString& fileName) override;
    void RegisterCodeListIAddressItem(ZorPlugInterface::TCodeListType listType, int addressNo) override;
    void UnRegisterCodeListIAddressItem(ZorPlugInterface::TCodeListType listType, int addressNo) override;
    // Typed commands come only from the key-process list: these accept and ignore.
    void RegisterKeyCommand(const QString& command, const QString& name, int addressNo,
                            const QString& param) override;
    void RegisterKeyCommand(const QString& command, const QString& name, std::uint16_t key) override;
    void RegisterKeyCommand(const QString& command, const QString& name, std::uint16_t key,
                            ZorPlugInterface::TShiftState shift) override;
    // Takes a command ("(06)") out of the candidates, not the file, by the code its row is keyed by ("06").
    void UnRegisterKeyCommand(const QString& command) override;
    // The condition is SQL text appended to the query: it is for in-process
    // callers only, and no caller passes what a user typed.
    QVariant GetKeyWizardCDS(const QString& condition) override;
    bool GetKeyEnabled() override { return keyEnabled_; }
    void SetKeyEnabled(bool enabled) override { keyEnabled_ = enabled; }
    QString GetKeyWizardCodeNum() override;
    bool GetIsKeyComRefresh() override { return commandRunning_; }
    void SaveKeyPilotListToFile() override;

    // IKeyWizardPress and IKeyPilotAct: nothing to do here.
    void ExecuteKeyWizardKeyUp(std::uint16_t&, ZorPlugInterface::TShiftState) override {}
    void ExecuteKeyWizardKeyDown(std::uint16_t&, ZorPlugInterface::TShiftState) override {}
    void ExecuteKeyWizardKeyPress(QChar&) override {}
    void ExecuteKeyUp(std::uint16_t&, ZorPlugInterface::TShiftState) override {}
    void ExecuteKeyDown(std::uint16_t&, ZorPlugInterface::TShiftState) override {}
    void ExecuteKeyPress(QChar&) override {}

    // Shows the wizard when hidden and types the one character into its input line.
    void InputKey(const QString& typed);
    // Runs the current candidate: a command's address or shortcut, or a code's pages.
    void GoToCurCommand();
    // Reopens the candidates from the security table, keeping every row that is not a security.
    void ReLoadCodeListData();

    ZorPlugInterface::TKeyWizardFrm* KeyWizardFrm() const { return frame_; }
    const QStringList& Receivers(ZorPlugInterface::TCodeListType listType) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The window sees the keys of its input line and list first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormDeactivate();
    void LoadKeyPilotFormFile();
    void LoadColorSet();
    void GoToCommandRow();
    void GoToCodeRow(ZorPlugInterface::TCodeListType listType);
    void CloseIfVisible();
    void removeCommand(const QString& command);
    void KeyWizardFrmDBGrid1DblClick();
    QStringList& receivers(ZorPlugInterface::TCodeListType listType);

    TKeyPilotListFile listFile_;
    QLabel* Img_Back;
    ZorPlugInterface::TKeyWizardFrm* frame_;
    ZorControl::TZorAddressItem* JpjlAddressItem;
    bool keyEnabled_ = true;
    bool commandRunning_ = false;
    QString savedLeft_;
    QString savedTop_;
    std::array<QStringList, 3> receivers_;
    classlib::ClientDataSet keyProcessList_;
    bool keyProcessListOpen_ = false;
};

}  // namespace KeyPilot
