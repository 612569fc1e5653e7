// qel-print-layout: prints a layout file (.ss2) to a PDF, to look at a form while it is designed.
//   qel-print-layout form.ss2 out.pdf [col,row=text ...]
// A text that does not fit its cell even at the smallest type is named on the standard error (exit code 3).
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

#include "platform/print/PrintSession.h"
#include "platform/sheet/LayoutFile.h"
#include "platform/system/OffscreenDefault.h"

int main(int argc, char** argv) {
    qel::sys::preferOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: qel-print-layout layout.ss2 out.pdf [col,row=text ...]\n");
        return 2;
    }
    qel::sheet::Sheet sheet;
    qel::sheet::LayoutError error;
    if (!qel::sheet::loadLayoutFile(sheet, args[1], &error)) {
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(args[1]), error.line, error.message.toUtf8().constData());
        return 1;
    }
    for (qsizetype i = 3; i < args.size(); ++i) {
        const qsizetype eq = args[i].indexOf(u'=');
        const QStringList cr = args[i].left(eq).split(u',');
        if (eq < 0 || cr.size() != 2) continue;
        sheet.setText(cr[0].toInt(), cr[1].toInt(), args[i].mid(eq + 1));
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
