/*
 * Chooses where a print job goes and runs it. The device is opened by the first printSheet, since
 * the page orientation comes from that sheet; later sheets add pages to the same job. finish
 * closes the painter, then the device, then writes a PDF from memory to disk. The first error is
 * kept in error_: it stops further printing and keeps the PDF from being written. A living
 * PrintRecorder takes print actions before a device is opened.
 */
#include "platform/print/PrintSession.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/paths/DataFolder.h"
#include "platform/system/WholeFile.h"

namespace qel::print {

namespace {

PrintRecorder* g_recorder = nullptr;

QString safeFileName(QString s) {
    // Letters and digits of any script stay, so a Korean name survives; "A/12 b" becomes "A_12_b".
    for (QChar& c : s)
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_')) c = u'_';
    return s.isEmpty() ? QStringLiteral("print") : s;
}

}  // namespace

PrintDestination destinationFor(const QString& defaultPrinter, const QString& baseName) {
    const QString name = defaultPrinter.trimmed();
    if (!name.isEmpty() && name.compare(u"PDF", Qt::CaseInsensitive) != 0 && !QPrinterInfo::printerInfo(name).isNull())
        return {name, {}, {}};
    const QString folder = paths::dataRoot() + QStringLiteral("/print");
    const QString stem = folder + u'/' + safeFileName(baseName) + u'-' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = stem + QStringLiteral(".pdf");
    // The time in the name counts whole seconds, so a second job in the same second gets "-2", the
    // next "-3".
    for (int i = 2; QFileInfo::exists(path); ++i) path = stem + QStringLiteral("-%1.pdf").arg(i);
    return {{}, path, name.isEmpty() || name.compare(u"PDF", Qt::CaseInsensitive) == 0 ? QString() : name};
}

PrintSession::PrintSession(PrintDestination destination, const QString& jobName)
    : destination_(std::move(destination)), jobName_(jobName) {}

// A session dropped without finish() still ends its job here, but the result is lost; after an
// explicit finish() there is nothing left to do.
PrintSession::~PrintSession() { finish(); }

bool PrintSession::start(const sheet::Sheet& first) {
    // Holds for the whole job: later sheets are laid out on this same page.
    const QPageLayout::Orientation orientation = first.print().landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (destination_.isPdf()) {
        if (!QDir().mkpath(QFileInfo(destination_.pdfPath).path())) {
            error_ = QStringLiteral("'%1' 폴더를 만들 수 없습니다.").arg(QFileInfo(destination_.pdfPath).path());
            return false;
        }
        // the PDF is made in memory and written out whole at the end: a full disk leaves no part of it
        pdfBytes_ = std::make_unique<QBuffer>();
        pdfBytes_->open(QIODevice::WriteOnly);
        // The writer keeps a pointer to the buffer, so pdfBytes_ has to outlive device_.
        auto pdf = std::make_unique<QPdfWriter>(pdfBytes_.get());
        pdf->setResolution(kPdfResolution);
        if (!jobName_.isEmpty()) pdf->setTitle(jobName_);
        // No device margins: the painter gets the full page and the sheet's own print settings
        // place the content.
        pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF()));
        device_ = std::move(pdf);
    } else {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPrinterName(destination_.printerName);
        if (!jobName_.isEmpty()) printer->setDocName(jobName_);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(orientation);
        printer->setFullPage(true);
        device_ = std::move(printer);
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_.get())) {
        error_ = destination_.isPdf() ? QStringLiteral("'%1' 파일에 출력할 수 없습니다.").arg(destination_.pdfPath)
                                      : QStringLiteral("'%1' 프린터로 출력할 수 없습니다.").arg(destination_.printerName);
        painter_.reset();
        return false;
    }
    return true;
}

bool PrintSession::printSheet(const sheet::Sheet& sheet) {
    if (!error_.isEmpty()) return false;
    if (PrintRecorder* r = g_recorder) {
        // The flag is used up by one action, but error_ stays, so this session refuses every later
        // sheet while a new session prints.
        if (r->failNext) {
            r->failNext = false;
            error_ = QStringLiteral("출력할 수 없습니다 (프린터 오류).");
            return false;
        }
        PrintRecorder::Action a{destination_, sheet, {}, 0};
        const QSize a4(2480, 3508);  // at 300 dpi
        // A4 at 300 dpi: 210 mm / 25.4 * 300 = 2480 pixels. 11811 dots per metre is the same 300
        // dpi, which font sizes in points depend on.
        QImage page(sheet.print().landscape ? a4.transposed() : a4, QImage::Format_RGB32);
        page.setDotsPerMeterX(11811);
        page.setDotsPerMeterY(11811);
        SheetPainter painter(sheet, {QSizeF(page.size()), 300});
        // The one image is wiped and reused for each page; only the list of drawn texts is kept.
        for (int i = 0; i < painter.pageCount(); ++i) {
            page.fill(Qt::white);
            QPainter p(&page);
            painter.paintPage(p, i, &a.drawn);
        }
        a.pages = painter.pageCount();
        ++actions_;
        pages_ += a.pages;
        drawn_.insert(drawn_.end(), a.drawn.begin(), a.drawn.end());
        r->actions.push_back(std::move(a));
        return true;
    }
    if (!painter_ && !start(sheet)) return false;
    const int resolution = device_->logicalDpiX();
    const QRectF full = device_->pageLayout().fullRectPixels(resolution);
    SheetPainter painter(sheet, {full.size(), static_cast<double>(resolution)});
    for (int i = 0; i < painter.pageCount(); ++i) {
        // Beginning the painter already opened the first page. pages_ counts over the whole job,
        // so a second sheet's first page does get a page break.
        if (pages_ > 0 && !device_->newPage()) {
            error_ = QStringLiteral("출력 중에 새 쪽을 시작할 수 없습니다.");
            return false;
        }
        painter.paintPage(*painter_, i, &drawn_);
        ++pages_;
    }
    // Counted only once all pages are painted; an action that fails midway still leaves its
    // painted pages in pages_ and drawn_.
    ++actions_;
    return true;
}

bool PrintSession::finish() {
    if (painter_) {
        // The order matters: the painter ends while its device lives, and the PDF is complete in
        // the buffer only after that.
        if (!painter_->end() && error_.isEmpty()) error_ = QStringLiteral("출력을 마칠 수 없습니다.");
        painter_.reset();
    }
    device_.reset();
    if (pdfBytes_) {
        QString why;
        // After any earlier error the buffer is dropped unwritten, so no partial PDF appears.
        if (error_.isEmpty() && !sys::writeFileWhole(destination_.pdfPath, pdfBytes_->data(), &why))
            error_ = QStringLiteral("PDF 파일을 다 쓰지 못했습니다 (디스크에 빈 자리가 없는지 확인 하세요).\n") + why;
        pdfBytes_.reset();
    }
    return error_.isEmpty();
}

QStringList PrintSession::cutTexts() const {
    QStringList out;
    for (const DrawnText& d : drawn_)
        if (!d.whole && !out.contains(d.text)) out << d.text;
    return out;
}

// The latest recorder built is the current one; destroying a recorder leaves none current.
PrintRecorder::PrintRecorder() { g_recorder = this; }
PrintRecorder::~PrintRecorder() { g_recorder = nullptr; }
PrintRecorder* PrintRecorder::current() { return g_recorder; }

}  // namespace qel::print
