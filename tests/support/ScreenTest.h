#pragma once
// A window test of one certificate screen over the demo clinic: the screen opened as its main-window button opens
// it (with the chart number handed over), activated as a user activates it, keys pressed where the focus is, the
// certificate table read back, and every print recorded.
#include <QApplication>
#include <QTest>

#include <memory>

#include "DemoFolderTest.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/print/PrintSession.h"

namespace qel::testing {

template <class Form>
class ScreenTest : public DemoFolderTest {
protected:
    void TearDown() override {
        form.reset();
        Start_Chart_No.clear();
        DemoFolderTest::TearDown();
    }
    // Opens the screen with a hand-over of `chart` (none: empty).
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
    // Another window of the program becomes the active one, then the screen again.
    void activateAnother() {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        activate();
    }
    void press(int key) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), static_cast<Qt::Key>(key)); }
    // The rows of `Diagnose` that match `where`, and one field of the record stored under `key`.
    int stored(const QString& where = QStringLiteral("1")) {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT count(*) FROM Diagnose WHERE ") + where);
        return q.next() ? q.value(0).toInt() : -1;
    }
    QString field(const QString& key, const char* name) {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT %1 FROM Diagnose WHERE \"Key\" = ?").arg(QString::fromLatin1(name)), {key});
        return q.next() ? q.text(0) : QStringLiteral("<none>");
    }

    std::unique_ptr<Form> form;
    print::PrintRecorder printer;
};

}  // namespace qel::testing
