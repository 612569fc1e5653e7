#include "platform/report/ReportPrint.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/paths/DataFolder.h"
#include "platform/widgets/Messages.h"

namespace qel::report {

QString ReportError::message() const {
    switch (failure) {
        case ReportFailure::None: return {};
        case ReportFailure::MissingFile:
            return path + QStringLiteral(" 파일이 존재하지 않습니다.\n\n레포트 파일을 확인하세요.");
        case ReportFailure::BadFile:
        case ReportFailure::PrintFailed: break;
    }
    return QStringLiteral("데이타를 출력할 수 없습니다.") + text;
}

ReportError loadReport(const QString& path, ReportFile& out) {
    const paths::MappedPath mapped = paths::mapPath(path);
    if (!mapped.ok()) return {ReportFailure::MissingFile, path, mapped.error};
    const QFileInfo info(mapped.path);
    if (!info.exists()) return {ReportFailure::MissingFile, path, QStringLiteral("보고서를 찾을 수 없습니다.")};
    QFile f(mapped.path);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        return {ReportFailure::BadFile, path, QStringLiteral("레포트 파일 %1을(를) 읽을 수 없습니다.").arg(path)};
    if (f.size() > kMaxReportBytes)
        return {ReportFailure::BadFile, path, QStringLiteral("레포트 파일 %1이(가) 너무 큽니다.").arg(path)};
    const ReportParseError e = parseReport(f.read(kMaxReportBytes + 1), out);
    if (e.failed()) {
        const QString where = e.line > 0 ? QStringLiteral("%1번째 줄: ").arg(e.line) : QString();
        return {ReportFailure::BadFile, path, QStringLiteral("레포트 파일 %1의 형식이 잘못되었습니다 (%2%3).").arg(path, where, e.message)};
    }
    out.path = path;
    return {};
}

ReportError printReport(print::PrintSession& session, const ReportFile& file, const Formulas& formulas, int copies) {
    const sheet::Sheet page = fillReport(file, formulas);
    for (int i = 0; i < std::max(copies, 1); ++i)  // each copy is one print action
        if (!session.printSheet(page)) return {ReportFailure::PrintFailed, file.path, session.error()};
    return {};
}

ReportError printReport(print::PrintSession& session, const QString& path, const Formulas& formulas, int copies) {
    ReportFile file;
    if (ReportError e = loadReport(path, file)) return e;
    return printReport(session, file, formulas, copies);
}

ReportError finishReports(print::PrintSession& session) {
    if (session.finish()) return {};
    return {ReportFailure::PrintFailed, {}, session.error()};
}

void showReportError(const ReportError& error) {
    if (error) ui::showMessage(error.message(), kReportErrorTitle, ui::MsgIcon::Warning);
}

}  // namespace qel::report
