/*
 * Starts shell children with and without TieChildToThisProcess and checks which open descriptors
 * reach them and that standard output still comes back.
 */
#include "ZorShare100/Processes.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A descriptor opened the way the database engine opens its files: without
// close-on-exec, so every program started without care inherits it.
class InheritableDescriptor {
public:
    static constexpr int number = 100;
    InheritableDescriptor()
    {
        // dup2 leaves close-on-exec off on the copy, so descriptor 100 is inherited whatever flags
        // the first one had.
        const int fd = ::open("/dev/null", O_RDONLY);
        ::dup2(fd, number);
        ::close(fd);
    }
    ~InheritableDescriptor() { ::close(number); }
};

int runShell(const QString& script, bool tied, QByteArray* output = nullptr)
{
    QProcess shell;
    // The tie has to be set before the start, since it concerns how the child is launched.
    if (tied)
        ZorShare100::TieChildToThisProcess(shell);
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    EXPECT_TRUE(shell.waitForFinished(10000));
    if (output)
        *output = shell.readAllStandardOutput();
    return shell.exitCode();
}

// The exit code is the answer: 0 when the child has the descriptor open.
const QString descriptorIsOpen = QStringLiteral("test -e /proc/self/fd/%1").arg(InheritableDescriptor::number);

}  // namespace

TEST(TiedChild, InheritsNoDescriptorBeyondItsStandardOnes)
{
    const InheritableDescriptor descriptor;
    // Without this control run, the tied child could pass merely because nothing was inheritable.
    ASSERT_EQ(runShell(descriptorIsOpen, false), 0) << "an untied child inherits it";
    EXPECT_NE(runShell(descriptorIsOpen, true), 0);
}

TEST(TiedChild, KeepsItsStandardChannels)
{
    QByteArray output;
    EXPECT_EQ(runShell(QStringLiteral("echo out"), true, &output), 0);
    EXPECT_EQ(output, "out\n");
}
