// Report files: a file is refused with a reason, or read as a page with its bound cells whose print costs no more
// than a file's print may (its pages, cells and its own texts); filled with formulas, each bound cell holds its
// formula's value as the literal text it is, and no other cell changes.
#include "FuzzCheck.h"
#include "platform/report/ReportFile.h"
#include "platform/sheet/PrintPages.h"

namespace qel::fuzz {

namespace {

// Every slot set, named "f<slot>", with a value that would mean something to a formula engine.
const report::Formulas& formulas() {
    static const report::Formulas f = [] {
        report::Formulas all;
        for (int slot = 0; slot < report::kFormulaSlots; ++slot)
            all.set(slot, QStringLiteral("f%1").arg(slot), QStringLiteral("'=\"%1\" & {@f%1}").arg(slot));
        return all;
    }();
    return f;
}

QString run(const QByteArray& input) {
    report::ReportFile file;
    const report::ReportParseError e = report::parseReport(input, file);
    if (e.failed()) return e.message.isEmpty() ? QStringLiteral("a refusal without a reason") : QString();
    static const report::Formulas none = [] {  // every slot set, to nothing: the file's own texts print
        report::Formulas all;
        for (int slot = 0; slot < report::kFormulaSlots; ++slot) all.set(slot, QStringLiteral("f%1").arg(slot), QString());
        return all;
    }();
    if (const QString costly = sheet::filePrintCostError(sheet::printCost(report::fillReport(file, none), false)); !costly.isEmpty())
        return QStringLiteral("a report that reads, yet ") + costly;
    const sheet::Sheet page = report::fillReport(file, formulas());
    if (page.maxCols() != file.sheet.maxCols() || page.maxRows() != file.sheet.maxRows()) return QStringLiteral("the filled page has another size");
    for (const report::Binding& b : file.bindings) {
        const report::Formula* f = b.slot >= 0 ? formulas().at(b.slot) : nullptr;
        if (f && page.text(b.col, b.row) != f->value)
            return QStringLiteral("cell %1,%2 bound to slot %3 holds '%4'").arg(b.col).arg(b.row).arg(b.slot).arg(page.text(b.col, b.row));
    }
    for (int r = 0; r <= page.maxRows(); ++r)
        for (int c = 0; c <= page.maxCols(); ++c) {
            if (page.text(c, r) == file.sheet.text(c, r)) continue;
            bool bound = false;
            for (const report::Binding& b : file.bindings) bound = bound || (b.col == c && b.row == r);
            if (!bound) return QStringLiteral("cell %1,%2 changed without a binding").arg(c).arg(r);
        }
    return {};
}

const Registration kReport({"report", [] {}, run});

}  // namespace

}  // namespace qel::fuzz
