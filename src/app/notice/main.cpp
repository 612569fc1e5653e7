// notice: the viewer of the maker's and the medical association's notice pages.
#include <QApplication>

#include <cstring>

#include "NoticeStart.h"
#include "PageLayout.h"
#include "platform/system/QtKorean.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], qel::notice::kLayoutCheckWord) == 0)
        return qel::notice::runPageLayout(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("notice"));
    QApplication::setFont(qel::notice::noticeFont());
    qel::sys::installQtKorean();  // a text box's menu in Korean like the rest
    // A page window may close while the other page is still on its way.
    QApplication::setQuitOnLastWindowClosed(false);
    qel::notice::NoticeWindows run =
        qel::notice::startNotice(QCoreApplication::arguments().mid(1), qel::notice::noticeFiles());
    if (!run.program) return 0;
    QObject::connect(run.program.get(), &qel::notice::NoticeProgram::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    run.program->load();
    return QApplication::exec();
}
