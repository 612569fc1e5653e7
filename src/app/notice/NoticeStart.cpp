/*
 * Starts the notice program and, if it agrees to run, makes one window for each of its two pages
 * and returns all three together.
 */
#include "NoticeStart.h"

#include <QCoreApplication>

#include "PageBrowser.h"

namespace qel::notice {

NoticeWindows startNotice(const QStringList& arguments, const NoticeFiles& files, const QString& layoutProgram) {
    NoticeWindows run;
    auto program = std::make_unique<NoticeProgram>();
    const LayoutProgram layout{layoutProgram.isEmpty() ? QCoreApplication::applicationFilePath() : layoutProgram,
                               PageBrowser::pageTextWidth()};
    // On refusal the result holds three null pointers, which the caller must test.
    if (!program->start(arguments, files, layout)) return run;
    run.qel = std::make_unique<FrmPage>(program->qelPage());
    run.kma = std::make_unique<FrmPage>(program->kmaPage());
    // Moving the unique_ptr leaves the program where it is in memory, so the page pointers held by
    // both windows stay valid.
    run.program = std::move(program);
    return run;
}

}  // namespace qel::notice
