#include "core/schema/DbSpread.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QFile>
#include <QHash>
#include <QStringList>

#include "platform/text/VbText.h"
#include "platform/widgets/Messages.h"

namespace qel {

namespace {

constexpr int kColumns = 80;
constexpr int kMinRows = 254;

const char* const kRowTitles[] = {"Db_Name", "Field_Name", "Record_Count", "Index_Count", "Index_Name", "idx_Field_Nm"};

// The delivered definitions, compiled in.
QByteArray deliveredDefinitions() {
    QFile f(QStringLiteral(":/qel/schema/dbspread.txt"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("the schema sheet's definitions are missing from the program");
    return f.readAll();
}

// A block per table, see dbspread.txt.
void loadDefinitions(sheet::Sheet& s, const QByteArray& text) {
    s = sheet::Sheet(kColumns, kMinRows);
    for (int r = 1; r <= 6; ++r) s.setText(0, r, QString::fromLatin1(kRowTitles[r - 1]));
    const QStringList lines = QString::fromUtf8(text).split(u'\n');
    int col = 0;
    int row = 0;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList parts = line.split(u'\t');
        if (parts.first() == u"table") {
            col = parts.value(1).toInt();
            row = 0;
            continue;
        }
        if (col < 1) continue;
        ++row;
        // head rows carry their title before the value; field rows are the definition (a note may follow)
        const QString value = row <= 6 ? parts.value(1) : parts.first();
        s.setText(col, row, value);
    }
    for (int r = 7; r <= s.maxRows(); ++r) s.setText(0, r, QString::number(r) + u'.');
}

// Buffer rows by table column and lower-case field name; the definitions do not change while the program runs.
QHash<QString, int>& fieldRowCache() {
    static QHash<QString, int> cache;
    return cache;
}

}  // namespace

sheet::Sheet& DbSpread() {
    static sheet::Sheet sheet = [] {
        sheet::Sheet s;
        loadDefinitions(s, deliveredDefinitions());
        return s;
    }();
    return sheet;
}

void Reload_DbSpread() { Load_DbSpread(deliveredDefinitions()); }

void Load_DbSpread(const QByteArray& definitions) {
    loadDefinitions(DbSpread(), definitions);
    fieldRowCache().clear();
    Clear_All_Buffers();
}

FieldSpec parseFieldSpec(const QString& cell) {
    const QString t = cell.trimmed();
    FieldSpec spec;
    spec.type = t.left(3).toUpper();
    // a width that is no positive number is none: the scans report it ("Byte Err"), no write ever fits it
    spec.width = std::max(0, text::leadingInt(QStringView(t).mid(4, 3)));
    spec.name = t.mid(8).trimmed();
    return spec;
}

const FieldSpec* fieldSpecAt(int t, int r) {
    struct Parsed {
        QString cell;  // the definition as the sheet held it when parsed
        FieldSpec spec;
        bool empty = true;
    };
    static std::vector<std::unique_ptr<Parsed>> parsed;  // by column and row; each parsed spec stays where it is
    const sheet::Sheet& s = DbSpread();
    if (t < 0 || r < 0 || t > s.maxCols() || r > s.maxRows()) return nullptr;
    const size_t at = static_cast<size_t>(t) * static_cast<size_t>(s.maxRows() + 1) + static_cast<size_t>(r);
    if (at >= parsed.size()) parsed.resize(static_cast<size_t>(s.maxCols() + 1) * static_cast<size_t>(s.maxRows() + 1));
    std::unique_ptr<Parsed>& p = parsed[at];
    const QString cell = s.text(t, r);
    if (!p || p->cell != cell) {
        if (!p) p = std::make_unique<Parsed>();
        p->cell = cell;
        p->empty = cell.trimmed().isEmpty();
        p->spec = p->empty ? FieldSpec() : parseFieldSpec(cell);
    }
    return p->empty ? nullptr : &p->spec;
}

// A count beyond the sheet's rows names no more fields than the sheet holds.
int fieldCount(int t) {
    const sheet::Sheet& s = DbSpread();
    return std::clamp(text::leadingInt(s.text(t, schema_row::FieldCount)), 0, s.maxRows());
}

QString tableName(int t) { return DbSpread().text(t, schema_row::TableName).trimmed(); }

QString indexName(int t, int q) {
    const sheet::Sheet& s = DbSpread();
    const QString names = s.text(t, schema_row::IndexName).trimmed();
    if (text::leadingInt(s.text(t, schema_row::IndexCount)) == 1) return names;
    // a name counts only when a comma follows it; past the last counted name the last one is used
    QString chosen;
    int counted = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i] != u',') continue;
        chosen = names.mid(start, i - start);
        ++counted;
        if (counted == q) break;
        start = i + 1;
    }
    return chosen;
}

int fieldRow(int t, const QString& name) {
    const QString key = QString::number(t) + u':' + name.toLower();
    auto& cache = fieldRowCache();
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    int found = 0;
    forEachFieldSpec(t, [&](int r, const FieldSpec& spec) {
        if (!found && spec.name.compare(name, Qt::CaseInsensitive) == 0) found = r;
    });
    if (found) cache.insert(key, found);
    return found;
}

QString bufferText(int t, const QString& field) {
    const int r = fieldRow(t, field);
    return r ? DbSpread().text(t + 1, r) : QString();
}

void setBufferText(int t, const QString& field, const QString& value) {
    if (const int r = fieldRow(t, field)) DbSpread().setText(t + 1, r, value);
}

void reportFieldSpecErrors(const FieldSpec& spec) {
    if (spec.width == 0) ui::showMessage(QStringLiteral("Byte Err"));
    if (spec.name.isEmpty()) ui::showMessage(QStringLiteral("Field_Name Err"));
}

void Clear_Record_Buffer(int t) {
    sheet::Sheet& s = DbSpread();
    forEachFieldSpec(t, [&](int r, const FieldSpec& spec) {
        reportFieldSpecErrors(spec);
        if (spec.isText()) {
            s.setText(t + 1, r, QString(spec.width, u' '));
            s.setMaxEditLength(t + 1, r, spec.width);
        } else if (spec.isNumber()) {
            s.setText(t + 1, r, QStringLiteral("0"));
            s.setMaxEditLength(t + 1, r, 20);
        } else {
            ui::showMessage(QStringLiteral("Division Err"));
        }
    });
}

void Clear_All_Buffers() {
    for (int t = table_col::First; t <= table_col::Last; t += 2) Clear_Record_Buffer(t);
}

}  // namespace qel
