// The main of the tests that need a real X display: the display of their own (and its input method) first, then
// the application object on it, in the program's font. Without Xvfb the application runs offscreen and the tests
// say why they are skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include "XSession.h"

int main(int argc, char** argv) {
    qel::testing::XSession session;
    if (!session.whyNoDisplay().isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFont font(QStringLiteral("NanumGothic"));
    font.setPointSize(9);
    QApplication::setFont(font);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
