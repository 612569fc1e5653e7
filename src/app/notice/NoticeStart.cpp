#include "NoticeStart.h"

namespace qel::notice {

NoticeWindows startNotice(const QStringList& arguments, const NoticeFiles& files) {
    NoticeWindows run;
    auto program = std::make_unique<NoticeProgram>();
    if (!program->start(arguments, files)) return run;
    run.qel = std::make_unique<FrmPage>(program->qelPage());
    run.kma = std::make_unique<FrmPage>(program->kmaPage());
    run.program = std::move(program);
    return run;
}

}  // namespace qel::notice
