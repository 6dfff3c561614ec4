// GoogleTest entry point with the QApplication every widget test needs.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // No display needed; a fixed locale keeps the default language English.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", VANTIRO_OFFSCREEN_PLATFORM);
    }
    qputenv("LC_ALL", "C.UTF-8");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
