/*
 * Checks that ReadOrMakeKeyFile creates a 32-byte key file on first use and returns the same key
 * afterwards, also when several threads ask at once.
 */
#include "ZorPlugInterface/login/SecretParams.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <sys/stat.h>

namespace ZorPlugInterface {
namespace {

// Gives 0 when the file cannot be read by stat, so a missing file fails the comparison with 0600.
// The mask drops the file type bits.
mode_t accessBits(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

TEST(SecretKeyFileTest, TheKeyIsMadeOnceForItsOwnerOnly)
{
    QTemporaryDir folder;
    // The Keys folder does not exist yet; the call has to make it too.
    const QString keyFile = folder.filePath(QStringLiteral("Keys/ParamSecret.key"));
    const QByteArray key = ReadOrMakeKeyFile(keyFile);
    EXPECT_EQ(key.size(), 32);
    EXPECT_EQ(accessBits(keyFile), 0600u);
    EXPECT_EQ(ReadOrMakeKeyFile(keyFile), key);
}

TEST(SecretKeyFileTest, MakersRacingForTheKeyAllTakeTheWinnersKey)
{
    QTemporaryDir folder;
    const QString keyFile = folder.filePath(QStringLiteral("ParamSecret.key"));
    constexpr int makers = 8;
    // Sized in advance, so that every thread writes its own element and no lock is needed.
    std::vector<QByteArray> keys(makers);
    std::vector<std::thread> threads;
    for (int i = 0; i < makers; ++i)
        threads.emplace_back([&, i] { keys[i] = ReadOrMakeKeyFile(keyFile); });
    for (std::thread& thread : threads)
        thread.join();
    const QByteArray stored = ReadOrMakeKeyFile(keyFile);
    ASSERT_EQ(stored.size(), 32);
    for (const QByteArray& key : keys)
        EXPECT_EQ(key, stored);
}

}  // namespace
}  // namespace ZorPlugInterface
