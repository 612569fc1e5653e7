#pragma once
// The notice program's start: the run and its two windows, the maker's page on the left.
#include <QStringList>

#include <memory>

#include "FrmPage.h"
#include "notice/NoticeProgram.h"

namespace qel::notice {

struct NoticeWindows {
    std::unique_ptr<NoticeProgram> program;  // empty when another instance runs
    std::unique_ptr<FrmPage> qel;            // FrmQelPage
    std::unique_ptr<FrmPage> kma;            // FrmKmaPage
};

// Sets up the run and its windows; the caller connects `finished` and then calls program->load(). The pages are
// laid out first by `layoutProgram`, this program unless told otherwise.
NoticeWindows startNotice(const QStringList& arguments, const NoticeFiles& files,
                          const QString& layoutProgram = QString());

}  // namespace qel::notice
