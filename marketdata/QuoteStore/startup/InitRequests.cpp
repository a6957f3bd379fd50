/*
 * A mutex guards a first-in, first-out list of request texts: a push appends the text it also
 * returns, and a pump removes the oldest and reduces it to its leading digit.
 */
#include "QuoteStore/startup/detail/InitRequests.h"

namespace QuoteStore {

QString TInitRequests::Push(int kind)
{
    std::lock_guard lock(mutex_);
    // Wraps before use: after "110000" the next request of kind 1 is "11".
    sequence_ = sequence_ >= LastSequence ? 1 : sequence_ + 1;
    const QString request = QString::number(kind) + QString::number(sequence_);
    requests_.append(request);
    return request;
}

std::optional<int> TInitRequests::Pump()
{
    std::lock_guard lock(mutex_);
    if (requests_.isEmpty())
        return std::nullopt;
    const QString request = requests_.takeFirst();
    const QChar first = request.isEmpty() ? QChar() : request.front();
    return first.isDigit() ? first.digitValue() : 0;
}

QStringList TInitRequests::Waiting() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

}  // namespace QuoteStore
