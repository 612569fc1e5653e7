#pragma once
// The master-data window on the demo clinic: opened in a pick mode or for upkeep, with what the page tests read and
// change in the databases.
#include <QTabWidget>
#include <QTest>

#include <memory>

#include "DemoFolderTest.h"
#include "GuiHelpers.h"
#include "core/setup/SetupValues.h"
#include "core/startup/Startup.h"
#include "data/FrmData.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/sheet/Sheet.h"
#include "platform/sheet/SheetItemModel.h"
#include "platform/sheet/SheetView.h"

namespace qel::testing {

class DataWindowTest : public DemoFolderTest {
protected:
    std::unique_ptr<pickers::FrmData> open(int kind) {
        Clear_Pick();
        Pick_Kind = kind;
        auto w = std::make_unique<pickers::FrmData>();
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        QTest::qWait(20);
        return w;
    }
    // The window for upkeep, on a tab.
    std::unique_ptr<pickers::FrmData> openOn(int tab) {
        auto w = open(0);
        w->SSTab1()->setCurrentIndex(tab);
        return w;
    }
    void enter(QLineEdit* box, const QString& text) { enterText(box, text); }
    // Column `col` of the filled rows.
    static QStringList column(const sheet::Sheet& s, int col = 1) {
        QStringList out;
        for (int r = 1; r <= s.maxRows() && !s.text(1, r).isEmpty(); ++r) out << s.text(col, r);
        return out;
    }
    static void clickRow(sheet::SheetView* view, int row, bool twice = false) {
        QCoreApplication::processEvents();
        const QPoint at = view->visualRect(view->sheetModel()->indexOf(1, row)).center();
        if (twice) doubleClick(view, at);
        else QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    // What the user types into a cell of a grid; false when the cell takes nothing.
    static bool typeCell(sheet::SheetView* view, int col, int row, const QString& text) {
        return view->sheetModel()->setData(view->sheetModel()->indexOf(col, row), text, Qt::EditRole);
    }
    void setSetup(int code, const QString& value) { execute(kSetupDbName, QStringLiteral("UPDATE setup SET Nm = ? WHERE Code = ?"), {value, code}); }
    static void execute(const QString& dbPath, const QString& sql, const QVariantList& params = {}) {
        db::DbError e;
        db::Database d = db::Database::open(dbPath, db::OpenMode::ReadWrite, e);
        ASSERT_FALSE(e) << e.description.toStdString();
        ASSERT_FALSE(d.execute(sql, params));
    }
    // The first value a query finds, or "<none>".
    static QVariant value(const QString& dbPath, const QString& sql, const QVariantList& params = {}) {
        db::DbError e;
        db::Database d = db::Database::open(dbPath, db::OpenMode::ReadOnly, e);
        db::Query q = d.query(sql, params);
        return q.next() ? q.value(0) : QVariant(QStringLiteral("<none>"));
    }
};

}  // namespace qel::testing
