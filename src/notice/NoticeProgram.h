#pragma once
// The notice program's run: one instance at a time, the two pages of the command line's edition, and the end
// once both pages are closed or hidden.
#include <QNetworkAccessManager>
#include <QObject>
#include <QStringList>

#include <memory>

#include "notice/NoticePage.h"
#include "notice/NoticeSettings.h"

class QLockFile;

namespace qel::notice {

class NoticeProgram : public QObject {
    Q_OBJECT
public:
    explicit NoticeProgram(QObject* parent = nullptr);
    ~NoticeProgram() override;

    // Takes the instance lock, makes the folder of `files` and sets up both pages from the command line's
    // arguments (those after the program's name), each laid out by `layout` before it is shown. False, with
    // nothing else done, when another instance runs.
    bool start(const QStringList& arguments, const NoticeFiles& files, const LayoutProgram& layout);
    // Starts fetching both pages (after their windows are connected).
    void load();

    NoticePage* qelPage() const { return qel_.get(); }
    NoticePage* kmaPage() const { return kma_.get(); }

Q_SIGNALS:
    // Both pages are closed or hidden: the program ends.
    void finished();

private:
    void checkPagesClosed();

    std::unique_ptr<QLockFile> lock_;
    QNetworkAccessManager manager_;
    std::unique_ptr<NoticePage> qel_;
    std::unique_ptr<NoticePage> kma_;
};

}  // namespace qel::notice
