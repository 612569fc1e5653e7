/*
 * Maps field types to declared SQL column types and back, and checks values against them before
 * they are stored. A declaration read by fieldFromDeclared gives the type and width that
 * conformValue then enforces, with numberOf reading numbers out of variants for the numeric types.
 * Types it does not recognise become Unknown and pass unchecked.
 */
#include "platform/db/TableSchema.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

#include "platform/text/Cp949.h"
#include "platform/text/VbText.h"

namespace qel::db {

// The pointer leads into the indexes vector, so it holds only while that vector is unchanged; null
// means no such index.
const IndexDef* TableInfo::index(const QString& indexName) const {
    for (const IndexDef& i : indexes)
        if (i.name.compare(indexName, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

QString declaredType(const FieldDef& f) {
    switch (f.type) {
        case FieldType::Text:
            return QStringLiteral("VARCHAR(%1)").arg(f.width);
        case FieldType::Int16:
            return QStringLiteral("SMALLINT");
        case FieldType::Int32:
            return QStringLiteral("INTEGER");
        case FieldType::Single:
            return QStringLiteral("REAL");
        case FieldType::Unknown:
            break;
    }
    // Unknown is declared as BLOB, which fieldFromDeclared reads back as Unknown.
    return QStringLiteral("BLOB");
}

FieldDef fieldFromDeclared(const QString& name, const QString& declared) {
    static const QRegularExpression textRe(QStringLiteral(R"(^\s*(VARCHAR|CHAR|TEXT)\s*(\(\s*(\d+)\s*\))?)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString d = declared.trimmed().toUpper();
    // Only the start of the declaration has to match. "varchar( 16 )" gives width 16; plain "TEXT"
    // captures no digits, so its width is 0, which conformValue takes as no limit.
    if (const auto m = textRe.match(d); m.hasMatch()) return {name, FieldType::Text, m.captured(3).toInt()};
    if (d.startsWith(u"SMALLINT")) return {name, FieldType::Int16, 2};
    // The form with a trailing space accepts declarations such as INTEGER PRIMARY KEY.
    if (d == u"INTEGER" || d == u"INT" || d.startsWith(u"INTEGER ")) return {name, FieldType::Int32, 4};
    if (d == u"REAL" || d == u"FLOAT") return {name, FieldType::Single, 4};
    return {name, FieldType::Unknown, 0};
}

QString quoteName(const QString& name) {
    QString q = name;
    // Doubling inner quotes keeps the name one identifier: a"b becomes "a""b".
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

namespace {

// A number value from a variant: numbers as they are, text when it holds a number as a whole.
bool numberOf(const QVariant& v, double& out) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::Bool:
            out = static_cast<double>(v.toLongLong());
            return true;
        case QMetaType::Double:
        case QMetaType::Float:
            out = v.toDouble();
            // Infinity and NaN are refused here, so they end as a type mismatch and not as an
            // overflow.
            return std::isfinite(out);
        default: {
            const QString s = v.toString();
            // Blank text is no number; it is not read as 0.
            if (s.trimmed().isEmpty() || !text::isNumeric(s)) return false;
            out = text::leadingNumber(s);
            return true;
        }
    }
}

}  // namespace

// Null passes for every type, as no rule about required fields is applied here. value changes only
// on success, so the error texts can still quote what was given.
DbError conformValue(const QString& table, const FieldDef& column, QVariant& value) {
    if (value.isNull() || column.type == FieldType::Unknown) return {};
    if (column.type == FieldType::Text) {
        const QString s = value.toString();
        if (column.width > 0) {
            // The width counts bytes, not characters: a Hangul syllable takes two in code page
            // 949, so two of them do not fit a width of 3.
            const int bytes = text::cp949Length(s);
            if (bytes > column.width) return DbError::fieldTooSmall(table, column.name, bytes, column.width);
        }
        value = s;
        return {};
    }
    double d = 0;
    if (!numberOf(value, d)) return DbError::typeMismatch(table, column.name, value.toString());
    if (column.type == FieldType::Single) {
        // Checked before the cast, because converting a double beyond the float range is undefined
        // in C++.
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            return DbError::numericOverflow(table, column.name, value.toString());
        // Going through float drops the digits a single cannot hold, so value equals what a
        // single-precision field keeps.
        value = static_cast<double>(static_cast<float>(d));
        return {};
    }
    // 2.5 becomes 2 and 3.5 becomes 4. The range is tested after rounding, so for Int16 32767.4 is
    // stored as 32767 while 32767.5 rounds to 32768 and overflows.
    const double r = std::nearbyint(d);  // half to even, as the engine rounds into an integer field
    const double lo = column.type == FieldType::Int16 ? -32768.0 : -2147483648.0;
    const double hi = column.type == FieldType::Int16 ? 32767.0 : 2147483647.0;
    if (r < lo || r > hi) return DbError::numericOverflow(table, column.name, value.toString());
    value = static_cast<qlonglong>(r);
    return {};
}

}  // namespace qel::db
