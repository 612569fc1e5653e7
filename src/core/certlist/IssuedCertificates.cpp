/*
 * Builds one parameterised query over the certificate table and turns its records into list rows.
 * The kind table drives both halves: it supplies the codes and date fields of the condition, and
 * later tells which fields of a record hold the name and the date. Conditions and parameters are
 * built side by side, so the parameters must be appended in the order their question marks appear
 * in the text.
 */
#include "core/certlist/IssuedCertificates.h"

#include <QStringList>

#include <algorithm>

#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TableSchema.h"
#include "platform/text/VbText.h"

namespace qel {

namespace {

// The same field can play different parts: tt2 is the name for "02" but the date for "99". A
// record can therefore be read only once its kind is known.
const IssuedKind kKinds[] = {
    {"00", u"진료소견서", "tt2", "tt43"},
    {"01", u"진료의뢰서", "tt2", "tt43"},
    {"02", u"일반진단서", "tt2", "tt43"},
    {"03", u"상해진단서", "tt2", "tt43"},
    {"04", u"사망진단서", "tt2", "tt43"},
    {"05", u"출생증명서", "tt2", "tt43"},
    {"06", u"건강진단서", "tt2", "tt43"},
    {"07", u"사산증명서", "tt2", "tt43"},
    {"08", u"병사용진단서", "tt2", "tt43"},
    {"09", u"장애진단서(청각, 음성, 언어, 평형기능장애)", "tt2", "tt43"},
    {"10", u"수술기록부", "tt1", "tt41"},
    {"11", u"후유장애진단서", "tt1", "tt41"},
    {"12", u"입퇴원확인서", "tt1", "tt41"},
    {"13", u"신경정신과 차트화면", "tt1", "tt43"},
    {"14", u"진료확인서", "tt1", "tt41"},
    {"17", u"진료의뢰서(의료보호)", "tt1", "tt43"},
    {"18", u"예방접종확인서", "tt1", "tt41"},
    {"19", u"심신장애자진단서(시각장애)", "tt1", "tt44"},
    {"98", u"영문진단서", "tt1", "tt3"},
    {"99", u"영문진단서II", "tt1", "tt2"},
};

// The neuropsychiatry chart page is keyed by the chart number, which can be long; every other certificate's key
// is its number and kind (ten characters), or that with "^" and its row for one of several rows.
constexpr const char* kByChartKind = "13";
// The limit is exclusive, so a ten-character key passes by length alone.
constexpr int kShortKey = 11;
// A key ending in "^0" matches; one ending in "^1" or "^10" does not, which keeps the further rows
// of a certificate out.
const QString kFirstRow = QStringLiteral("%^0");

QString field(const char* name) { return db::quoteName(QString::fromLatin1(name)); }

// The name and date fields of every kind, once each.
QStringList kindFields() {
    QStringList fields;
    // Without the duplicate check, shared fields such as tt2 would be selected several times.
    for (const IssuedKind& k : kKinds)
        for (const char* f : {k.nameField, k.dateField})
            if (!fields.contains(QString::fromLatin1(f))) fields << QString::fromLatin1(f);
    return fields;
}

// "Sw IN (?, ...)" over the kinds, their codes appended to params.
QString kindsIn(const std::vector<const IssuedKind*>& kinds, QVariantList& params) {
    QStringList marks;
    for (const IssuedKind* k : kinds) {
        marks << QStringLiteral("?");
        params << QString::fromLatin1(k->sw);
    }
    return QStringLiteral("Sw IN (%1)").arg(marks.join(QStringLiteral(", ")));
}

// Every listed kind; with the period, each group of kinds that share a date field, with that field in the period.
QString kindCondition(const IssuedSearch& s, QVariantList& params) {
    std::vector<std::pair<QString, std::vector<const IssuedKind*>>> groups;  // date field (none without a period), kinds
    for (const IssuedKind& k : kKinds) {
        const QString dateField = s.byPeriod ? QString::fromLatin1(k.dateField) : QString();
        auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& group) { return group.first == dateField; });
        // Inserting may move the vector's storage, so g takes the iterator that insert returns.
        if (g == groups.end()) g = groups.insert(groups.end(), {dateField, {}});
        g->second.push_back(&k);
    }
    QStringList parts;
    for (const auto& [dateField, kinds] : groups) {
        QString part = kindsIn(kinds, params);
        if (!dateField.isEmpty()) {
            part = QStringLiteral("(%1 AND %2 BETWEEN ? AND ?)").arg(part, db::quoteName(dateField));
            // The dates follow the group's codes, as their question marks do in the text.
            params << s.from << s.to;
        }
        parts << part;
    }
    // The outer brackets keep the OR together, since the caller joins further conditions with AND.
    return QStringLiteral("(%1)").arg(parts.join(QStringLiteral(" OR ")));
}

}  // namespace

std::span<const IssuedKind> issuedKinds() { return kKinds; }

const IssuedKind* issuedKind(const QString& sw) {
    for (const IssuedKind& k : kKinds)
        if (sw == QLatin1String(k.sw)) return &k;
    return nullptr;
}

db::DbError searchIssued(const IssuedSearch& s, std::vector<IssuedRow>& rows) {
    rows.clear();
    static const QStringList fields = kindFields();
    QStringList selected{QStringLiteral("tt10"), QStringLiteral("Sw"), QStringLiteral("Yy"), field("No")};
    for (const QString& f : fields) selected << db::quoteName(f);
    // These three fill the question marks of the fixed condition; the kinds, the dates and the
    // chart number follow in that order.
    QVariantList params{QString::fromLatin1(kByChartKind), kShortKey, kFirstRow};
    QString sql = QStringLiteral("SELECT %1 FROM Diagnose WHERE (Sw = ? OR length(%2) < ? OR %2 LIKE ?) AND ")
                      .arg(selected.join(QStringLiteral(", ")), field("Key"));
    sql += kindCondition(s, params);
    if (!s.chart.isEmpty()) {
        sql += QStringLiteral(" AND tt10 = ?");
        params << s.chart;
    } else {
        sql += QStringLiteral(" ORDER BY tt10");
    }
    db::DbError e;
    db::Database database = db::Database::open(Diagnose_Db_Path, db::OpenMode::ReadOnly, e);
    if (e) return e;
    db::Query q = database.query(sql, params);
    while (q.next()) {
        const QString sw = text::trimBlanks(q.text(1));
        // Blanks around the code are trimmed first, because issuedKind compares exactly.
        const IssuedKind* kind = issuedKind(sw);
        if (!kind) continue;  // the condition lists known kinds only
        rows.push_back({text::trimBlanks(q.text(0)), text::trimBlanks(q.text(QString::fromLatin1(kind->nameField))),
                        text::trimBlanks(q.text(QString::fromLatin1(kind->dateField))), sw, QString::fromUtf16(kind->text),
                        text::trimBlanks(q.text(2)) + text::trimBlanks(q.text(3))});
    }
    // The loop ends alike on the last record and on a failure, so the error is checked here and a
    // partial list is discarded.
    if (q.error()) rows.clear();
    return q.error();
}

db::DbError issuedOn(const QString& day, std::vector<IssuedRow>& rows) {
    // The day serves as both ends of the period, which BETWEEN includes.
    return searchIssued({QString(), true, day, day}, rows);
}

}  // namespace qel
