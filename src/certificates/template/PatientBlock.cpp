// The patient block, the chart diagnoses of the issue month and the disease grid of the certificate screens.
#include <QCoreApplication>

#include "DiagForm.h"
#include "PersonValues.h"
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
#include "platform/widgets/Activation.h"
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
    const QString id = buffered(P, QStringLiteral("Id"));
    using W = PersonEntry::What;
    for (const PersonEntry& e : spec_.person) {
        if (e.fullNumberOnly && id.size() != 13) continue;
        const QString source = e.source.isEmpty() ? QStringLiteral("Id") : e.source;
        const QString number = e.numberBox.valid() ? controlText(e.numberBox) : id;
        const QString birth = birthOfNumber(number);  // the century of the seventh digit; none without one
        switch (e.what) {
            case W::Field: setControlText(e.to, buffered(P, source)); break;
            case W::Joined: {
                QStringList parts;
                for (const QString& field : source.split(u' ', Qt::SkipEmptyParts)) parts << buffered(P, field);
                setControlText(e.to, text::trimBlanks(parts.join(e.sep)));
                break;
            }
            case W::Text: setControlText(e.to, withSetupValues(e.source)); break;
            case W::Shaped: setControlText(e.to, numberInPicture(id, source)); break;
            case W::Sex: {  // none where the seventh character is no digit; into a tick: ticked when it is the entry's source
                const QString sex = sexOfNumber(number);
                setControlText(e.to, e.to.ctl != Ctl::Check ? sex : sex == e.source ? QStringLiteral("1") : QStringLiteral("0"));
                break;
            }
            case W::Birth:
                if (!birth.isEmpty())
                    setControlText(e.to, QDate::fromString(birth, QStringLiteral("yyyyMMdd"))
                                             .toString(e.source.isEmpty() ? QStringLiteral("yyyyMMdd") : e.source));
                break;
            case W::Age:
                if (const QString age = ageText(birth, issueDateText()); !age.isEmpty()) setControlText(e.to, age);
                break;
        }
    }
    return true;
}

bool Diag_Form::readChartRecord(const QString& suffix, bool latestDay, const QString& yyMM) {
    const QString issue = issueDateText();
    Chart_Db_Path = chartDbPath(yyMM.isEmpty() ? issue.mid(2, 2) + issue.mid(5, 2) : yyMM);
    QString key = controlText(Ref::mask(0)) + suffix;
    const ReadResult r = Read_Record_B(table_col::ChartDis, key, Chart_Db_Path, 1, latestDay ? 1 : 0);
    // a monthly chart database that is not there is no failure: the month has no chart; one that fails is told
    // once a sheet (the number's look-up fills the grid again from the same month)
    if (r.failed() && r.error.number != db::kFileNotFound && sheet_.tellsChartFailure(r.error.description)) {
        showReadError(r.error);
    }
    return r.found;
}

void Diag_Form::Fill_Dis_Chart() {
    const QString issue = issueDateText();
    fillChartDiseases(issue.mid(2, 2) + issue.mid(5, 2));
}

bool Diag_Form::fillChartDiseases(const QString& yyMM) {
    const int gi = diseaseGrid();
    if (gi < 0) return false;
    const ChartDiseaseSpec& spec = spec_.chartDiseases;
    if (!readChartRecord(spec.suffix, spec.latestDay, yyMM)) return false;
    sheet::Sheet& grid = DiagSpread(gi);
    const bool recordNames = spec.names == ChartDiseaseSpec::Names::Record || (optionMode_ && optionMode_->chosen() == 0);
    db::DbError e;
    for (int i = 1; i <= spec.rows && !e; ++i) {
        const QString code = buffered(table_col::ChartDis, QStringLiteral("Code%1").arg(i)).toUpper();
        grid.setText(1, i, Dis_Code_T(code, &e));
        if (e || (grid.text(1, i).isEmpty() && spec.stopAtEmpty)) break;
        QString shown = grid.text(1, i);
        grid.setText(2, i, recordNames || shown.isEmpty() ? buffered(table_col::ChartDis, QStringLiteral("Nm%1").arg(i)) : Dis_Name_T(shown, &e));
    }
    showReadError(e);
    return true;
}

void Diag_Form::diseaseEntry(int row) {
    QString text = text::trimBlanks(DiagSpread(diseaseGrid()).text(1, row));
    if (text == u"?") {
        Clear_Pick();
        Pick_Kind = 3;
        pickers::FrmData picker(this);
        picker.exec();
        ui::focusBackAfterModal(this);
        if (!text::trimBlanks(Pick_Code).isEmpty()) text = Pick_Code;
    }
    Find_Dis_Code(text, row);
}

Diag_Form::DiseaseHit Diag_Form::lookUpDisease(QString text) {
    text = text::trimBlanks(text);
    if (text.isEmpty()) return {};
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
    const bool asTyped = found;  // found by the code as typed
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
    if (!found) return {};
    // a code found as typed keeps its last character as it is in the dictionary ("G01*"): only a side marker cut
    // off the code looked up is put back after it
    const bool cut = marked && !asTyped;
    const QString marker = cut ? QString(last) : QString();
    db::DbError e;
    // own codes: a code looked up without its side marker shows as typed; so does any code found as typed where the
    // kind says so
    const bool typed = mode == 2 && (cut || (asTyped && spec_.typedCodeInOwnMode));
    const QString standard = buffered(D, QStringLiteral("Code")).toUpper() + marker;
    const QString code = typed ? (cut ? markedText : text.toUpper()) : spec_.foundCodeThroughDisCode ? Dis_Code_T(standard, &e) : standard;
    showReadError(e);
    const QString shown = text::trimBlanks(code);
    return {true, code, sideCaption(shown.isEmpty() ? QChar() : shown.back()) + buffered(D, QStringLiteral("Nmk"))};
}

void Diag_Form::Find_Dis_Code(QString text, int row) {
    const int gi = diseaseGrid();
    if (gi < 0) return;
    sheet::Sheet& grid = DiagSpread(gi);
    for (int c = 1; c <= grid.maxCols(); ++c) grid.setText(c, row, QString());
    if (const DiseaseHit hit = lookUpDisease(text); hit.found) {
        grid.setText(1, row, hit.code);
        grid.setText(2, row, hit.name);
    }
    grid.setActiveCell(1, std::min(row + 1, grid.maxRows()));
    DiagSpreadView(gi)->showActiveCell();
}

}  // namespace qel::cert
