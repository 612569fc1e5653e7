/*
 * Turns a print specification into filled pages held in memory. buildPrintJob hands the parts to a
 * JobBuilder, which settles how many sheets a part needs, takes its design or report once and
 * fills it again for every sheet. A missing report can send the builder back into its own list
 * routine with the substitute parts, so their pages join the same job. The first failure stops the
 * walk, and the pages built until then are dropped.
 */
#include "PrintJob.h"

#include "core/layout/DiagLayout.h"

namespace qel::cert {

namespace {

// Holds references to the caller's values, layout and context, so a builder must not outlive the
// call that made it. The job grows in place, and its page count doubles as the sheet counter.
class JobBuilder {
public:
    JobBuilder(const SheetValues& values, const sheet::Sheet& layout, const PrintContext& context, int copies)
        : values_(values), layout_(layout), context_(context), copies_(copies) {}

    // Adds the sheets of the parts; false (job.error set) when one of them cannot be printed.
    bool add(const std::vector<PrintPart>& parts) {
        for (const PrintPart& part : parts)
            if (!add(part)) return false;
        return true;
    }

    PrintJob job;

private:
    bool add(const PrintPart& part) {
        const int n = part.count ? part.count(values_, context_) : 1;
        if (n < 1) return true;  // a part that prints nothing reads nothing (a report of the other variant may be missing)
        sheet::Sheet design;
        if (part.source == PrintSource::Report) {
            report::ReportFile file;
            const bool otherWay = !part.whenMissing.empty();
            if (report::ReportError e = otherWay ? report::loadReport(part.name, file) : report::loadReportOrInstalled(part.name, file)) {
                // Only a missing file leads to the substitutes; a damaged report still fails the
                // job. The substitutes use their own counts, footers and copies, and n is dropped.
                if (e.failure == report::ReportFailure::MissingFile && otherWay) return add(part.whenMissing);
                job.error = e;
                return false;
            }
            // The formulas are worked out again for every sheet, because a value may depend on
            // c.repeat or c.sheetNumber.
            addSheets(part, n, [&](const PrintContext& c) { return report::fillReport(file, reportFormulas(part, values_, c)); });
            return true;
        }
        if (part.source == PrintSource::Designed && !Load_Screen_Design(design, part.name)) {
            job.error = {report::ReportFailure::BadFile, part.name, QStringLiteral("인쇄 양식 %1이(가) 프로그램에 없습니다.").arg(part.name)};
            return false;
        }
        const sheet::Sheet& from = part.source == PrintSource::Designed ? design : layout_;
        addSheets(part, n, [&](const PrintContext& c) {
            sheet::Sheet s = from;  // a fresh copy at every print: nothing of an earlier one stays
            for (const PrintCell& cell : part.cells) s.setText(cell.col, cell.row, cell.value(values_, c));
            sheet::PrintSettings& p = s.print();
            p.border = p.colHeaders = p.rowHeaders = p.gridLines = p.colour = p.shadows = p.useDataMax = false;
            return s;
        });
        return true;
    }

    template <class Fill>
    void addSheets(const PrintPart& part, int n, Fill fill) {
        for (int i = 0; i < n; ++i) {
            PrintContext c = context_;
            c.repeat = i;
            // Numbers run through the whole job and ignore copies: after a part of two sheets, the
            // next part starts at 3 and its footer "/c%n" becomes "/c3".
            c.sheetNumber = static_cast<int>(job.pages.size()) + 1;
            PrintPage page{fill(c), part.once ? 1 : copies_, part.source == PrintSource::Report ? part.name : QString()};
            if (part.footer) page.sheet.print().footer = QString(*part.footer).replace(QStringLiteral("%n"), QString::number(c.sheetNumber));
            // Runs last, so it can override the print options and footer set before it.
            if (part.preparePrint) part.preparePrint(page.sheet, values_, c);
            job.pages.push_back(std::move(page));
        }
    }

    const SheetValues& values_;
    const sheet::Sheet& layout_;
    const PrintContext& context_;
    int copies_;
};

}  // namespace

PrintPart layoutSheet(std::vector<PrintCell> cells, std::optional<QString> footer) {
    PrintPart p;
    p.cells = std::move(cells);
    p.footer = std::move(footer);
    return p;
}

PrintPart designedSheet(const QString& name, std::vector<PrintCell> cells, std::optional<QString> footer) {
    PrintPart p = layoutSheet(std::move(cells), std::move(footer));
    p.source = PrintSource::Designed;
    p.name = name;
    return p;
}

PrintPart reportFile(const QString& path, std::vector<ReportSlot> slots) {
    PrintPart p;
    p.source = PrintSource::Report;
    p.name = path;
    p.slots = std::move(slots);
    return p;
}

report::Formulas reportFormulas(const PrintPart& part, const SheetValues& values, const PrintContext& context) {
    report::Formulas f;
    for (const ReportSlot& s : part.slots) {
        // The call stands outside the assertion because Q_ASSERT_X vanishes in release builds, and
        // the formula must be set there too.
        [[maybe_unused]] const bool set = f.set(s.slot, s.name, s.value ? s.value(values, context) : QString());
        Q_ASSERT_X(set, "reportFormulas", "a slot outside 0 to 287 or a blank formula name in a kind's table");
    }
    return f;
}

namespace {

// Width and height grow separately: cells (3, 10) and (7, 4) give 7 by 10. Cells of designed
// sheets are skipped, as they land on another sheet.
void extendBy(const std::vector<PrintPart>& parts, QSize& extent) {
    for (const PrintPart& part : parts) {
        if (part.source == PrintSource::LayoutFile)
            for (const PrintCell& cell : part.cells) extent = extent.expandedTo(QSize(cell.col, cell.row));
        extendBy(part.whenMissing, extent);
    }
}

}  // namespace

QSize layoutFileExtent(const PrintSpec& spec) {
    QSize extent(0, 0);
    extendBy(spec.parts, extent);
    return extent;
}

PrintJob buildPrintJob(const PrintSpec& spec, const SheetValues& values, const sheet::Sheet& layout, const PrintContext& context,
                       int copies) {
    // A count of 0 or less still prints one copy.
    JobBuilder b(values, layout, context, spec.copies == Copies::One ? 1 : std::max(copies, 1));
    if (!b.add(spec.parts)) b.job.pages.clear();  // nothing of a job that cannot print whole
    // The job is a member, not a local variable, so without the move the pages would be copied.
    return std::move(b.job);
}

}  // namespace qel::cert
