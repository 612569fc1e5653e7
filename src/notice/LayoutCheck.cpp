/*
 * Runs the page layout in a child process and turns however it ends into one `finished` signal.
 * start() sends the page through the child's standard input and arms the deadline; the answer
 * gathers in answer_ until the process finishes. onFinished judges the outcome and fail() covers
 * runs that never began, and both leave through end(), which clears up before it emits. Whoever
 * kills the child sets abortReason_ first, so that the real cause is reported.
 */
#include "notice/LayoutCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <sys/prctl.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <limits>

namespace qel::notice {

namespace {

// The longest answer a layout run can give (every source at its longest, each character escaped).
constexpr qint64 kMaxAnswerBytes = qint64{kMaxPictures} * kMaxPictureSource * 6 + 1024;

const QString kLaidOutKey = QStringLiteral("laidOut");
const QString kPicturesKey = QStringLiteral("pictures");

// Runs in the layout run between fork and exec: a processor-time limit in case the deadline's kill does not
// come (the program gone meanwhile), no core file, and an end with the program that started it.
void limitLayoutRun(rlim_t cpuSeconds) {
    // At the soft limit the kernel sends SIGXCPU, and one second later, at the hard limit,
    // SIGKILL.
    const rlimit cpu{cpuSeconds, cpuSeconds + 1};
    setrlimit(RLIMIT_CPU, &cpu);
    const rlimit core{0, 0};
    setrlimit(RLIMIT_CORE, &core);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

}  // namespace

QByteArray layoutAnswer(const QStringList& pictures) {
    QJsonObject answer;
    answer.insert(kLaidOutKey, true);
    answer.insert(kPicturesKey, QJsonArray::fromStringList(pictures));
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

bool readLayoutAnswer(const QByteArray& answer, QStringList* pictures) {
    const QJsonDocument read = QJsonDocument::fromJson(answer);
    // The flag must be the JSON value true; otherwise the answer is refused and `pictures` stays
    // untouched.
    if (!read.isObject() || read.object().value(kLaidOutKey) != QJsonValue(true)) return false;
    const QJsonArray sources = read.object().value(kPicturesKey).toArray();
    pictures->clear();
    for (const QJsonValue& source : sources) {
        const QString s = source.toString();
        // Sources that are empty, too long, repeated or beyond the 32nd are dropped without
        // failing the answer. An entry that is not a string reads as empty and drops out too.
        if (pictures->size() < kMaxPictures && !s.isEmpty() && s.size() <= kMaxPictureSource &&
            !pictures->contains(s))
            *pictures << s;
    }
    return true;
}

LayoutCheck::LayoutCheck(const LayoutProgram& program, QObject* parent)
    : QObject(parent), program_(program), deadline_(new QTimer(this)) {
    deadline_->setSingleShot(true);
    deadline_->setTimerType(Qt::PreciseTimer);
    connect(deadline_, &QTimer::timeout, this, [this] {
        abortReason_ = QStringLiteral("not laid out within %1 ms").arg(budgetMs_);
        if (process_) process_->kill();
    });
}

LayoutCheck::~LayoutCheck() {
    if (!process_) return;
    // Disconnected before the kill, so the dying process cannot call back into an object being
    // destroyed.
    process_->disconnect(this);
    process_->kill();
    process_->waitForFinished(1000);
}

void LayoutCheck::start(const QString& html, const QDeadlineTimer& deadline) {
    budgetMs_ = deadline.remainingTime();
    if (deadline.hasExpired() || budgetMs_ <= 0) {
        // Queued, so that `finished` does not reach the caller while it is still inside start().
        QMetaObject::invokeMethod(
            this, [this] { fail(QStringLiteral("no time left to lay the page out")); }, Qt::QueuedConnection);
        return;
    }
    // Rounded up to whole seconds plus one: 1500 ms gives 2 + 1 = 3 seconds, so the deadline
    // normally comes first.
    const auto cpuSeconds = static_cast<rlim_t>((budgetMs_ + 999) / 1000 + 1);
    process_ = new QProcess(this);
    process_->setProgram(program_.program);
    process_->setArguments({QLatin1String(kLayoutCheckWord), QString::number(program_.width)});
    process_->setStandardErrorFile(QProcess::nullDevice());
    process_->setChildProcessModifier([cpuSeconds] { limitLayoutRun(cpuSeconds); });
    connect(process_, &QProcess::readyReadStandardOutput, this, [this] {
        answer_ += process_->readAllStandardOutput();
        // A reason already set is kept, and the child is killed once.
        if (answer_.size() > kMaxAnswerBytes && abortReason_.isEmpty()) {
            abortReason_ = QStringLiteral("the layout answered more than %1 bytes").arg(kMaxAnswerBytes);
            process_->kill();
        }
    });
    connect(process_, &QProcess::finished, this, &LayoutCheck::onFinished);
    // QProcess sends no `finished` when it fails to start, so this case is handled here. The
    // queued call keeps process_ valid for the write below, and process_ is tested because the run
    // may have ended before the call arrives.
    connect(
        process_, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart && process_) fail(QStringLiteral("the layout could not be started"));
        },
        Qt::QueuedConnection);
    deadline_->start(static_cast<int>(std::min<qint64>(budgetMs_, std::numeric_limits<int>::max())));
    process_->start(QIODevice::ReadWrite);
    process_->write(html.toUtf8());
    // The closed channel is the end of input by which the child knows the page is complete.
    process_->closeWriteChannel();
}

void LayoutCheck::onFinished() {
    // Takes what arrived after the last read signal.
    answer_ += process_->readAllStandardOutput();
    LaidOut result;
    // The order matters: a killed child also ends abnormally, so the abort reason is asked first.
    // The answer is read only after a normal end with code 0.
    if (!abortReason_.isEmpty()) {
        result.error = abortReason_;
    } else if (process_->exitStatus() != QProcess::NormalExit) {
        result.error = QStringLiteral("the layout ended abnormally");
    } else if (process_->exitCode() == kLayoutOutOfMemory) {
        result.error = QStringLiteral("the layout needed more than %1 MB").arg(kLayoutBytes / (1024 * 1024));
    } else if (process_->exitCode() != kLaidOut) {
        result.error = QStringLiteral("the layout ended with code %1").arg(process_->exitCode());
    } else if (!readLayoutAnswer(answer_, &result.pictures)) {
        result.error = QStringLiteral("the layout gave no answer");
    } else {
        result.ok = true;
    }
    end(result);
}

void LayoutCheck::fail(const QString& why) {
    LaidOut result;
    result.error = why;
    end(result);
}

void LayoutCheck::end(const LaidOut& result) {
    deadline_->stop();
    answer_.clear();
    if (process_) {
        process_->disconnect(this);
        // Deleted later because this can run inside a signal of the process itself.
        process_->deleteLater();
        process_ = nullptr;
    }
    Q_EMIT finished(result);
}

}  // namespace qel::notice
