#pragma once
// A certificate kind's screen over the demo clinic, as its main-window button opens it: the hand-over, keys, the
// certificate table as stored, the print recorder, and the field map's round trip (a sheet filled, saved, a new
// sheet with nothing of it left, the certificate loaded back whole).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include "DemoFolderTest.h"
#include "DiagForm.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/print/PrintSession.h"
#include "platform/sheet/Sheet.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/MaskedEdit.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert::testing {

inline const QString kToday = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
inline const QString kYear = QString::number(QDate::currentDate().year());

// A control and a value of it: a text as setControlText takes it, an option group's position, a tick's "1" or "0".
struct Sample {
    Ref ref;
    QString value;
    bool keptByNewSheets = false;
};

// What a printed cell holds.
struct CellText {
    int col, row;
    QString text;
};
inline void expectCells(const sheet::Sheet& printed, const std::vector<CellText>& cells) {
    for (const CellText& c : cells) EXPECT_EQ(printed.text(c.col, c.row), c.text) << c.col << "," << c.row;
}

template <class Form>
class KindWindowTest : public qel::testing::DemoFolderTest {
protected:
    void TearDown() override {
        form.reset();
        Start_Chart_No.clear();
        DemoFolderTest::TearDown();
    }
    // Opens the screen as its main-window button does, with a hand-over of `chart`.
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
    void press(int key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), static_cast<Qt::Key>(key));
    }
    // The widget that holds the focus when `r` has it (a date box's line, a grid's view).
    QWidget* focusOf(const Ref& r) const {
        return r.ctl == Ctl::Date ? static_cast<QWidget*>(form->DiagCombo(r.index)->lineEdit()) : form->widgetOf(r);
    }
    // From `from`, each key moves the focus to the control beside it.
    void walk(const Ref& from, const std::vector<std::pair<Qt::Key, Ref>>& steps) {
        form->focusRef(from);
        ASSERT_EQ(QApplication::focusWidget(), focusOf(from)) << name(from);
        Ref at = from;
        for (const auto& [key, to] : steps) {
            press(key);
            EXPECT_EQ(QApplication::focusWidget(), focusOf(to)) << name(at) << " -> " << name(to);
            if (to.isCell()) {
                EXPECT_EQ(form->DiagSpread(to.index).activeRow(), to.row) << name(to);
            }
            at = to;
        }
    }
    QString grid(int g, int row, int col) const { return form->DiagSpread(g).text(col, row); }
    // The key of this year's certificate `serial` of the kind.
    QString key(const char* serial) const { return kYear + QString::fromLatin1(serial) + form->Diag_Sw(); }
    int stored(const QString& where = QStringLiteral("1")) const {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT count(*) FROM Diagnose WHERE ") + where);
        return q.next() ? q.value(0).toInt() : -1;
    }
    QString field(const QString& k, const char* name) const {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT %1 FROM Diagnose WHERE \"Key\" = ?").arg(QString::fromLatin1(name)), {k});
        return q.next() ? q.text(0) : QStringLiteral("<none>");
    }
    // What the certificate `k` holds in its fields.
    void expectFields(const QString& k, const std::vector<std::pair<const char*, QString>>& fields) const {
        for (const auto& [name, value] : fields) EXPECT_EQ(field(k, name), value) << name;
    }
    // A statement run on a database (a register changed meanwhile, a record written by an older program).
    static db::DbError execute(const QString& setting, const QString& sql, const QVariantList& params = {}) {
        db::DbError e;
        db::Database d = db::Database::open(setting, db::OpenMode::ReadWrite, e);
        return e ? e : d.execute(sql, params);
    }
    void set(const Sample& s) {
        if (s.ref.ctl == Ctl::Option) form->optionGroup(s.ref.index)->choose(s.value.toInt());
        else if (s.ref.ctl == Ctl::Check) form->DiagCheck(s.ref.index)->setChecked(s.value == u"1");
        else form->setControlText(s.ref, s.value);
    }
    QString read(const Ref& r) const {
        if (r.ctl == Ctl::Option) return QString::number(form->optionGroup(r.index)->chosen());
        if (r.ctl == Ctl::Check) return form->DiagCheck(r.index)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        return form->controlText(r);
    }
    static std::string name(const Ref& r) {
        return std::to_string(static_cast<int>(r.ctl)) + ":" + std::to_string(r.index) + " " + std::to_string(r.row) + "," +
               std::to_string(r.col);
    }
    // The samples saved (the print answered No), a new sheet keeping none of them but the kept ones, the number's
    // Enter loading every one back.
    void roundTrip(const std::vector<Sample>& samples) {
        for (const Sample& s : samples) set(s);
        const QString number = form->controlText(Ref::mask(1));
        ASSERT_EQ(number.size(), 8);
        messages.clear();
        messages.answerNo();
        press(Qt::Key_Insert);
        ASSERT_EQ(stored(QStringLiteral("\"Key\" = '%1'").arg(number + form->Diag_Sw())), 1) << messages.texts().join(u'|').toStdString();
        EXPECT_TRUE(form->controlText(Ref::mask(1)).isEmpty());  // the new sheet after the save
        for (const Sample& s : samples)
            if (!s.keptByNewSheets) {
                EXPECT_NE(read(s.ref), s.value) << name(s.ref) << " outlived the save";
            }
        for (const Sample& s : samples)  // what the screen shows now must not decide what the load shows
            if (s.ref.ctl == Ctl::Option) form->optionGroup(s.ref.index)->choose(s.value.toInt() == 0 ? 1 : 0);
        form->setControlText(Ref::mask(1), number);
        form->DiagMask_Enter(1);
        EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("     수정"))) << form->windowTitle().toStdString();
        for (const Sample& s : samples) EXPECT_EQ(read(s.ref), s.value) << name(s.ref);
    }

    std::unique_ptr<Form> form;
    print::PrintRecorder printer;
};

}  // namespace qel::cert::testing
