#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

// The user's programme reservations of "MyCollect.dat": each names a span of
// the day in which the video program is started, once a day.
namespace StatusBarL2 {

// One reservation: its name, the day number it was last started on, the
// text before "^", and its span.
struct TTimeRect {
    QString Name;
    int Day = 0;
    QString Text;
    QTime Start;
    QTime End;
};

// The number of a day as the reservation file keeps it: days since 1899-12-30.
int DayNumber(const QDate& day);

class TReservations {
public:
    // The file "MyCollect.dat": section "我的预订" with "name=start-end^..."
    // (times as HH:MM:SS), and section "View" with "Viewed" + name = the
    // day number it was last started on.
    explicit TReservations(QString file) : file_(std::move(file)) {}

    void Load();
    // Loads again when the file's write time differs from the last look.
    void ReloadIfChanged();
    const std::vector<TTimeRect>& Items() const { return items_; }

    // The first reservation whose span holds the time of now and that was
    // not started today: marked started today, in memory and in the file.
    std::optional<TTimeRect> TakeDue(const QDateTime& now);

private:
    QString file_;
    std::optional<QDateTime> lastWrite_;
    std::vector<TTimeRect> items_;
};

}  // namespace StatusBarL2
