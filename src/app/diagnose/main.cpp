// diagnose: the certificate desk.
#include <QApplication>

#include "FrmDbInf.h"
#include "FrmDiagnose.h"
#include "Screens.h"
#include "platform/widgets/MessageBoxPresenter.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qel::app::configureApplication();
    qel::ui::MessageBoxPresenter messages;
    // Set before start-up, whose checks may already have something to tell; the presenter lives on
    // this stack until after both windows are deleted.
    qel::ui::setMessagePresenter(&messages);
    qel::app::registerScreens();
    const qel::app::Started started = qel::app::startDiagnose();
    // Queued, so that it takes effect inside exec(); a direct quit before the loop starts would be
    // lost.
    if (qEnvironmentVariableIsSet("QEL_EXIT_WHEN_SHOWN")) QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    const int rc = QApplication::exec();
    delete started.window;
    delete started.splash;
    return rc;
}
