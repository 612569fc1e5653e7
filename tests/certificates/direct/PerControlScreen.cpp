/*
 * Reads the certificate database, makes a write to it fail, enters grid cells and measures whether
 * sheet text fits its columns. The database helpers each open their own connection to
 * `Diagnose_Db_Path`, so they work beside the window under test and share no state with it. The
 * two cut checks walk a sheet cell by cell and leave the measuring to `cutIn`; an empty result
 * means nothing was found cut.
 */
#include "PerControlScreen.h"

#include <QFontMetrics>
#include <QStyle>

#include "GuiHelpers.h"
#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/sheet/SheetView.h"
#include "platform/widgets/MaskedEdit.h"

namespace qel::testing {

namespace {

// Why the text of a cell (spans counted whole) does not show whole in a view; empty when it does.
std::string cutIn(const sheet::SheetView& view, const sheet::Sheet& s, int col, int row) {
    const QModelIndex i = view.model()->index(row - 1, col - 1);
    const QString text = i.data().toString();
    const QVariant font = i.data(Qt::FontRole);
    const QFontMetrics m(font.isValid() ? font.value<QFont>() : view.font());
    // The item delegate pads text on both sides by the style's focus margin plus one pixel: a
    // margin of 2 makes 2 * (2 + 1) + 1 = 7 pixels.
    const int margin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) + 1;
    int width = view.columnWidth(col - 1);
    // The cell's own column is counted already, so a span starting at column 2 over 3 columns adds
    // columns 3 and 4.
    if (const sheet::Span* span = s.spanAt(col, row))
        for (int c = col + 1; c < span->col + span->cols; ++c) width += view.columnWidth(c - 1);
    if (m.horizontalAdvance(text) + margin <= width) return {};
    return QStringLiteral("(%1,%2) '%3' wider than its %4 pixels").arg(col).arg(row).arg(text).arg(width).toStdString();
}

}  // namespace

// The text is set on the sheet directly; only Return is a real key, so the cell must be active and
// the view focused before it.
void enterCell(cert::Diag_Form& form, int grid, int row, int col, const QString& text) {
    form.DiagSpread(grid).setText(col, row, text);
    form.DiagSpread(grid).setActiveCell(col, row);
    form.DiagSpreadView(grid)->setFocus();
    QTest::keyClick(form.DiagSpreadView(grid), Qt::Key_Return);
}

// Null when the query has no row, which `toInt()` turns into 0. The checks are EXPECT because
// ASSERT cannot stand in a function that returns a value.
QVariant certificateValue(const QString& sql, const QVariantList& params) {
    db::DbError e;
    db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
    EXPECT_FALSE(e) << e.description.toStdString();
    db::Query q = d.query(sql, params);
    const bool got = q.next();
    EXPECT_FALSE(q.error()) << q.error().description.toStdString();
    return got ? q.value(0) : QVariant();
}

// `Sw` is compared as text, `DiagIndex_I` as a number. A table name cannot be bound, so it is put
// into the SQL.
int kindRows(const char* table, int kind) {
    const QString t = QString::fromLatin1(table);
    if (t == u"Diagnose") return certificateValue(QStringLiteral("SELECT count(*) FROM Diagnose WHERE Sw = ?"), {QString::number(kind)}).toInt();
    return certificateValue(QStringLiteral("SELECT count(*) FROM %1 WHERE DiagIndex_I = ?").arg(t), {kind}).toInt();
}

// The trigger is stored in the database, so it also stops inserts made through other connections.
// Its name is fixed: a second call on the same database fails.
void failWhenWritten(const QString& table, const QString& field, const QString& marker) {
    db::DbError e;
    db::Database d = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadWrite, e);
    if (!e)
        e = d.execute(QStringLiteral("CREATE TRIGGER fail_insert BEFORE INSERT ON %1 WHEN NEW.%2 = '%3' BEGIN SELECT RAISE(ABORT, 'injected'); END")
                          .arg(table, field, marker));
    ASSERT_FALSE(e) << e.description.toStdString();
}

std::vector<std::string> boardTextsCut(cert::Diag_Form& form) {
    std::vector<std::string> cut;
    sheet::SheetView* board = nullptr;
    for (sheet::SheetView* v : form.findChildren<sheet::SheetView*>())
        if (&v->sheet() == &form.Sp_Board()) board = v;
    // A missing view must not pass for a board with nothing cut.
    if (!board) return {"no board"};
    const sheet::Sheet& s = form.Sp_Board();
    for (int r = 1; r <= s.maxRows(); ++r)
        for (int c = 1; c <= s.maxCols(); ++c) {
            if (s.text(c, r).trimmed().isEmpty()) continue;
            // The cell's centre in the form's coordinates, where `childAt` tells which widget lies
            // on top.
            const QPoint centre = board->viewport()->mapTo(
                &form, QPoint(board->columnViewportPosition(c - 1) + board->columnWidth(c - 1) / 2,
                                   board->rowViewportPosition(r - 1) + board->rowHeight(r - 1) / 2));
            if (form.childAt(centre) != board->viewport()) continue;  // under a control
            if (std::string why = cutIn(*board, s, c, r); !why.empty()) cut.push_back(why);
        }
    return cut;
}

// Only static cells count as captions; cells for typing are passed over.
std::vector<std::string> gridCaptionsCut(cert::Diag_Form& form, int grid) {
    std::vector<std::string> cut;
    const sheet::Sheet& s = form.DiagSpread(grid);
    for (int r = 1; r <= s.maxRows(); ++r)
        for (int c = 1; c <= s.maxCols(); ++c)
            if (s.cellType(c, r) == sheet::CellType::Static && !s.text(c, r).isEmpty())
                if (std::string why = cutIn(*form.DiagSpreadView(grid), s, c, r); !why.empty()) cut.push_back(why);
    return cut;
}

}  // namespace qel::testing
