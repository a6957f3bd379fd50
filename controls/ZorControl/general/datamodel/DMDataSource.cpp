/*
 * Carries change notices from a dataset to the links and controls that show its data. A data
 * source fires its own handler first and then calls each registered receiver that is a link, which
 * fires its handler in turn. A link watches its source and forgets it when it is destroyed.
 * Handlers are copied under a mutex and called without it, so a handler may replace itself.
 */
#include "ZorControl/general/datamodel/detail/DMDataSource.h"

#include "ZorControl/general/events/detail/Locked.h"

#include <QCoreApplication>

namespace ZorControl {

TDMDataSet* TDMDataSource::GetDMDataSet() const
{
    return static_cast<TDMDataSet*>(GetSender());
}

void TDMDataSource::SetDMDataSet(TDMDataSet* dataSet)
{
    SetSender(dataSet);
}

TNotifyEvent TDMDataSource::GetOnDataChanged() const
{
    return lockedCopy(onDataChanged_, handlerMutex_);
}

void TDMDataSource::SetOnDataChanged(TNotifyEvent handler)
{
    lockedAssign(onDataChanged_, std::move(handler), handlerMutex_);
}

void TDMDataSource::DataNotification()
{
    fireEvent(GetOnDataChanged(), this);
    ForEachReceiver([](QObject* receiver) {
        if (auto* link = dynamic_cast<TDMDataSourceLink*>(receiver))
            link->DoDataChanged();
    });
}

TDMDataSourceLink::TDMDataSourceLink(QObject* owner) : QObject(owner) {}

TDMDataSourceLink::~TDMDataSourceLink()
{
    // Takes the link off the source's receiver list, so no later notice reaches a destroyed link.
    SetDMDataSource(nullptr);
}

TDMDataSource* TDMDataSourceLink::GetDMDataSource() const
{
    std::lock_guard lock(mutex_);
    return source_;
}

void TDMDataSourceLink::SetDMDataSource(TDMDataSource* source)
{
    TDMDataSource* old = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (source == source_)
            return;
        old = source_;
        disconnect(sourceWatch_);
        source_ = source;
        if (source_)
            sourceWatch_ = connect(
                source_, &QObject::destroyed, this,
                [this](QObject* gone) {
                    std::lock_guard lock(mutex_);
                    // Compared first, so that a late signal from an earlier source does not clear
                    // a newer one. The direct connection runs this on the thread that destroys the
                    // source, before the pointer can be used again through this link.
                    if (gone == source_)
                        source_ = nullptr;
                },
                Qt::DirectConnection);
    }
    // The sources are called after the mutex is released, so code they reach may lock it again.
    if (old)
        old->RemoveNotifyComponent(this);
    if (source)
        source->InsertNotifyComponent(this);
}

void TDMDataSourceLink::SetFieldPath(const QString& path)
{
    // Set before the text, which is split at this delimiter.
    encode_.SetDelimiter(u'.');
    encode_.SetDelimitedText(path);
    fieldPath_ = path;
}

TDMDataSet* TDMDataSourceLink::GetDMDataSet() const
{
    const TDMDataSource* source = GetDMDataSource();
    return source ? source->GetDMDataSet() : nullptr;
}

bool TDMDataSourceLink::GetHasData() const
{
    TDMDataSet* dataSet = GetDMDataSet();
    if (!dataSet)
        return false;
    // The temporary read lock lasts until the comparison is done, then lets go; the answer may be
    // outdated once the caller has it.
    return TDMReadLock(dataSet).Root() != nullptr;
}

TNotifyEvent TDMDataSourceLink::GetOnDataChanged() const
{
    return lockedCopy(onDataChanged_, mutex_);
}

void TDMDataSourceLink::SetOnDataChanged(TNotifyEvent handler)
{
    lockedAssign(onDataChanged_, std::move(handler), mutex_);
}

void TDMDataSourceLink::DoDataChanged()
{
    fireEvent(GetOnDataChanged(), this);
}

QEvent::Type TDMDataChangedEvent::eventType()
{
    // Registered once on first use, so every event of this class shares one type number.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void PostDataChanged(const QPointer<QObject>& control, int count)
{
    // A control that is already gone gets no event. Qt's queue takes ownership of the posted one
    // and deletes it.
    if (QObject* target = control.data())
        QCoreApplication::postEvent(target, new TDMDataChangedEvent(count));
}

}  // namespace ZorControl
