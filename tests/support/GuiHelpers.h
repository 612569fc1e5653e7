#pragma once
// What the window tests do as a user would.
#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

namespace qel::testing {

// A double-click: the first click, then the second one.
inline void doubleClick(QAbstractItemView* view, const QPoint& at) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// Types a text into a box (replacing what it holds) and presses Enter there.
inline void enterText(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace qel::testing
