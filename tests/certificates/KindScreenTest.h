#pragma once
// A test of one certificate kind's screen over the demo clinic: the screen opened as its main-window button opens
// it (with a chart number handed over), driven as a user drives it, and the certificate database read back.
#include <QApplication>
#include <QDate>
#include <QTest>

#include <memory>

#include "DemoFolderTest.h"
#include "DiagForm.h"
#include "DiagnoseRows.h"
#include "core/startup/Startup.h"
#include "platform/print/PrintSession.h"

namespace qel::cert::testing {

inline const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
inline const QString kYear = QString::number(QDate::currentDate().year());

template <class Form>
class KindScreenTest : public qel::testing::DemoFolderTest {
protected:
    void TearDown() override {
        form.reset();
        other.reset();
        Start_Chart_No.clear();
        DemoFolderTest::TearDown();
    }
    void open(const QString& chart) {
        Start_Chart_No = chart;
        form = std::make_unique<Form>();
        form->show();
        activate();
    }
    void activate() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
    }
    void activateAnother() {
        if (!other) other = std::make_unique<QWidget>();
        other->show();
        other->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(other.get()));
    }
    void press(int key) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), static_cast<Qt::Key>(key)); }
    QString text(const Ref& r) const { return form->controlText(r); }
    QString cell(int grid, int row, int col) const { return form->DiagSpread(grid).text(col, row); }
    int stored(const QString& where = QStringLiteral("1")) const { return qel::testing::diagnoseRows(where); }
    QString field(const QString& key, const char* name) const { return qel::testing::diagnoseField(key, name); }
    QString failures() const { return messages.texts().join(u'|'); }
    // F7 with the print question answered Yes: the sheet as printed.
    const sheet::Sheet& printedSheet() {
        messages.answerYes();
        press(Qt::Key_F7);
        EXPECT_FALSE(printer.actions.empty()) << failures().toStdString();
        static const sheet::Sheet none;
        return printer.actions.empty() ? none : printer.actions.back().sheet;
    }

    std::unique_ptr<Form> form;
    std::unique_ptr<QWidget> other;
    print::PrintRecorder printer;
};

}  // namespace qel::cert::testing
