// The patient block, the chart diagnoses of the issue month and the disease grid of the certificate screens.
#include <QCoreApplication>

#include "DiagForm.h"
#include "core/chart/ChartDb.h"
#include "core/disease/DiseaseNames.h"
#include "core/schema/DbSpread.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "core/store/RecordStore.h"
#include "core/text/Age.h"
#include "data/FrmData.h"
#include "platform/sheet/SheetView.h"
#include "platform/text/VbText.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/OptionGroup.h"

namespace qel::cert {

namespace {

QString buffered(int t, const QString& field) { return text::trimBlanks(bufferText(t, field)); }

}  // namespace

bool Diag_Form::Fill_Person(const QString& chart) {
    QString key = chart;
    const ReadResult r = Read_Record_B(table_col::Person, key, Person_Db_Path, 1, 0);
    showReadError(r.error);
    if (!r.found) return r.failed();  // a register that cannot be read was told; it says nothing of the number
    constexpr int P = table_col::Person;
    setControlText(spec_.nameBox, buffered(P, QStringLiteral("Nm")));
    setControlText(spec_.addr1Box, buffered(P, QStringLiteral("Addr1")));
    setControlText(spec_.addr2Box, buffered(P, QStringLiteral("Addr2")));
    setControlText(spec_.phoneBox, buffered(P, QStringLiteral("Tel")));
    setControlText(Ref::mask(2), buffered(P, QStringLiteral("Id")));
    const QString id = controlText(Ref::mask(2));
    setControlText(spec_.ageBox, QString::number(static_cast<int>(text::leadingNumber(Age_Calc_T(issueDateText(), id)))));
    // sex and century from the seventh character of the number
    setControlText(spec_.sexBox, sexOfNumber(id));
    QString century = centuryOfNumber(id);
    if (century.isEmpty()) {
        const QDate at = QDate::fromString(issueDateText(), QStringLiteral("yyyy-MM-dd"));
        const QDate in20 = QDate::fromString(QStringLiteral("20") + id.left(6), QStringLiteral("yyyyMMdd"));
        century = in20.isValid() && (!at.isValid() || in20 <= at) ? QStringLiteral("20") : QStringLiteral("19");
    }
    if (QDate::fromString(century + id.left(6), QStringLiteral("yyyyMMdd")).isValid()) setControlText(spec_.birthBox, century + id.left(6));
    return true;
}

void Diag_Form::Fill_Dis_Chart() {
    const QString issue = issueDateText();
    Chart_Db_Path = chartDbPath(issue.mid(2, 2) + issue.mid(5, 2));
    QString key = controlText(Ref::mask(0)) + QStringLiteral("^01");
    const ReadResult r = Read_Record_B(table_col::ChartDis, key, Chart_Db_Path, 1, 1);
    // a monthly chart database that is not there is no failure: the month has no chart; one that fails is told
    // once a sheet (the number's look-up fills the grid again from the same month)
    if (r.failed() && r.error.number != db::kFileNotFound && r.error.description != chartFailureShown_) {
        chartFailureShown_ = r.error.description;
        showReadError(r.error);
    }
    if (!r.found) return;
    sheet::Sheet& grid = DiagSpread(0);
    const bool english = optionMode_->chosen() == 0;
    db::DbError e;
    for (int i = 1; i <= 6 && !e; ++i) {
        const QString code = buffered(table_col::ChartDis, QStringLiteral("Code%1").arg(i)).toUpper();
        grid.setText(1, i, Dis_Code_T(code, &e));
        if (e || grid.text(1, i).isEmpty()) break;
        QString shown = grid.text(1, i);
        grid.setText(2, i, english ? buffered(table_col::ChartDis, QStringLiteral("Nm%1").arg(i)) : Dis_Name_T(shown, &e));
    }
    showReadError(e);
}

void Diag_Form::diseaseEntry(int row) {
    QString text = text::trimBlanks(DiagSpread(0).text(1, row));
    if (text == u"?") {
        Clear_Pick();
        Pick_Kind = 3;
        pickers::FrmData picker(this);
        picker.exec();
        if (!text::trimBlanks(Pick_Code).isEmpty()) text = Pick_Code;
    }
    Find_Dis_Code(text, row);
}

void Diag_Form::Find_Dis_Code(QString text, int row) {
    sheet::Sheet& grid = DiagSpread(0);
    for (int c = 1; c <= grid.maxCols(); ++c) grid.setText(c, row, QString());
    const int next = std::min(row + 1, grid.maxRows());
    auto moveOn = [&] {
        grid.setActiveCell(1, next);
        DiagSpreadView(0)->showActiveCell();
    };
    text = text::trimBlanks(text);
    if (text.isEmpty()) return moveOn();
    constexpr int D = table_col::Dis;
    db::DbError readError;  // the first failure ends the look-ups and is told once
    auto lookUp = [&](const QString& code, int index) {
        if (readError) return false;
        QString key = code;
        const ReadResult r = Read_Record_B(D, key, Dis_Db_Path, index, 0);
        readError = r.error;
        return r.found;
    };
    const QChar last = text.back();
    const bool marked = !sideCaption(last).isEmpty();
    QString markedText;
    bool found = lookUp(text, 1);
    const int mode = setupNumber(132, 2);
    if (!found && !marked) {
        found = lookUp(text, 4);
    } else if (!found) {
        markedText = text.toUpper();
        text.chop(1);
        if (mode == 2) found = lookUp(text, 4);
        else if (mode == 3) found = lookUp(text, 1) || lookUp(text, 4);
        else found = lookUp(text, 1);
    }
    showReadError(readError);
    if (!found) return moveOn();
    const QString marker = marked ? QString(last) : QString();
    db::DbError e;
    const QString code = mode == 2 && marked ? markedText : Dis_Code_T(buffered(D, QStringLiteral("Code")).toUpper() + marker, &e);
    showReadError(e);
    grid.setText(1, row, code);
    const QString shown = text::trimBlanks(code);
    grid.setText(2, row, sideCaption(shown.isEmpty() ? QChar() : shown.back()) + buffered(D, QStringLiteral("Nmk")));
    moveOn();
}

}  // namespace qel::cert
