#include "platform/report/ReportFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>

#include "platform/paths/DataFolder.h"
#include "platform/paths/InstalledFolder.h"
#include "platform/sheet/LayoutFile.h"
#include "platform/sheet/PrintPages.h"

namespace qel::report {

namespace {

using sheet::LayoutWord;

const QString kMagic = QStringLiteral("qel-report");

bool toInt(const QString& s, int& v, int lo, int hi) {
    bool ok = false;
    v = s.toInt(&ok);
    return ok && v >= lo && v <= hi;
}

// "c,r"; false when it is no address.
bool toPoint(const QString& s, int& col, int& row) {
    const QStringList xy = s.split(u',');
    return xy.size() == 2 && toInt(xy[0], col, 0, kMaxReportCols) && toInt(xy[1], row, 0, kMaxReportRows);
}

// How many cells a "cell"/"cells" address covers, or how many columns or rows a "col"/"row" range does, counted
// within the largest report; 0 for an address the layout reader will refuse anyway.
qint64 extent(const QString& directive, const QString& address) {
    if (directive == u"col" || directive == u"row") {
        const int max = directive == u"col" ? kMaxReportCols : kMaxReportRows;
        const QStringList ab = address.split(u'-');
        int a = 0;
        int b = 0;
        if (ab.size() > 2 || !toInt(ab[0], a, 0, max)) return 0;
        if (ab.size() == 1) return 1;
        return toInt(ab[1], b, a, max) ? b - a + 1 : 0;
    }
    const QStringList parts = address.split(u':');
    int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (parts.size() > 2 || !toPoint(parts[0], c1, r1)) return 0;
    if (parts.size() == 1) return 1;
    if (!toPoint(parts[1], c2, r2) || c2 < c1 || r2 < r1) return 0;
    return qint64{c2 - c1 + 1} * (r2 - r1 + 1);
}

// The size a "sheet" line asks for, refused before the sheet is made when a report cannot need it.
QString sheetSizeError(const QList<LayoutWord>& words) {
    int cols = 0;
    int rows = 0;
    for (const LayoutWord& w : words) {
        if (w.key == u"cols" && !toInt(w.value, cols, 0, kMaxReportCols))
            return QStringLiteral("a report has at most %1 columns").arg(kMaxReportCols);
        if (w.key == u"rows" && !toInt(w.value, rows, 0, kMaxReportRows))
            return QStringLiteral("a report has at most %1 rows").arg(kMaxReportRows);
    }
    if (qint64{cols + 1} * (rows + 1) > kMaxReportCells)
        return QStringLiteral("a report of %1 x %2 cells is too large (at most %3 cells)").arg(cols).arg(rows).arg(kMaxReportCells);
    return {};
}

// "bind C,R slot=N" or "bind C,R name=NAME".
QString readBinding(const QList<LayoutWord>& words, Binding& b) {
    if (words.size() != 3 || words[1].hasValue || !toPoint(words[1].key, b.col, b.row))
        return QStringLiteral("'bind' needs a cell and one of slot=N or name=NAME");
    const LayoutWord& w = words[2];
    if (w.key == u"slot" && w.hasValue) {
        if (!toInt(w.value, b.slot, 0, kFormulaSlots - 1)) return QStringLiteral("a slot is a number from 0 to %1").arg(kFormulaSlots - 1);
        return {};
    }
    if (w.key == u"name" && w.hasValue) {
        if (w.value.trimmed().isEmpty()) return QStringLiteral("a blank formula name");
        b.name = w.value;
        return {};
    }
    return QStringLiteral("bad attribute '%1' of 'bind'").arg(w.key);
}

// A binding must name a cell that prints: inside the sheet, not a heading, not hidden under another cell's span,
// and bound once.
QString checkBindings(const ReportFile& f, int& line, const std::vector<int>& lines) {
    QSet<qint64> seen;
    for (size_t i = 0; i < f.bindings.size(); ++i) {
        const Binding& b = f.bindings[i];
        line = lines[i];
        if (b.col < 1 || b.row < 1 || b.col > f.sheet.maxCols() || b.row > f.sheet.maxRows())
            return QStringLiteral("cell %1,%2 of 'bind' lies outside the sheet").arg(b.col).arg(b.row);
        if (const sheet::Span* s = f.sheet.spanAt(b.col, b.row); s && (s->col != b.col || s->row != b.row))
            return QStringLiteral("cell %1,%2 of 'bind' is covered by the span from %3,%4").arg(b.col).arg(b.row).arg(s->col).arg(s->row);
        const qint64 key = qint64{b.col} << 32 | b.row;
        if (seen.contains(key)) return QStringLiteral("cell %1,%2 is bound twice").arg(b.col).arg(b.row);
        seen.insert(key);
    }
    line = 0;
    return {};
}

// Why the report's print would cost more than a file's print may (its pages, cells and texts, each bound cell
// counted as holding a text); empty when it would not.
QString printCostError(const ReportFile& f) {
    sheet::Sheet probe = f.sheet;
    for (const Binding& b : f.bindings) probe.setText(b.col, b.row, QStringLiteral("x"));
    return sheet::filePrintCostError(sheet::printCost(probe, false));
}

}  // namespace

ReportParseError parseReport(const QByteArray& bytes, ReportFile& out) {
    if (bytes.size() > kMaxReportBytes)
        return {0, QStringLiteral("a report file has at most %1 bytes").arg(kMaxReportBytes)};
    QString content = QString::fromUtf8(bytes);
    content.remove(u'\r');
    QStringList lines = content.split(u'\n');
    ReportFile file;
    std::vector<int> bindLines;
    bool header = false;
    qint64 work = 0;
    int spans = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i + 1);
        QList<LayoutWord> words;
        QString err;
        if (!sheet::splitLayoutLine(lines[i], words, err)) return {lineNo, err};
        if (words.isEmpty()) continue;
        const QString& d = words[0].key;
        if (!header) {
            if (words.size() != 2 || d != kMagic || words[1].key != u"1")
                return {lineNo, QStringLiteral("not a report file (expected 'qel-report 1')")};
            header = true;
            lines[i] = QStringLiteral("qel-sheet 1");
            continue;
        }
        if (d == u"bind") {
            Binding b;
            if (const QString e = readBinding(words, b); !e.isEmpty()) return {lineNo, e};
            if (file.bindings.size() >= kMaxReportBindings)
                return {lineNo, QStringLiteral("a report binds at most %1 cells").arg(kMaxReportBindings)};
            file.bindings.push_back(b);
            bindLines.push_back(lineNo);
            lines[i].clear();  // the layout reader keeps the line numbers
            continue;
        }
        if (d == u"sheet") {
            if (const QString e = sheetSizeError(words); !e.isEmpty()) return {lineNo, e};
        } else if (d == u"span") {
            if (++spans > kMaxReportSpans) return {lineNo, QStringLiteral("a report has at most %1 spans").arg(kMaxReportSpans)};
        } else if (words.size() >= 2 && (d == u"cell" || d == u"cells" || d == u"col" || d == u"row")) {
            work += extent(d, words[1].key) * words.size();  // each word is applied to each cell
            if (work > kMaxReportWork) return {lineNo, QStringLiteral("the file sets too many cells (at most %1 in all)").arg(kMaxReportWork)};
        }
    }
    if (!header) return {0, QStringLiteral("empty report file")};
    const sheet::LayoutError layout = sheet::parseLayout(lines.join(u'\n').toUtf8(), file.sheet);
    if (layout.failed()) return {layout.line, layout.message};
    int line = 0;
    if (const QString e = checkBindings(file, line, bindLines); !e.isEmpty()) return {line, e};
    if (const QString e = printCostError(file); !e.isEmpty()) return {0, e};
    out = std::move(file);
    return {};
}

sheet::Sheet fillReport(const ReportFile& file, const Formulas& formulas) {
    // by name: the highest slot of a name holds (the formulas apply in slot order)
    QHash<QString, const Formula*> byName;
    for (int slot = 0; slot < kFormulaSlots; ++slot)
        if (const Formula* f = formulas.at(slot)) byName.insert(Formulas::nameKey(f->name), f);
    sheet::Sheet page = file.sheet;
    for (const Binding& b : file.bindings) {
        const Formula* f = b.slot >= 0 ? formulas.at(b.slot) : byName.value(Formulas::nameKey(b.name));
        if (f) page.setText(b.col, b.row, f->value);
    }
    return page;
}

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

namespace {

// Reads the report file at `file`, a path of this machine; `path` is the name the caller gave it.
ReportError readReport(const QString& file, const QString& path, ReportFile& out) {
    const QFileInfo info(file);
    if (!info.exists()) return {ReportFailure::MissingFile, path, QStringLiteral("보고서를 찾을 수 없습니다.")};
    QFile f(file);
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

}  // namespace

ReportError loadReport(const QString& path, ReportFile& out) {
    const paths::MappedPath mapped = paths::mapPath(path);
    if (!mapped.ok()) return {ReportFailure::MissingFile, path, mapped.error};
    return readReport(mapped.path, path, out);
}

ReportError loadReportOrInstalled(const QString& path, ReportFile& out) {
    const ReportError own = loadReport(path, out);
    if (!own) return own;
    const QString installed = paths::installedFile(path.section(u'\\', -1).section(u'/', -1));
    if (installed.isEmpty()) return own;  // the data folder's failure is what there is to tell
    return readReport(installed, installed, out);
}

}  // namespace qel::report
