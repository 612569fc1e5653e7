/*
 * Runs the two pages side by side under one instance lock. start() must have returned true before
 * load() is called, because it creates the pages that load() uses. The closed() signal of either
 * page leads to checkPagesClosed(), which ends the run once both are closed.
 */
#include "notice/NoticeProgram.h"

#include <QDir>
#include <QLockFile>

#include "notice/PageAddresses.h"

namespace qel::notice {

NoticeProgram::NoticeProgram(QObject* parent) : QObject(parent) {}

// Defined here, where QLockFile is a complete type: the header only declares it, and unique_ptr
// needs the whole type to delete it.
NoticeProgram::~NoticeProgram() = default;

bool NoticeProgram::start(const QStringList& arguments, const NoticeFiles& files, const LayoutProgram& layout) {
    QDir().mkpath(files.folder);
    // A lock held by a live instance is never taken over, however long that instance runs; one left by an
    // instance that died is.
    lock_ = std::make_unique<QLockFile>(files.lock);
    lock_->setStaleLockTime(0);
    // Only a lock held by another instance stops the start; after any other lock error the run
    // goes on without the lock.
    if (!lock_->tryLock(0) && lock_->error() == QLockFile::LockFailedError) return false;

    const NoticeSettings settings = readSettings(files.settings);
    FetchLimits limits;
    limits.timeout = settings.timeout;
    qel_ = std::make_unique<NoticePage>(kQelPage, qelUrl(settings.server, programKind(arguments)), files.ini,
                                        &manager_, limits, layout);
    kma_ = std::make_unique<NoticePage>(kKmaPage, kmaUrl(settings.server), files.ini, &manager_, limits, layout);
    for (NoticePage* page : {qel_.get(), kma_.get()})
        connect(page, &NoticePage::closed, this, &NoticeProgram::checkPagesClosed);
    return true;
}

void NoticeProgram::load() {
    qel_->load();
    kma_->load();
}

void NoticeProgram::checkPagesClosed() {
    if (qel_->isClosed() && kma_->isClosed()) Q_EMIT finished();
}

}  // namespace qel::notice
