// The main of the tests that paint or show windows: an application object, offscreen, in the program's font.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/print/CellLook.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setFont(qel::print::programFont());  // the windows are tested in the font they are used in
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
