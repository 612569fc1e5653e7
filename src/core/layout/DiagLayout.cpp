/*
 * Fills sheets from layout files, looking in the data folder first and in the compiled-in designs
 * second. Screen designs skip the data folder. Print layouts pass extra checks before they may
 * replace the built-in one, and Load_Diag_Layout runs the whole set for one certificate screen.
 */
#include "core/layout/DiagLayout.h"

#include "platform/paths/DataFolder.h"
#include "platform/sheet/LayoutFile.h"
#include "platform/sheet/PrintPages.h"

namespace qel {

bool Load_Designed_Sheet(sheet::Sheet& sheet, const QString& fileName) {
    return sheet::loadLayoutFile(sheet, QStringLiteral(":/qel/ss_tab/") + fileName);
}

bool Load_Screen_Design(sheet::Sheet& sheet, const QString& fileName) {
    return sheet::loadLayoutFile(sheet, QStringLiteral(":/qel/designed/") + fileName);
}

bool Load_Layout_File(sheet::Sheet& sheet, const QString& fileName) {
    const paths::MappedPath m = paths::mapPath(kLayoutFolder + u'\\' + fileName);
    return m.ok() && sheet::loadLayoutFile(sheet, m.path);
}

bool Load_Sheet_Design(sheet::Sheet& sheet, const QString& fileName) {
    return Load_Layout_File(sheet, fileName) || Load_Designed_Sheet(sheet, fileName);
}

bool Load_Print_Design(sheet::Sheet& sheet, const QString& fileName, int printCols, int printRows) {
    // The file is loaded into a separate sheet, so one that loads but fails a check leaves the
    // caller's sheet untouched.
    sheet::Sheet file;
    // The order matters: sizes and cost can be judged only after a successful load. With 12 print
    // columns a file of 10 is turned down; the default 0 accepts any size.
    if (Load_Layout_File(file, fileName) && file.maxCols() >= printCols && file.maxRows() >= printRows &&
        sheet::filePrintCostError(sheet::printCost(file, true)).isEmpty()) {
        sheet = std::move(file);
        return true;
    }
    return Load_Designed_Sheet(sheet, fileName);
}

QString printLayoutName(int kind) { return QStringLiteral("diagprint%1.ss2").arg(kind); }

void Load_Diag_Layout(const DiagLayoutSheets& form, int kind) {
    // The print sheet is handled apart from the table below because its file must also suit the
    // kind's print cells.
    if (form.print) Load_Print_Design(*form.print, printLayoutName(kind), form.printCols, form.printRows);
    const std::pair<sheet::Sheet*, QString> steps[] = {
        {form.visits, QStringLiteral("diagjangbu.ss2")},
        {form.phrases, QStringLiteral("diagsel.ss2")},
        {form.list, QStringLiteral("diaglist.ss2")},
        {form.chart, QStringLiteral("diagchart.ss2")},
    };
    for (const auto& [sheet, file] : steps)
        if (sheet) Load_Sheet_Design(*sheet, file);
}

}  // namespace qel
