#pragma once
// A certificate screen opened over the demo clinic as its main-window button opens it, with the database and the
// printed pages at hand: what the window tests of the kinds share.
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
class KindTest : public DemoFolderTest {
protected:
    void TearDown() override {
        form.reset();
        Start_Chart_No.clear();
        DemoFolderTest::TearDown();
    }
    // Opens the screen with a hand-over of `chart` (none: the screen waits).
    void open(const QString& chart = {}) {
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
    void press(int key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), static_cast<Qt::Key>(key));
    }
    // One column of the rows a query gives, joined by ","; a null value reads "null".
    QString column(const QString& sql, const QVariantList& params = {}) {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(sql, params);
        QStringList out;
        while (q.next()) out << (q.value(0).isNull() ? QStringLiteral("null") : q.text(0));
        return out.join(u',');
    }
    int stored(const QString& where = QStringLiteral("1")) {
        return column(QStringLiteral("SELECT count(*) FROM Diagnose WHERE ") + where).toInt();
    }
    QString allMessages() const { return messages.texts().join(u'|'); }
    static QString thisYear() { return QString::number(QDate::currentDate().year()); }
    static QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

    std::unique_ptr<Form> form;
    print::PrintRecorder printer;
};

}  // namespace qel::testing
