/*
 * Turns a typed disease code into the code to keep and into its Korean name, both read from the
 * disease dictionary through a read-only connection opened per call. The code lookup uses SQL
 * queries and may answer from the settings alone; the name lookup seeks through the table's
 * indexes. Both clear the caller's error first, so a code that is not found can be told from a
 * failed read.
 */
#include "core/disease/DiseaseNames.h"

#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableRecordset.h"
#include "platform/text/VbText.h"

namespace qel {

QString sideCaption(QChar marker) {
    if (marker == u'+') return QStringLiteral("(우측)");
    if (marker == u'-') return QStringLiteral("(좌측)");
    if (marker == u'*') return QStringLiteral("(양측)");
    return {};
}

namespace {

void report(db::DbError* out, const db::DbError& e) {
    if (out) *out = e;
}

}  // namespace

QString Dis_Code_T(const QString& code, db::DbError* error) {
    report(error, {});
    const QString typed = text::trimBlanks(code).toUpper();
    if (typed.isEmpty()) return {};
    const bool ownCodesStored = setupIsYes(286);
    // Without code mode 2 or stored own codes the typed text is already the answer, so the
    // dictionary is not opened.
    if (setupNumber(132, 2) != 2 && !ownCodesStored) return typed;

    db::DbError e;
    db::Database database = db::Database::open(Dis_Db_Path, db::OpenMode::ReadOnly, e);
    if (e) {
        report(error, e);
        return typed;
    }
    db::Query byCode = database.query(QStringLiteral("SELECT Code, MyCode FROM dis WHERE Code = ? LIMIT 1"), {typed});
    if (byCode.next()) {
        // own codes stored: the row's own code, empty where the clinic has none
        return text::trimBlanks(byCode.text(ownCodesStored ? 1 : 0)).toUpper();
    }
    db::Query byOwn = database.query(QStringLiteral("SELECT Code FROM dis WHERE MyCode = ? LIMIT 1"), {typed});
    if (byOwn.next()) return text::trimBlanks(byOwn.text(0)).toUpper();
    report(error, byCode.error() ? byCode.error() : byOwn.error());
    return typed;
}

QString Dis_Name_T(QString& code, db::DbError* error) {
    report(error, {});
    code = text::trimBlanks(code);
    const QChar last = code.isEmpty() ? QChar() : code.back();
    const QString caption = sideCaption(last);
    // "m501+" gives the caption "(우측)" and the base "M501"; without a marker the whole code is the
    // base.
    const QString base = (caption.isEmpty() ? code : code.left(code.size() - 1)).toUpper();

    db::DbError e;
    db::Database database = db::Database::open(Dis_Db_Path, db::OpenMode::ReadOnly, e);
    std::unique_ptr<db::TableRecordset> dis;
    if (!e) dis = db::TableRecordset::open(database, QStringLiteral("dis"), e);
    // The first failure stays in `e` and makes later seeks return false at once, which also keeps
    // `dis` from being used while it is null.
    auto seek = [&](const QString& index, const QString& key) {
        if (e || key.isEmpty()) return false;
        if ((e = dis->setIndex(index)) || (e = dis->seek({key}))) return false;
        return !dis->noMatch();
    };
    QString name;
    if (seek(QStringLiteral("code"), base) || seek(QStringLiteral("mycode"), base))
        name = caption + text::trimBlanks(dis->value(QStringLiteral("Nmk")).toString());
    else if (seek(QStringLiteral("mycode"), code))
        name = text::trimBlanks(dis->value(QStringLiteral("Nmk")).toString());
    report(error, e);
    return name;
}

}  // namespace qel
