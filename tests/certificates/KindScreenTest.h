#pragma once
// A certificate kind's screen over the demo clinic, opened as its main-window button opens it: the hand-over, the
// keys, what the certificate database holds, and comparisons of the screen's values along the kind's field map.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QTest>

#include <memory>

#include "DemoFolderTest.h"
#include "DiagForm.h"
#include "platform/widgets/DateBox.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/print/PrintSession.h"
#include "platform/text/Cp949.h"
#include "platform/text/VbText.h"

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
    void activateAnother() {
        if (!other) other = std::make_unique<QWidget>();
        other->show();
        other->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(other.get()));
    }
    void press(int key) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), static_cast<Qt::Key>(key)); }
    QString text(const Ref& r) const { return form->controlText(r); }
    QString number(const QString& serial) const { return kYear + serial; }
    QString key(const QString& serial) const { return kYear + serial + Form::kindSpec().sw; }
    // The certificate saved, the print question answered No.
    void saveWithoutPrint() {
        messages.answerNo();
        press(Qt::Key_Insert);
    }

    int stored(const QString& where = QStringLiteral("1")) {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT count(*) FROM Diagnose WHERE ") + where);
        return q.next() ? q.value(0).toInt() : -1;
    }
    QString field(const QString& k, const char* name) {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(QStringLiteral("SELECT %1 FROM Diagnose WHERE \"Key\" = ?").arg(QString::fromLatin1(name)), {k});
        return q.next() ? q.text(0) : QStringLiteral("<none>");
    }

    // Each key pressed in its box moves the focus to the control the form's order names.
    struct FocusMove {
        Ref from;
        Qt::Key key;
        Ref to;
    };
    void expectFocusMoves(const std::vector<FocusMove>& moves) {
        for (const FocusMove& m : moves) {
            form->focusRef(m.from);
            press(m.key);
            QWidget* to = m.to.ctl == Ctl::Date ? form->DiagCombo(m.to.index)->lineEdit() : form->widgetOf(m.to);
            EXPECT_EQ(QApplication::focusWidget(), to) << int(m.from.ctl) << " " << m.from.index << " to " << int(m.to.ctl) << " " << m.to.index;
        }
    }
    // Every text of the last print drawn whole, at no less than `atLeast` of the type its cell was designed with.
    void expectPrintedWhole(double atLeast) {
        ASSERT_FALSE(printer.actions.empty());
        const print::PrintRecorder::Action& printed = printer.actions.back();
        for (const print::DrawnText& d : printed.drawn) {
            EXPECT_TRUE(d.whole) << d.col << "," << d.row << ": " << d.text.toStdString();
            EXPECT_GE(d.pointSize, atLeast * printed.sheet.effective(d.col, d.row).fontSize) << d.col << "," << d.row << ": " << d.text.toStdString();
        }
    }
    // A change of the certificate database as another program makes it.
    void execute(const QString& sql, const QVariantList& params = {}) {
        db::DbError e;
        db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
        if (!e) e = d.execute(sql, params);
        ASSERT_FALSE(e) << e.description.toStdString();
    }

    std::unique_ptr<Form> form;
    std::unique_ptr<QWidget> other;
    print::PrintRecorder printer;
};

// Typed into a box key by key, as a keyboard sends Hangul that an input method has composed.
inline void typeInto(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &key);
    }
}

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
