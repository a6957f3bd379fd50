/*
 * Runs the keyboard wizard, a small window whose candidate list mixes securities from the database
 * with typed commands from the list file. Construction publishes the service, opens the candidates
 * and merges the commands into them. The event filter watches the input line and the grid: arrow
 * keys move the current record, and Enter or a double click hands it to GoToCurCommand, which
 * branches on its CodeType. Showing the window places and clears it, closing remembers its
 * position, and the destructor stores that position in the user parameters.
 */
#include "KeyPilot/wizard/KeyWizardForm.h"

#include "KeyPilot/import/CodeListImport.h"
#include "KeyPilot/wizard/CodeReceivers.h"
#include "KeyPilot/wizard/KeyWizardPlacement.h"

#include "ZorControl/general/address/ZorAddressItem.h"
#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/contract/ServiceInterfaces.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/ui/HotKeyManageUnit.h"
#include "ZorPlugInterface/ui/KeyPilotList.h"
#include "ZorPlugInterface/ui/KeyWizardFrame.h"

#include "palettehub/ColorThemeInterface.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <functional>
#include <utility>
#include <vector>

namespace KeyPilot {

using namespace ZorPlugInterface;

namespace {

const QString kPositionSection = QStringLiteral("键盘精灵");
const QString kLeftName = QStringLiteral("Left");
const QString kTopName = QStringLiteral("Top");
const QString kCodeListSQL =
    QStringLiteral("Select CODENUM, CodeName, MARKETTYPE, CodePinYin,CodeCNum From SECURITIESCODETABLE");
constexpr QSize kClientSize{225, 298};
// Values of the CodeType field. GoToCurCommand treats whatever is neither 1 nor 2 as a command.
constexpr int kSecurityCodeType = 1;
constexpr int kBondCodeType = 2;
constexpr int kCommandCodeType = 0;
// Windows virtual-key codes, compared with the stroke made from a Qt key event and not with
// Qt::Key values.
constexpr std::uint16_t kKeyEnter = 13;
constexpr std::uint16_t kKeyEscape = 27;
constexpr std::uint16_t kKeyUp = 38;
constexpr std::uint16_t kKeyDown = 40;

using TRow = std::vector<std::pair<QString, QVariant>>;

// Runs body over every record of a dataset, whatever its filter.
void forEachRecord(classlib::ClientDataSet& data, const std::function<void()>& body)
{
    // The filter is lifted so that rows it hides are visited too. The loop leaves the cursor at
    // the end of the data, so callers cannot count on their former record.
    const bool filtered = data.filtered();
    data.setFiltered(false);
    for (data.first(); !data.eof(); data.next())
        body();
    data.setFiltered(filtered);
}

QString keyOf(const QVariant& marketType, const QVariant& codeNum)
{
    // The separator keeps the two parts apart: without it market 1 with code 11 and market 11 with
    // code 1 would both give "111".
    return marketType.toString() + u'\x1f' + codeNum.toString();
}

// Appends rows to the candidate list, refusing a row whose market type and
// code number another row already has (the list's unique key), compared as
// the list holds them: "06" and "6" are one code number.
class TCandidateAppender {
public:
    explicit TCandidateAppender(classlib::ClientDataSet& list) : list_(list)
    {
        // The existing keys are collected once, so each Append needs a set lookup and not a scan
        // of the list. Rows added to the list by other means after this point are unknown to the
        // set.
        forEachRecord(list_, [this] { keys_.insert(currentKey()); });
    }

    // Returns false when the key is taken or when setting or posting a value throws; the
    // unfinished record is cancelled in both cases, so a bad row does not stop the rows after it.
    bool Append(const TRow& row)
    {
        list_.append();
        try {
            // Columns the candidate list does not have are passed over, so a row may come from a
            // table with other fields.
            for (const auto& [name, value] : row)
                if (list_.fieldIndex(name) >= 0)
                    list_.fieldByName(name).setValue(value);
            // Read back from the record after the assignment, so that it has the form the field
            // converted it to. A key built from row directly would miss a duplicate that is
            // spelled differently.
            const QString key = currentKey();
            if (keys_.contains(key)) {
                list_.cancel();
                return false;
            }
            // The key is remembered only after post succeeds, so a refused record does not block a
            // later valid row with the same key.
            list_.post();
            keys_.insert(key);
        } catch (const std::exception&) {
            list_.cancel();
            return false;
        }
        return true;
    }

private:
    // The key of the current record, or of the one being appended.
    QString currentKey() const
    {
        return keyOf(list_.fieldByName(QStringLiteral("MARKETTYPE")).value(),
                     list_.fieldByName(QStringLiteral("CODENUM")).value());
    }

    // Held by reference: the dataset must outlive the appender.
    classlib::ClientDataSet& list_;
    QSet<QString> keys_;
};

TRow currentRow(const classlib::ClientDataSet& data, const QStringList& fields)
{
    TRow row;
    for (const QString& field : fields)
        row.emplace_back(field, data.fieldByName(field).value());
    return row;
}

QStringList fieldNames(const classlib::ClientDataSet& data)
{
    QStringList names;
    for (const classlib::FieldDef& field : data.fieldDefs())
        names << field.name;
    return names;
}

// Openness is judged by fields, not rows: a list with fields and no records is open.
bool isOpen(const classlib::ClientDataSet& list)
{
    return list.fieldCount() > 0;
}

// The Qt key of a shortcut's virtual key: letters, digits and F-keys share
// their codes' order; the rest come from a short table.
int qtKeyOfVirtualKey(std::uint16_t key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return key;
    // 0x70 to 0x87 are F1 to F24; for example 0x74 gives Qt::Key_F1 + 4, which is Qt::Key_F5.
    if (key >= 0x70 && key <= 0x87)
        return Qt::Key_F1 + (key - 0x70);
    static const QHash<std::uint16_t, int> keys{
        {8, Qt::Key_Backspace}, {9, Qt::Key_Tab},     {13, Qt::Key_Return}, {27, Qt::Key_Escape},
        {32, Qt::Key_Space},    {33, Qt::Key_PageUp}, {34, Qt::Key_PageDown}, {35, Qt::Key_End},
        {36, Qt::Key_Home},     {37, Qt::Key_Left},   {38, Qt::Key_Up},     {39, Qt::Key_Right},
        {40, Qt::Key_Down},     {45, Qt::Key_Insert}, {46, Qt::Key_Delete}};
    return keys.value(key, Qt::Key_unknown);
}

Qt::KeyboardModifiers modifiersOf(TShiftState shift)
{
    Qt::KeyboardModifiers modifiers;
    if (shift & ssShift)
        modifiers |= Qt::ShiftModifier;
    if (shift & ssCtrl)
        modifiers |= Qt::ControlModifier;
    if (shift & ssAlt)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

// Without a main window the free area of the primary screen stands in, and without a screen an
// empty rectangle is returned.
QRect mainWindowRect()
{
    const auto system = PlugSystemInfo.get();
    if (QWidget* main = system ? system->GetMainForm() : nullptr)
        return main->frameGeometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

TKeyWizardWL::TKeyWizardWL(QWidget* owner, TKeyPilotListFile listFile)
    : QWidget(owner, Qt::Dialog),
      listFile_(std::move(listFile)),
      Img_Back(new QLabel(this)),
      frame_(new TKeyWizardFrm(this)),
      JpjlAddressItem(new ZorControl::TZorAddressItem(this))
{
    setWindowTitle(QStringLiteral("请输入拼音和代码"));
    setFixedSize(kClientSize);
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(13);
    setFont(font);
    Img_Back->setGeometry(rect());
    Img_Back->setScaledContents(true);
    frame_->setGeometry(15, 8, 201, 281);
    // The wizard keeps the case of what is typed.
    frame_->InputE()->setValidator(nullptr);
    // The grid's viewport is watched on its own because a scroll area receives its mouse events
    // there, while key events go to the grid itself.
    for (QObject* watched : {static_cast<QObject*>(frame_->InputE()), static_cast<QObject*>(frame_->DBGrid1()),
                             static_cast<QObject*>(frame_->DBGrid1()->viewport())})
        watched->installEventFilter(this);
    // The destructor does not run for an object whose constructor throws, so the handler has to
    // withdraw the service itself.
    try {
        FormCreate();
    } catch (...) {
        // A wizard that was never made must not stay published.
        KeyCodeServices.reset();
        throw;
    }
}

TKeyWizardWL::~TKeyWizardWL()
{
    // Guarded because an exception that leaves a destructor ends the process. The values written
    // are those of the last close, or the ones loaded at creation if the window was never closed.
    RunGuarded(kGuardPackage, kGuardUnit, QStringLiteral("FormDestroy"), [this] {
        if (const auto params = UserParamServices.get()) {
            params->SetParamValue(kPositionSection, kLeftName, savedLeft_, true);
            params->SetParamValue(kPositionSection, kTopName, savedTop_, true);
        }
    });
    // Withdrawn only while this wizard is still the published one, so a service that has since
    // replaced it stays in place.
    if (KeyCodeServices.get().get() == static_cast<IKeyCodeServices*>(this))
        KeyCodeServices.reset();
    // Deleted while the members are still alive, because its theme callback captures this and uses
    // frame_ and Img_Back.
    delete JpjlAddressItem;
}

void TKeyWizardWL::FormCreate()
{
    // The deleter does nothing because Qt owns the window. Holding this pointer therefore does not
    // keep the wizard alive.
    KeyCodeServices.set(std::shared_ptr<IKeyCodeServices>(static_cast<IKeyCodeServices*>(this), [](auto*) {}));
    JpjlAddressItem->SetAddressName(QStringLiteral("键盘精灵皮肤处理"));
    JpjlAddressItem->SetAddressType(AT_NoVisible);
    JpjlAddressItem->SetAutoAddressNo(false);
    JpjlAddressItem->SetAddressNo(-1);
    JpjlAddressItem->SetEnableNotice(false);
    JpjlAddressItem->SetOnChangeColorTheme([this](QObject*) {
        LoadColorSet();
        frame_->LoadColorSet();
    });
    JpjlAddressItem->SetActive(true);
    keyEnabled_ = true;
    commandRunning_ = false;

    // Read before the window can be shown, since FormShow places it by these two strings. They
    // stay empty when the parameter service is absent.
    if (const auto params = UserParamServices.get()) {
        savedLeft_ = params->GetParamValue(kPositionSection, kLeftName);
        savedTop_ = params->GetParamValue(kPositionSection, kTopName);
    }
    // An empty table with the right fields stands in until the file has been read;
    // keyProcessListOpen_ stays false meanwhile.
    keyProcessList_ = TKeyPilotListFile::EmptyList();
    if (!listFile_.CreateWhenMissing())
        WriteDebug(QStringLiteral("KeyPilot: the key-process list could not be written"));
    // Securities come first, so that the commands are appended to a list that is already filled.
    // In the other order the reload would have to carry the commands over.
    InputCodeListData();
    LoadKeyPilotFormFile();
    LoadColorSet();
}

void TKeyWizardWL::LoadKeyPilotFormFile()
{
    // Read into a local table, so a failed or empty load leaves keyProcessList_ and its flag as
    // they were.
    classlib::ClientDataSet loaded = TKeyPilotListFile::EmptyList();
    if (!listFile_.Load(loaded) || loaded.isEmpty())
        return;
    keyProcessList_ = std::move(loaded);
    keyProcessListOpen_ = true;
    classlib::ClientDataSet& candidates = frame_->CodeListCDS();
    // The earlier attempt to open the candidates may not have succeeded, so it is repeated here.
    // If the list still has no fields, the commands are not offered, but keyProcessList_ is loaded
    // and can be saved.
    if (!isOpen(candidates))
        frame_->OpenCodeList();
    if (!isOpen(candidates))
        return;
    static const QStringList kCopied{QStringLiteral("CodeType"),   QStringLiteral("CodeNum"),
                                     QStringLiteral("CodeCNum"),   QStringLiteral("CodeName"),
                                     QStringLiteral("CodePinYin"), QStringLiteral("AddressNo"),
                                     QStringLiteral("ParamValue"), QStringLiteral("FilterStr")};
    try {
        // One appender serves the whole loop, so it also catches two file rows with the same key;
        // the first of them stays. A row already among the candidates wins over a command from the
        // file.
        TCandidateAppender appender(candidates);
        for (keyProcessList_.first(); !keyProcessList_.eof(); keyProcessList_.next())
            if (!appender.Append(currentRow(keyProcessList_, kCopied)))
                WriteDebug(
                    QStringLiteral("KeyPilot: key-process row %1 skipped: its key is taken or its code is no number")
                        .arg(keyProcessList_.fieldByName(QStringLiteral("CodeNum")).asString()));
    } catch (const std::exception& error) {
        // A list of other fields: the rows appended so far stay.
        WriteDebug(QStringLiteral("KeyPilot: the key-process list stops loading: ") + QString::fromUtf8(error.what()));
    }
    frame_->DBGrid1()->Refresh();
}

void TKeyWizardWL::LoadColorSet()
{
    const auto themes = palettehub::ColorThemeServices.get();
    // With no theme service or no current image set, Img_Back keeps the picture it has.
    if (const auto images = themes ? themes->GetCurImageSet() : nullptr)
        images->LoadImage(QStringLiteral("KeyCenterBk"), *Img_Back);
}

void TKeyWizardWL::ReLoadCodeListData()
{
    classlib::ClientDataSet& candidates = frame_->CodeListCDS();
    // The rows are copied out before the list is reopened. All fields of the list are taken, not
    // just those the command file supplies, so bond and command rows return complete.
    std::vector<TRow> carried;
    const QStringList fields = fieldNames(candidates);
    forEachRecord(candidates, [&] {
        if (candidates.fieldByName(QStringLiteral("CodeType")).asInteger() != kSecurityCodeType)
            carried.push_back(currentRow(candidates, fields));
    });
    frame_->OpenCodeList();
    if (carried.empty() || !isOpen(candidates))
        return;
    // Built after the reopening, so its keys include the fresh securities. A kept row that shares
    // market type and code number with one of them loses.
    TCandidateAppender appender(candidates);
    for (const TRow& row : carried)
        if (!appender.Append(row))
            WriteDebug(QStringLiteral("KeyPilot: a kept row collides with a fresh code row and is dropped"));
    frame_->DBGrid1()->Refresh();
}

void TKeyWizardWL::RegisterCodeListFile(const QString& fileName)
{
    // The namespace qualifier is needed: the bare name would find this member and call it again
    // without end.
    KeyPilot::RegisterCodeListFile(fileName);
}

void TKeyWizardWL::InputCodeListData()
{
    // Other packages call the service: a failure is reported here, never passed on.
    RunGuarded(kGuardPackage, kGuardUnit, QStringLiteral("InputCodeListData"), [this] {
        // The first call opens the list; later calls take the reload path, which keeps the
        // commands already merged in.
        if (isOpen(frame_->CodeListCDS()))
            ReLoadCodeListData();
        else
            frame_->OpenCodeList();
    });
}

void TKeyWizardWL::RegisterStockRelaFile(const QString& fileName)
{
    KeyPilot::RegisterStockRelaFile(fileName);
}

QStringList& TKeyWizardWL::receivers(TCodeListType listType)
{
    // at() checks the index, so a list type outside the three slots throws std::out_of_range and
    // does not touch memory beyond the array.
    return receivers_.at(static_cast<std::size_t>(listType));
}

const QStringList& TKeyWizardWL::Receivers(TCodeListType listType) const
{
    return receivers_.at(static_cast<std::size_t>(listType));
}

// Registrations are not made unique. If page 7 registers twice the list holds "7" twice, and one
// unregistration removes only the first of them.
void TKeyWizardWL::RegisterCodeListIAddressItem(TCodeListType listType, int addressNo)
{
    receivers(listType).append(QString::number(addressNo));
}

void TKeyWizardWL::UnRegisterCodeListIAddressItem(TCodeListType listType, int addressNo)
{
    receivers(listType).removeOne(QString::number(addressNo));
}

void TKeyWizardWL::RegisterKeyCommand(const QString&, const QString&, int, const QString&) {}

void TKeyWizardWL::RegisterKeyCommand(const QString&, const QString&, std::uint16_t) {}

void TKeyWizardWL::RegisterKeyCommand(const QString& command, const QString& name, std::uint16_t key,
                                      TShiftState shift)
{
    // The modifiers are folded into one shortcut value for the three-argument overload, whose body
    // is empty, so the call adds no candidate.
    TShortCut shortCut = key;
    if (shift & ssShift)
        shortCut |= scShift;
    if (shift & ssCtrl)
        shortCut |= scCtrl;
    if (shift & ssAlt)
        shortCut |= scAlt;
    RegisterKeyCommand(command, name, shortCut);
}

void TKeyWizardWL::UnRegisterKeyCommand(const QString& command)
{
    RunGuarded(kGuardPackage, kGuardUnit, QStringLiteral("UnRegisterKeyCommand"), [&] { removeCommand(command); });
}

void TKeyWizardWL::removeCommand(const QString& command)
{
    classlib::ClientDataSet& candidates = frame_->CodeListCDS();
    if (!isOpen(candidates))
        return;
    const bool filtered = candidates.filtered();
    // With the filter on, locate could miss a command that is merely hidden, and it would reappear
    // once the filter changes.
    candidates.setFiltered(false);
    try {
        // The type is part of the search, so a security or bond with the same number is not
        // deleted: "(06)" looks for type 0 with code "06".
        if (candidates.locate(QStringLiteral("CodeType;CODENUM"), {kCommandCodeType, KeyPilotTypedCode(command)}))
            candidates.deleteRecord();
    } catch (const classlib::DataSetError&) {
        // A command that is no code number cannot stand in the list.
    }
    // Reached after a DataSetError as well, so the former filter state returns either way.
    candidates.setFiltered(filtered);
    frame_->DBGrid1()->Refresh();
}

QVariant TKeyWizardWL::GetKeyWizardCDS(const QString& condition)
{
    const auto users = UserDataServices.get();
    if (!users)
        return {};
    // An empty condition selects the whole table; "MARKETTYPE=1" yields the same query followed by
    // " Where MARKETTYPE=1".
    const QString sql = condition.isEmpty() ? kCodeListSQL : kCodeListSQL + QStringLiteral(" Where ") + condition;
    // A failed query gives an invalid QVariant, the same answer as when the user-data service is
    // absent.
    return Guarded(kGuardPackage, kGuardUnit, QStringLiteral("GetKeyWizardCDS"),
                   [&] { return QVariant(users->GetSQLData(sql)); }, QVariant());
}

QString TKeyWizardWL::GetKeyWizardCodeNum()
{
    const classlib::ClientDataSet& candidates = frame_->CodeListCDS();
    if (!isOpen(candidates) || candidates.isEmpty())
        return {};
    return candidates.fieldByName(QStringLiteral("CODENUM")).asString();
}

void TKeyWizardWL::SaveKeyPilotListToFile()
{
    if (listFile_.Exists() && keyProcessListOpen_ && !listFile_.Save(keyProcessList_))
        WriteDebug(QStringLiteral("KeyPilot: the key-process list could not be written"));
}

void TKeyWizardWL::InputKey(const QString& typed)
{
    // Showing has to come before setText: showEvent leads to FormShow, which clears the frame and
    // would wipe out the typed character.
    if (!isVisible())
        show();
    raise();
    activateWindow();
    QLineEdit* input = frame_->InputE();
    // Replaces any earlier text in the line. With the focus moved there, the next keystrokes
    // follow this character.
    input->setText(typed);
    input->setCursorPosition(int(input->text().size()));
    input->setFocus();
}

void TKeyWizardWL::GoToCurCommand()
{
    // A scope guard: the flag that GetIsKeyComRefresh reports drops back to false on every return
    // and also when a step throws.
    struct TRunning {
        bool& flag;
        explicit TRunning(bool& f) : flag(f) { flag = true; }
        ~TRunning() { flag = false; }
    } running(commandRunning_);

    const classlib::ClientDataSet& candidates = frame_->CodeListCDS();
    if (!isOpen(candidates) || candidates.isEmpty())
        return;
    const int codeType = candidates.fieldByName(QStringLiteral("CodeType")).asInteger();
    if (codeType == kSecurityCodeType)
        GoToCodeRow(TCodeListType::CodeList);
    else if (codeType == kBondCodeType)
        GoToCodeRow(TCodeListType::DebtList);
    else
        GoToCommandRow();
}

void TKeyWizardWL::GoToCommandRow()
{
    const classlib::ClientDataSet& candidates = frame_->CodeListCDS();
    const classlib::Field addressNo = candidates.fieldByName(QStringLiteral("AddressNo"));
    // Null, not zero, marks a row without an address; such a row is run through its shortcut if it
    // has one.
    if (addressNo.isNull()) {
        const int hotKeyField = candidates.fieldIndex(QStringLiteral("HotKeyCommand"));
        if (hotKeyField < 0 || candidates.field(hotKeyField).isNull())
            return;
        const TKeyWithShift stroke = SplitShortCut(TShortCut(candidates.field(hotKeyField).asInteger()));
        const auto system = PlugSystemInfo.get();
        // postEvent takes ownership of the event, hence new without a delete. The main window
        // receives it later from the event loop, after this routine has returned.
        if (QWidget* main = system ? system->GetMainForm() : nullptr)
            QCoreApplication::postEvent(main, new QKeyEvent(QEvent::KeyRelease, qtKeyOfVirtualKey(stroke.Key),
                                                            modifiersOf(stroke.Shift)));
        return;
    }
    CloseIfVisible();
    if (const auto addresses = AddressServices.get())
        addresses->EnterAddressByNo(addressNo.asInteger(),
                                    candidates.fieldByName(QStringLiteral("ParamValue")).asString());
}

void TKeyWizardWL::GoToCodeRow(TCodeListType listType)
{
    const QString codeNum = frame_->CodeListCDS().fieldByName(QStringLiteral("CODENUM")).asString();
    // A copy, so a page that registers or unregisters while it is being entered changes receivers_
    // and not the list being walked.
    const QStringList registered = Receivers(listType);
    if (const auto codes = CodeNumServices.get()) {
        // The code is made current before any page is entered, because the pages are shown without
        // a parameter that names it.
        codes->SetCurCodeNum(codeNum);
        codes->ChkCurSortList();
    }
    // Closes the wizard even when no registered page qualifies. The callback below normally finds
    // it hidden and does nothing.
    CloseIfVisible();
    if (const auto addresses = AddressServices.get())
        ShowCodeInReceivers(registered, *addresses, [this] { CloseIfVisible(); });
}

void TKeyWizardWL::CloseIfVisible()
{
    // close() sends a close event even to a hidden widget, which would store the position and call
    // AfterPopupClosed a second time.
    if (isVisible())
        close();
}

void TKeyWizardWL::KeyWizardFrmDBGrid1DblClick()
{
    // The frame handles the double click first; the row that is current afterwards is then run as
    // it would be for Enter.
    frame_->DBGrid1DblClick();
    GoToCurCommand();
}

void TKeyWizardWL::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TKeyWizardWL::FormShow()
{
    // Worked out at each show because the main window may have moved or changed size since the
    // last one.
    move(KeyWizardPosition(mainWindowRect(), size(), savedLeft_, savedTop_));
    frame_->Clear();
}

void TKeyWizardWL::closeEvent(QCloseEvent* event)
{
    // Kept as text, the form in which the parameter service takes and returns it. Closing only
    // updates the members; the destructor writes them out.
    savedLeft_ = QString::number(x());
    savedTop_ = QString::number(y());
    QWidget::closeEvent(event);
    if (const auto system = PlugSystemInfo.get())
        system->AfterPopupClosed();
}

void TKeyWizardWL::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ActivationChange arrives on gaining and on losing activation, so isActiveWindow singles out
    // the loss. A window that is already hidden is left alone.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        FormDeactivate();
}

void TKeyWizardWL::FormDeactivate()
{
    // Switching to another window dismisses the wizard, and its input is emptied first.
    frame_->SetEmpty();
    close();
}

bool TKeyWizardWL::eventFilter(QObject* watched, QEvent* event)
{
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (isKey) {
        // A return inside the guarded lambda leaves only the lambda, so this flag carries the
        // decision out to eventFilter.
        bool swallowed = false;
        RunGuarded(kGuardPackage, kGuardUnit, QStringLiteral("FormKey"), [&] {
            const auto& keyEvent = static_cast<QKeyEvent&>(*event);
            THotKeyStroke stroke = HotKeyOfKeyEvent(keyEvent.key(), keyEvent.modifiers());
            // The receiver gets the stroke before the wizard acts on it. Its key is passed by
            // reference, so the comparisons below see any change the receiver made.
            const std::shared_ptr<IKeyWizardPress> receiver =
                GetHotKeyManage() ? GetHotKeyManage()->KeyWizardPress : nullptr;
            if (event->type() == QEvent::KeyPress) {
                if (receiver)
                    receiver->ExecuteKeyWizardKeyDown(stroke.Key, stroke.Shift);
                // While the input line has the focus, Up and Down move the current record and are
                // swallowed. With the grid focused they pass on to the grid, and the record is not
                // moved here.
                const bool gridFocused = frame_->DBGrid1()->hasFocus();
                if ((stroke.Key == kKeyUp || stroke.Key == kKeyDown) && !gridFocused) {
                    classlib::ClientDataSet& candidates = frame_->CodeListCDS();
                    stroke.Key == kKeyUp ? candidates.prior() : candidates.next();
                    frame_->DBGrid1()->ShowCurrentRecord();
                    swallowed = true;
                }
                return;
            }
            if (receiver)
                receiver->ExecuteKeyWizardKeyUp(stroke.Key, stroke.Shift);
            // Enter and Escape act on release, not on press, and the event still travels on to the
            // watched widget.
            if (stroke.Key == kKeyEnter)
                GoToCurCommand();
            else if (stroke.Key == kKeyEscape)
                close();
        });
        if (swallowed)
            return true;
    } else if (watched == frame_->DBGrid1()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        RunGuarded(kGuardPackage, kGuardUnit,
                   QStringLiteral("KeyWizardFrmDBGrid1DblClick"), [this] { KeyWizardFrmDBGrid1DblClick(); });
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace KeyPilot
