// Test entry point: a GUI application object exists for the whole run, so that
// fonts, images and painters work under the offscreen platform, and the data
// root is a fresh temporary folder, so no test reads or writes a user's files.
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dataRoot;
    qputenv("ZOR_DATA_ROOT", dataRoot.path().toUtf8());

    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
