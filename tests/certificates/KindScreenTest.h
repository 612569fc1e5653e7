#pragma once
// A certificate kind's screen over the demo clinic, opened as its main-window button opens it: the chart number
// handed over, the screen shown and activated; what it stored read back from the certificate database; patients of
// the case added to the register; the print of the screen's values built as the print would build it.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "DemoFolderTest.h"
#include "DiagForm.h"
#include "PrintJob.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/print/PrintSession.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert::testing {

// Rows of the tables a kind's tests are written in.
struct BoxValue {
    Ref box;
    const char16_t* value;
};
struct StoredField {
    const char *field, *value;  // UTF-8
};
struct CellText {
    int col, row;
    QString text;
};
struct FocusMove {
    Ref from, to;
};
struct Typing {
    Ref box;
    const char16_t *typed, *kept;
};

// Whole years today of someone born on `birth`.
inline int yearsToday(const QDate& birth) {
    const QDate t = QDate::currentDate();
    return t.year() - birth.year() - (t < QDate(t.year(), birth.month(), birth.day()) ? 1 : 0);
}

template <class Form>
class KindScreenTest : public qel::testing::DemoFolderTest {
protected:
    void TearDown() override {
        form.reset();
        Start_Chart_No.clear();
        DemoFolderTest::TearDown();
    }
    void open(const QString& chart) {
        Start_Chart_No = chart;
        form = std::make_unique<Form>();
        form->show();
        activate();
    }
    // The screen as the issued-certificate list opens this year's `serial` of `chart`: preset, then shown.
    void openListed(const QString& chart, const QString& serial) {
        form = std::make_unique<Form>();
        form->openFromList(chart, QString::number(QDate::currentDate().year()) + serial);
        form->show();
        activate();
    }
    void activate() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
    }
    void press(int key) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), static_cast<Qt::Key>(key)); }
    // Enter in a control, as the user presses it there.
    void enterIn(const Ref& r) {
        form->focusRef(r);
        press(Qt::Key_Return);
    }
    QString text(const Ref& r) const { return form->controlText(r); }
    int chosen(int group) const { return form->optionGroup(group)->chosen(); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    QWidget* focusTarget(const Ref& r) const { return r.ctl == Ctl::Date ? form->DiagCombo(r.index)->lineEdit() : form->widgetOf(r); }

    void fill(const std::vector<BoxValue>& boxes) {
        for (const BoxValue& b : boxes) form->setControlText(b.box, QString::fromUtf16(b.value));
    }
    void expectShown(const std::vector<BoxValue>& boxes) {
        for (const BoxValue& b : boxes) EXPECT_EQ(text(b.box), QString::fromUtf16(b.value)) << int(b.box.ctl) << " " << b.box.index;
    }
    // Ins, and No to the print question.
    void saveWithoutPrint() {
        messages.answerNo();
        press(Qt::Key_Insert);
    }
    void expectStored(const QString& at, const std::vector<StoredField>& fields) {
        for (const StoredField& f : fields) EXPECT_EQ(field(at, f.field), QString::fromUtf8(f.value)) << f.field;
    }
    static void expectCells(const sheet::Sheet& s, const std::vector<CellText>& cells) {
        for (const CellText& c : cells) EXPECT_EQ(s.text(c.col, c.row), c.text) << c.col << "," << c.row;
    }
    // Enter in each `from` moves the focus to its `to`.
    void expectFocusMoves(const std::vector<FocusMove>& moves) {
        for (const FocusMove& m : moves) {
            enterIn(m.from);
            EXPECT_EQ(focused(), focusTarget(m.to)) << int(m.from.ctl) << " " << m.from.index;
        }
    }
    // Hangul typed into each box one syllable after another keeps what its field holds.
    void expectTyping(const std::vector<Typing>& typing) {
        for (const Typing& t : typing) {
            form->setControlText(t.box, QString());
            form->focusRef(t.box);
            for (QChar c : QString::fromUtf16(t.typed)) {
                QInputMethodEvent e;
                e.setCommitString(QString(c));
                QCoreApplication::sendEvent(form->widgetOf(t.box), &e);
            }
            EXPECT_EQ(text(t.box), QString::fromUtf16(t.kept)) << t.box.index;
        }
    }
    // Every text the last print drew showed whole.
    void expectDrawnWhole() {
        ASSERT_FALSE(printer.actions.empty());
        for (const print::DrawnText& d : printer.actions.back().drawn) EXPECT_TRUE(d.whole) << d.col << "," << d.row << " " << d.text.toStdString();
    }

    // This year's number of a serial, with the kind: the certificate's key.
    QString key(const QString& serial = QStringLiteral("0001")) const {
        return QString::number(QDate::currentDate().year()) + serial + form->Diag_Sw();
    }
    // Rows of `Diagnose` that match `where`.
    int stored(const QString& where = QStringLiteral("1")) {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT count(*) FROM Diagnose WHERE ") + where);
        return q.next() ? q.value(0).toInt() : -1;
    }
    QString field(const QString& at, const char* name) {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT %1 FROM Diagnose WHERE \"Key\" = ?").arg(QString::fromLatin1(name)), {at});
        return q.next() ? q.text(0) : QStringLiteral("<none>");
    }
    // A certificate of the kind stored as another program would have stored it: this year's `serial`, the fields given.
    void storeRow(const QString& serial, const std::vector<const char*>& fields, const QVariantList& values) {
        const QString year = QString::number(QDate::currentDate().year());
        QStringList f = {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw")};
        for (const char* name : fields) f << QString::fromLatin1(name);
        const QString sw = Form::kindSpec().sw;
        QVariantList v = {year + serial + sw, year, serial, sw};
        ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"), f, {v + values}));
    }
    // The number's Enter for this year's `serial`: the certificate stored under it, or a new sheet.
    void lookUp(const QString& serial) {
        form->setControlText(Ref::mask(1), QString::number(QDate::currentDate().year()) + serial);
        form->DiagMask_Enter(1);
    }
    // A patient of the register, with the household head of the record.
    void addPatient(const QString& code, const QString& name, const QString& id, const QString& headName, const QString& headId) {
        ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"),
                                      {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id"), QStringLiteral("Addr1"),
                                       QStringLiteral("Addr2"), QStringLiteral("Pnm5"), QStringLiteral("PId")},
                                      {{code, name, id, QStringLiteral("부산광역시 중구 중앙대로 1"), QStringLiteral("101호"), headName, headId}}));
    }
    // The chart number typed into a fresh sheet and its Enter.
    void enterChart(const QString& chart) {
        form->focusChartBox();
        form->setControlText(Ref::mask(0), chart);
        form->DiagMask_Enter(0);
    }
    // The sheet a print of the screen as it stands puts out (nothing printed).
    sheet::Sheet printed() {
        PrintJob job = buildPrintJob(form->spec().print, form->snapshot(), form->PrintSpread(), form->printContext(), 1);
        EXPECT_EQ(job.pages.size(), 1u);
        return job.pages.empty() ? sheet::Sheet() : job.pages[0].sheet;
    }

    std::unique_ptr<Form> form;
    print::PrintRecorder printer;
};

}  // namespace qel::cert::testing
