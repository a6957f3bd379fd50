// The programme reservations: due once a day inside their span.
#include "StatusBarL2/statebar/Reservations.h"

#include "QStringPrinting.h"
#include "TestFiles.h"

#include "classlib/ChinaClock.h"
#include "classlib/IniFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace StatusBarL2 {
namespace {

// Spans are compared with China time, so the moments are built in that zone and do not depend on
// the machine's own.
QDateTime At(int day, const QTime& time)
{
    return QDateTime(QDate(2024, 6, day), time, classlib::chinaZone());
}

class ReservationsTest : public ::testing::Test {
protected:
    // Two reservations have a readable span and the third has no readable start, so a load of this
    // text yields two items.
    ReservationsTest() { write("[我的预订]\n晚间节目=20:00:00-21:00:00^频道一\n早盘=9:15:00-9:30:00^x\n坏的=abc-21:00:00^\n"); }

    QString file() const { return folder_.filePath("MyCollect.dat"); }
    void write(const QByteArray& text) { testsupport::writeFile(file(), text); }

    QTemporaryDir folder_;
};

TEST_F(ReservationsTest, LoadsNamesSpansAndTheDayLastStarted)
{
    // Replaces the constructor's text before the load. The day last started is kept in the View
    // section under Viewed plus the reservation's name.
    write("[我的预订]\n晚间节目=20:00:00-21:00:00^频道一\n坏的=abc-21:00:00^\n[View]\nViewed晚间节目=45457\n");
    TReservations reservations(file());
    reservations.Load();
    ASSERT_EQ(reservations.Items().size(), 1u) << "a reservation without a readable span is left out";
    const TTimeRect& item = reservations.Items()[0];
    EXPECT_EQ(item.Name, "晚间节目");
    EXPECT_EQ(item.Text, "20:00:00-21:00:00");
    EXPECT_EQ(item.Start, QTime(20, 0));
    EXPECT_EQ(item.End, QTime(21, 0));
    EXPECT_EQ(item.Day, 45457);
}

TEST_F(ReservationsTest, AReservationIsDueOnceADayAtTheFirstCheckInsideItsSpan)
{
    TReservations reservations(file());
    reservations.Load();
    EXPECT_FALSE(reservations.TakeDue(At(14, QTime(19, 59, 59))));
    // The start belongs to the span: 19:59:59 is too early and 20:00:00 is due. Taking the
    // reservation also marks the day, so the checks that follow on the 14th get nothing.
    const std::optional<TTimeRect> due = reservations.TakeDue(At(14, QTime(20, 0)));
    ASSERT_TRUE(due);
    EXPECT_EQ(due->Name, "晚间节目");
    EXPECT_FALSE(reservations.TakeDue(At(14, QTime(20, 1))));
    EXPECT_FALSE(reservations.TakeDue(At(14, QTime(21, 0)))) << "the end is inside the span";
    EXPECT_FALSE(reservations.TakeDue(At(14, QTime(21, 0, 1))));
    EXPECT_TRUE(reservations.TakeDue(At(15, QTime(20, 59, 59)))) << "the next day again";
}

TEST_F(ReservationsTest, TheDayIsWrittenSoThatARestartDoesNotStartItAgain)
{
    {
        // The inner scope ends the first object, so the second one can know of the start only
        // through the file.
        TReservations reservations(file());
        reservations.Load();
        ASSERT_TRUE(reservations.TakeDue(At(14, QTime(9, 20))));
    }
    // The stored value is a day number, 45457 for 14 June 2024, and carries no time of day.
    EXPECT_EQ(classlib::IniFile(file()).readInteger("View", "Viewed早盘", 0), DayNumber(QDate(2024, 6, 14)));
    TReservations restarted(file());
    restarted.Load();
    // 9:25 is still inside 9:15 to 9:30, so it is the stored day that holds the reservation back.
    EXPECT_FALSE(restarted.TakeDue(At(14, QTime(9, 25))));
}

TEST_F(ReservationsTest, AChangedFileIsReadAgain)
{
    TReservations reservations(file());
    reservations.Load();
    ASSERT_EQ(reservations.Items().size(), 2u);
    write("[我的预订]\n新节目=10:00:00-11:00:00^\n");
    QFile changed(file());
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    // Both writes can fall within one step of the file system's clock. Moving the time 60 seconds
    // ahead makes the change visible for certain.
    ASSERT_TRUE(changed.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    changed.close();
    reservations.ReloadIfChanged();
    ASSERT_EQ(reservations.Items().size(), 1u);
    EXPECT_EQ(reservations.Items()[0].Name, "新节目");
}

TEST(DayNumber, CountsFromTheEndOf1899)
{
    // Day 0 is 30 December 1899, the same day zero as in Delphi's date values.
    EXPECT_EQ(DayNumber(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(DayNumber(QDate(2024, 6, 14)), 45457);
}

}  // namespace
}  // namespace StatusBarL2
