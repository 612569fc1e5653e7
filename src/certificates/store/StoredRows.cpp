#include "StoredRows.h"

#include <QCryptographicHash>
#include <QStringList>

#include "StoreSupport.h"

namespace qel::cert {

namespace {

// One value as a text no other value gives: its type, its length and itself.
void appendValue(QString& out, const QString& name, const QVariant& v) {
    const QString text = v.isNull() ? QString() : v.toString();
    const QString type = v.isNull() ? QStringLiteral("null") : QString::number(v.typeId());
    out += name + u'=' + type + u':' + QString::number(text.size()) + u':' + text + u';';
}

}  // namespace

void StoredRows::add(const QString& table, const db::Query& q) { add(table, rowOf(q)); }

void StoredRows::add(const QString& table, FieldRow row) { rows_.emplace_back(table.toLower(), std::move(row)); }

std::vector<FieldRow> StoredRows::of(const QString& table) const {
    std::vector<FieldRow> rows;
    for (const auto& [t, row] : rows_)
        if (t == table.toLower()) rows.push_back(row);
    return rows;
}

StoredState StoredRows::state() const {
    if (!found) return {};
    QStringList lines;
    for (const auto& [table, row] : rows_) {
        QString line = table + u'|';
        for (const auto& [name, value] : row.values()) appendValue(line, name, value);
        lines << line;
    }
    lines.sort();  // a table's rows in any order are the same rows
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayLiteral("stored"));  // a certificate of no rows is stored all the same
    for (const QString& line : lines) {
        hash.addData(line.toUtf8());
        hash.addData(QByteArrayLiteral("\n"));
    }
    return {hash.result()};
}

}  // namespace qel::cert
