#pragma once
// A certificate kind's screen over the demo clinic, as its main-window button opens it: the hand-over, keys, the
// certificate table as stored, the print recorder, and the field map's round trip (a sheet filled, saved, a new
// sheet with nothing of it left, the certificate loaded back whole).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "DemoFolderTest.h"
#include "GuiHelpers.h"
#include "DiagForm.h"
#include "DiagnoseRows.h"
#include "PrintJob.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/print/PrintSession.h"
#include "platform/sheet/Sheet.h"
#include "platform/text/Cp949.h"
#include "platform/text/VbText.h"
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

// Rows of the tables a kind's tests are written in: a box and what it shows; Enter in `from` moving the focus to
// `to`; Hangul typed into a box and what the box keeps of it.
struct BoxValue {
    Ref box;
    const char16_t* value;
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
class KindWindowTest : public qel::testing::DemoFolderTest {
protected:
    void TearDown() override {
        form.reset();
        Start_Chart_No.clear();
        DemoFolderTest::TearDown();
    }
    // Opens the screen as its main-window button does, with a hand-over of `chart` (none: the screen waits).
    void open(const QString& chart = {}) { open(std::make_unique<Form>(), chart); }
    // The same with a screen made elsewhere (a table of kinds).
    void open(std::unique_ptr<Form> made, const QString& chart) {
        Start_Chart_No = chart;
        form = std::move(made);
        form->show();
        activate();
    }
    void activate() {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
    }
    // Another window takes the activation from the screen.
    void activateAnother() {
        if (!other) other = std::make_unique<QWidget>();
        other->show();
        other->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(other.get()));
    }
    // The chart box takes the focus by the screen's activation, as when the screen is come back to with the
    // focus left in it: no new sheet starts.
    void chartBoxFocusedByActivation() {
        activateAnother();
        form->Diagmask(0)->setFocus();
        activate();
        ASSERT_TRUE(form->Diagmask(0)->hasFocus());
    }
    // A click into `w` while the screen is not the active window (a message box just closed, another window in
    // front): without a window manager the click lands before the screen is activated, so `w` takes the focus by
    // the screen's activation.
    void clickWhileInactive(QWidget* w) {
        activateAnother();
        QTest::mouseClick(w, Qt::LeftButton);
        activate();
        ASSERT_TRUE(w->hasFocus());
    }
    // A click into `w` right after a message box of the screen's own closed: offscreen, as on an X display without
    // a window manager, nothing gives the focus back, so the click lands before the screen is active again (its
    // return from its own box: no activation).
    void clickAfterOwnBox(QWidget* w) {
        {
            QMessageBox box(form.get());
            box.show();
            box.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        }
        QCoreApplication::processEvents();
        ASSERT_FALSE(form->isActiveWindow());
        QTest::mouseClick(w, Qt::LeftButton);
        activate();
        ASSERT_TRUE(w->hasFocus());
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
    // This year's number `serial` and the key of the kind's certificate under it.
    static QString number(const char* serial) { return kYear + QString::fromLatin1(serial); }
    QString key(const char* serial) const { return number(serial) + form->Diag_Sw(); }
    // One column of the rows a query of the certificate table gives, joined by ","; a null value reads "null".
    QString column(const QString& sql, const QVariantList& params = {}) const {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(sql, params);
        QStringList out;
        while (q.next()) out << (q.value(0).isNull() ? QStringLiteral("null") : q.text(0));
        return out.join(u',');
    }
    QString allMessages() const { return messages.texts().join(u'|'); }
    int stored(const QString& where = QStringLiteral("1")) const { return qel::testing::diagnoseRows(where); }
    QString field(const QString& k, const char* name) const { return qel::testing::diagnoseField(k, name); }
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
        if (form->spec().afterSave.toChartBox) {
            EXPECT_TRUE(form->controlText(Ref::mask(1)).isEmpty());  // the new sheet after the save
        } else {
            form->focusChartBox();  // the certificate stayed on the screen: a new sheet from the chart box
        }
        for (const Sample& s : samples)
            if (!s.keptByNewSheets) {
                EXPECT_NE(read(s.ref), s.value) << name(s.ref) << " outlived the save";
            }
        for (const Sample& s : samples)  // what the screen shows now must not decide what the load shows
            if (s.ref.ctl == Ctl::Option) form->optionGroup(s.ref.index)->choose(s.value.toInt() == 0 ? 1 : 0);
        form->setControlText(Ref::mask(1), number);
        form->DiagMask_Enter(1);
        if (form->spec().captionMarks) {
            EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("     수정"))) << form->windowTitle().toStdString();
        }
        for (const Sample& s : samples) EXPECT_EQ(read(s.ref), s.value) << name(s.ref);
    }

    // F7 with the print question answered Yes: the sheet as printed.
    const sheet::Sheet& printedSheet() {
        messages.answerYes();
        press(Qt::Key_F7);
        EXPECT_FALSE(printer.actions.empty()) << allMessages().toStdString();
        static const sheet::Sheet none;
        return printer.actions.empty() ? none : printer.actions.back().sheet;
    }
    // The screen as the issued-certificate list opens this year's `serial` of `chart`: preset, then shown.
    void openListed(const QString& chart, const QString& serial) {
        form = std::make_unique<Form>();
        form->openFromList(chart, kYear + serial);
        form->show();
        activate();
    }
    // Ins, and No to the print question.
    void saveWithoutPrint() {
        messages.answerNo();
        press(Qt::Key_Insert);
    }
    // The number's Enter for this year's `serial`: the certificate stored under it, or a new sheet.
    void lookUp(const QString& serial) {
        form->setControlText(Ref::mask(1), kYear + serial);
        form->DiagMask_Enter(1);
    }
    // F1, the patient finder giving `chart`.
    void pickWithF1(const QString& chart) {
        QTimer::singleShot(100, [chart] {
            if (QWidget* finder = QApplication::activeModalWidget()) {
                Pick_Code = chart;
                finder->close();
            }
        });
        press(Qt::Key_F1);
    }
    // The chart number typed into a fresh sheet and its Enter.
    void enterChart(const QString& chart) {
        form->focusChartBox();
        form->setControlText(Ref::mask(0), chart);
        form->DiagMask_Enter(0);
    }
    void fill(const std::vector<BoxValue>& boxes) {
        for (const BoxValue& b : boxes) form->setControlText(b.box, QString::fromUtf16(b.value));
    }
    void expectShown(const std::vector<BoxValue>& boxes) const {
        for (const BoxValue& b : boxes) EXPECT_EQ(form->controlText(b.box), QString::fromUtf16(b.value)) << name(b.box);
    }
    void expectFocusMoves(const std::vector<FocusMove>& moves) {
        for (const FocusMove& m : moves) {
            form->focusRef(m.from);
            press(Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), focusOf(m.to)) << name(m.from) << " -> " << name(m.to);
        }
    }
    // Hangul typed one syllable after another: the box keeps `kept` (all of it unless the kind limits the box).
    void expectTyping(const std::vector<Typing>& typing) {
        for (const Typing& t : typing) {
            form->setControlText(t.box, QString());
            form->focusRef(t.box);
            for (QChar c : QString::fromUtf16(t.typed)) {
                QInputMethodEvent e;
                e.setCommitString(QString(c));
                QCoreApplication::sendEvent(form->widgetOf(t.box), &e);
            }
            EXPECT_EQ(form->controlText(t.box), QString::fromUtf16(t.kept)) << name(t.box);
        }
    }
    // Every text the last print drew showed whole, at no less than `atLeast` of the type its cell was designed with.
    void expectDrawnWhole(double atLeast = 0) const {
        ASSERT_FALSE(printer.actions.empty());
        const print::PrintRecorder::Action& last = printer.actions.back();
        for (const print::DrawnText& d : last.drawn) {
            EXPECT_TRUE(d.whole) << d.col << "," << d.row << " " << d.text.toStdString();
            EXPECT_GE(d.pointSize, atLeast * last.sheet.effective(d.col, d.row).fontSize)
                << d.col << "," << d.row << " " << d.text.toStdString();
        }
    }
    // In the vaccine grid `g` (two heading rows, the vaccines' names in column 1 from row 3, seven doses beside
    // them): every name the grid holds, the headings and doses at their widest (`widestDate`) show whole, and the
    // grid stands beside the tabs, not under them; the number of names.
    int expectVaccinesShownWhole(int g, const QString& widestDate) {
        sheet::Sheet& grid = form->DiagSpread(g);
        for (int c = 2; c <= 8; ++c) grid.setText(c, 3, widestDate);
        QCoreApplication::processEvents();
        const QTableView* view = form->DiagSpreadView(g);
        int vaccines = 0;
        for (int r = 3; r <= grid.maxRows() && !grid.text(1, r).isEmpty(); ++r, ++vaccines)
            EXPECT_EQ(qel::testing::notShownWhole(view, 1, r), "") << r;
        for (int c = 1; c <= 8; ++c) EXPECT_EQ(qel::testing::notShownWhole(view, c, 2), "") << c;  // the headings
        for (int c = 2; c <= 8; ++c) EXPECT_EQ(qel::testing::notShownWhole(view, c, 3), "") << c;
        EXPECT_LE(view->geometry().right(), form->SSTab1()->geometry().left());
        return vaccines;
    }
    // A certificate of the kind as another program stored it: this year's `serial`, the fields given.
    void storeRow(const QString& serial, const std::vector<const char*>& fields, const QVariantList& values) {
        QStringList f = {QStringLiteral("Key"), QStringLiteral("Yy"), QStringLiteral("No"), QStringLiteral("Sw")};
        for (const char* n : fields) f << QString::fromLatin1(n);
        const QString sw = Form::kindSpec().sw;
        ASSERT_FALSE(demo::insertRows(Diagnose_Db_Path, QStringLiteral("Diagnose"), f, {QVariantList{kYear + serial + sw, kYear, serial, sw} + values}));
    }
    // A patient of the register, with the household head of the record.
    void addPatient(const QString& code, const QString& nm, const QString& id, const QString& headName, const QString& headId) {
        ASSERT_FALSE(demo::insertRows(Person_Db_Path, QStringLiteral("Person"),
                                      {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("Id"), QStringLiteral("Addr1"),
                                       QStringLiteral("Addr2"), QStringLiteral("Pnm5"), QStringLiteral("PId")},
                                      {{code, nm, id, QStringLiteral("부산광역시 중구 중앙대로 1"), QStringLiteral("101호"), headName, headId}}));
    }
    // The sheet a print of the screen as it stands puts out (nothing printed).
    sheet::Sheet printed() {
        PrintJob job = buildPrintJob(form->spec().print, form->snapshot(), form->PrintSpread(), form->printContext(), 1);
        EXPECT_EQ(job.pages.size(), 1u);
        return job.pages.empty() ? sheet::Sheet() : job.pages[0].sheet;
    }

    std::unique_ptr<Form> form;
    std::unique_ptr<QWidget> other;
    print::PrintRecorder printer;
};

// Hangul with a blank after every fifth syllable, as long as `bytes` bytes of the code page allow.
inline QString widestText(int bytes) {
    const QString pattern = QStringLiteral("가나다라마 ");
    QString s;
    for (int i = 0; text::cp949Length(s + pattern[i % pattern.size()]) <= bytes; ++i) s += pattern[i % pattern.size()];
    return s.trimmed();
}

// What a field map's entry shows in a set of values, for comparisons.
inline QString shown(const SheetValues& v, const FieldMapEntry& f) {
    switch (f.ref.ctl) {
        case Ctl::Option: return QString::number(v.chosen(f.ref.index));
        case Ctl::Check: return v.checked(f.ref.index) ? QStringLiteral("ticked") : QStringLiteral("-");
        default: return text::trimBlanks(v.text(f.ref)) + (f.ref2.valid() ? u'|' + text::trimBlanks(v.text(f.ref2)) : QString());
    }
}

// Every control of the field map shows in `after` what it showed in `before`.
inline void expectSameAlongMap(const FieldMap& map, const SheetValues& before, const SheetValues& after) {
    for (const FieldMapEntry& f : map) EXPECT_EQ(shown(after, f), shown(before, f)) << f.field;
}

}  // namespace qel::cert::testing
