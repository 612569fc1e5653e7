// qel-print-layout: prints a layout file (.ss2) or a report file (.rpt) to a PDF, to look at a form while it is
// designed.
//   qel-print-layout form.ss2 out.pdf [col,row=text ...]
//   qel-print-layout form.rpt out.pdf [slot=value | name=value | col,row=text ...]
// A report's bound cells that no argument fills show their binding ("[13]", "[name]") as sample values.
// A text that does not fit its cell even at the smallest type is named on the standard error (exit code 3).
#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

#include "platform/print/PrintSession.h"
#include "platform/report/ReportFile.h"
#include "platform/sheet/LayoutFile.h"
#include "platform/system/OffscreenDefault.h"

namespace {

struct Argument {
    QString key, value;
};

// The sheet to print from a report file and the arguments; false (and a message written) when it is refused.
bool reportPage(const QString& path, const QList<Argument>& arguments, qel::sheet::Sheet& page) {
    using namespace qel::report;
    QFile f(path);
    ReportFile file;
    const ReportParseError e = f.open(QIODevice::ReadOnly) ? parseReport(f.read(kMaxReportBytes + 1), file)
                                                           : ReportParseError{0, QStringLiteral("cannot read the file")};
    if (e.failed()) {
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(path), e.line, e.message.toUtf8().constData());
        return false;
    }
    for (const Binding& b : file.bindings)
        file.sheet.setText(b.col, b.row, b.slot >= 0 ? QStringLiteral("[%1]").arg(b.slot) : u'[' + b.name + u']');
    Formulas formulas;
    QList<Argument> named;
    for (const Argument& a : arguments) {
        bool number = false;
        const int slot = a.key.toInt(&number);
        if (number) formulas.set(slot, QStringLiteral("#") + a.key, a.value);
        else named.append(a);
    }
    int freeSlot = kFormulaSlots - 1;  // named values go into the slots left free, from the last down
    for (const Argument& a : named) {
        while (freeSlot >= 0 && formulas.at(freeSlot)) --freeSlot;
        formulas.set(freeSlot--, a.key, a.value);
    }
    page = fillReport(file, formulas);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qel::sys::preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: qel-print-layout layout.ss2 out.pdf [col,row=text ...]\n"
                             "       qel-print-layout report.rpt out.pdf [slot=value | name=value | col,row=text ...]\n");
        return 2;
    }
    QList<Argument> cells;
    QList<Argument> values;
    for (qsizetype i = 3; i < args.size(); ++i) {
        const qsizetype eq = args[i].indexOf(u'=');
        if (eq <= 0) continue;
        const Argument a{args[i].left(eq), args[i].mid(eq + 1)};
        (a.key.contains(u',') ? cells : values).append(a);
    }
    qel::sheet::Sheet sheet;
    if (args[1].endsWith(QStringLiteral(".rpt"), Qt::CaseInsensitive)) {
        if (!reportPage(args[1], values, sheet)) return 1;
    } else {
        qel::sheet::LayoutError error;
        if (!qel::sheet::loadLayoutFile(sheet, args[1], &error)) {
            std::fprintf(stderr, "%s:%d: %s\n", qPrintable(args[1]), error.line, error.message.toUtf8().constData());
            return 1;
        }
    }
    for (const Argument& a : cells) {
        const QStringList cr = a.key.split(u',');
        if (cr.size() == 2) sheet.setText(cr[0].toInt(), cr[1].toInt(), a.value);
    }
    qel::print::PrintSession session(qel::print::PrintDestination{{}, args[2], {}});
    if (!session.printSheet(sheet) || !session.finish()) {
        std::fprintf(stderr, "%s\n", session.error().toUtf8().constData());
        return 1;
    }
    std::printf("%d page(s) written to %s\n", session.pages(), qPrintable(args[2]));
    const QStringList cut = session.cutTexts();  // the form has a box too small for what it is meant to hold
    for (const QString& t : cut) std::fprintf(stderr, "does not fit its cell: %s\n", t.toUtf8().constData());
    return cut.isEmpty() ? 0 : 3;
}
