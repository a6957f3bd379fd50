/*
 * Checks how failed logins slow later attempts, by name and by address. Time is a plain value
 * moved forward by hand, so delays of minutes are tested without sleeping. An attempt asks wait(),
 * which must give zero, then calls begin(), then failed() or succeeded(). The helpers wrap that
 * order for failures, while tests of attempts under way call the steps themselves.
 */
#include "DataServer/LoginThrottle.h"

#include <gtest/gtest.h>

using namespace dataserver;
using namespace std::chrono_literals;

namespace {

const QString Alice = QStringLiteral("alice");
const QString Bob = QStringLiteral("bob");
const QString Home = QStringLiteral("10.0.0.1");
const QString Elsewhere = QStringLiteral("10.0.0.2");

LoginThrottle::Settings settings()
{
    LoginThrottle::Settings settings;
    settings.firstDelay = 500ms;
    settings.longestDelay = 8s;
    settings.forgetAfter = 15min;
    settings.capacity = 100;
    return settings;
}

class LoginThrottleTest : public ::testing::Test {
protected:
    // A checked attempt that failed, a moment after it was let through.
    void failOnce(const QString& name, const QString& address)
    {
        // A fatal assertion ends only this helper; the test that called it goes on.
        ASSERT_EQ(throttle.wait(name, address, now), 0ms);
        throttle.begin(name, address, now);
        throttle.failed(name, address, now);
    }
    // Fails n times, each attempt as soon as it is let through.
    void failTimes(int n, const QString& name, const QString& address)
    {
        for (int i = 0; i < n; ++i) {
            // Three failures starting at 0 fall at 0, 500ms and 1.5s. The shared now is left at
            // the last failure, with its delay still to run in full.
            now += throttle.wait(name, address, now);
            failOnce(name, address);
        }
    }

    LoginThrottle throttle{settings()};
    LoginThrottle::Clock::time_point now{};
};

}  // namespace

TEST_F(LoginThrottleTest, DelaysDoubleFromTheFirstToTheLongest)
{
    // Five failures give 500ms doubled four times, which is the longest delay of 8s. The higher
    // counts check that the result stays there, even where doubling would overflow.
    const struct {
        int failures;
        std::chrono::milliseconds delay;
    } cases[] = {{0, 0ms}, {1, 500ms}, {2, 1s}, {3, 2s}, {4, 4s}, {5, 8s}, {6, 8s}, {40, 8s}, {INT_MAX, 8s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures);
        EXPECT_EQ(throttle.delayAfter(c.failures), c.delay);
    }
}

TEST_F(LoginThrottleTest, AfterFailuresTheNextAttemptWaitsWhateverItsPassword)
{
    EXPECT_EQ(throttle.wait(Alice, Home, now), 0ms) << "nothing failed yet";
    failTimes(3, Alice, Home);
    EXPECT_EQ(throttle.nameFailures(Alice, now), 3);
    EXPECT_EQ(throttle.addressFailures(Home, now), 3);
    EXPECT_EQ(throttle.wait(Alice, Home, now), 2s) << "the attempt after three failures, right password or not";
    EXPECT_EQ(throttle.wait(Bob, Home, now), 2s) << "the address is slowed for any name";
    EXPECT_EQ(throttle.wait(Alice, Elsewhere, now), 0ms) << "an address that has not failed is not held";

    now += 1500ms;
    EXPECT_EQ(throttle.wait(Alice, Home, now), 500ms) << "the delay counts from the failure";
    now += 500ms;
    EXPECT_EQ(throttle.wait(Alice, Home, now), 0ms);
}

TEST_F(LoginThrottleTest, ANamesFailuresHoldItsAttemptsFromAddressesThatFailed)
{
    failTimes(4, Alice, Home);
    // Elsewhere needs a failure of its own before the name's delay applies to it. Alice last
    // failed at this same moment, so 500ms later 3.5s of her 4s remain.
    failOnce(Bob, Elsewhere);
    now += 500ms;
    EXPECT_EQ(throttle.wait(Bob, Elsewhere, now), 0ms) << "its own failure has waited out";
    EXPECT_EQ(throttle.wait(Alice, Elsewhere, now), 3500ms) << "the name's four failures";
}

TEST_F(LoginThrottleTest, GuessersFromManyAddressesDoNotHoldTheOwnerFromACleanAddress)
{
    QStringList guessers;
    for (int i = 0; i < 16; ++i)
        guessers << QStringLiteral("10.2.0.%1").arg(i);
    const LoginThrottle::Clock::time_point start = now;
    int guesses = 0;
    // Each guesser tries again as soon as it is let through.
    while (now - start < 2min) {
        // The first pass lets all 16 addresses fail. From then on the name's 8s delay holds them,
        // and each new failure starts it again for all of them.
        now += 10ms;
        for (const QString& guesser : guessers) {
            if (throttle.wait(Alice, guesser, now) > 0ms)
                continue;
            failOnce(Alice, guesser);
            ++guesses;
        }
        ASSERT_EQ(throttle.wait(Alice, Home, now), 0ms) << "after " << guesses << " guesses";
    }
    // 16 first guesses, 120 / 8 = 15 later ones and one to spare: at most 32.
    EXPECT_LE(guesses, 16 + 2 * 60 / 8 + 1) << "held by the name's longest delay once every guesser has failed";
}

TEST_F(LoginThrottleTest, SuccessClearsTheNameButNotTheAddress)
{
    failTimes(2, Alice, Home);
    now += throttle.wait(Alice, Home, now);
    throttle.begin(Alice, Home, now);
    throttle.succeeded(Alice);
    EXPECT_EQ(throttle.nameFailures(Alice, now), 0);
    EXPECT_EQ(throttle.wait(Alice, Elsewhere, now), 0ms);
    EXPECT_EQ(throttle.addressFailures(Home, now), 2) << "a guesser's own account does not clear its address";
    // The 1s from the second failure has already run out, so this 1s counts from begin().
    EXPECT_EQ(throttle.wait(Bob, Home, now), 1s) << "its address is held while its attempt is checked";
}

TEST_F(LoginThrottleTest, ParallelAttemptsOfANameFromFailedAddressesAreCheckedOneAtATime)
{
    failOnce(Bob, Elsewhere);
    now += 500ms;
    throttle.begin(Alice, Home, now);
    EXPECT_EQ(throttle.wait(Alice, Elsewhere, now), 500ms) << "held as if the attempt under way fails";
    EXPECT_EQ(throttle.wait(Bob, Home, now), 0ms) << "an address without failures is not held";
    // The outcome comes 100ms after now and the delay restarts from it: 100ms + 500ms.
    throttle.failed(Alice, Home, now + 100ms);
    EXPECT_EQ(throttle.wait(Alice, Elsewhere, now), 600ms);

    now += 600ms;
    throttle.begin(Alice, Elsewhere, now);
    // One failure and the attempt under way count as two, hence 1s.
    EXPECT_EQ(throttle.wait(Alice, Home, now), 1s) << "the next one waits for the outcome of this one";
}

TEST_F(LoginThrottleTest, ForgetsWhatWasNotTriedForLong)
{
    failTimes(5, Alice, Home);
    // Exactly forgetAfter since the last failure is already enough.
    now += 15min;
    EXPECT_EQ(throttle.nameFailures(Alice, now), 0);
    EXPECT_EQ(throttle.addressFailures(Home, now), 0);
    failOnce(Alice, Home);
    EXPECT_EQ(throttle.wait(Alice, Home, now), 500ms) << "counting starts again";
}

TEST_F(LoginThrottleTest, KeepsABoundedNumberOfNamesAndAddresses)
{
    for (int i = 0; i < 1000; ++i) {
        // Separate times make it clear which entries are oldest. The loop spans one second, far
        // below forgetAfter, so entries go only for lack of room.
        now += 1ms;
        failOnce(QStringLiteral("name%1").arg(i), QStringLiteral("10.1.%1.%2").arg(i / 256).arg(i % 256));
    }
    EXPECT_EQ(throttle.namesKept(), 100);
    EXPECT_EQ(throttle.addressesKept(), 100);
    EXPECT_EQ(throttle.nameFailures(QStringLiteral("name999"), now), 1) << "the latest are kept";
    EXPECT_EQ(throttle.nameFailures(QStringLiteral("name0"), now), 0) << "the oldest went first";
}

TEST(LoginThrottle, AFirstDelayOfZeroTurnsItOff)
{
    LoginThrottle throttle({0ms, 0ms, 15min, 100});
    const LoginThrottle::Clock::time_point now{};
    for (int i = 0; i < 10; ++i) {
        throttle.begin(Alice, Home, now);
        throttle.failed(Alice, Home, now);
    }
    EXPECT_EQ(throttle.wait(Alice, Home, now), 0ms);
}
