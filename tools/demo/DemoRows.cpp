// The demo clinic's rows.
#include <QHash>
#include <QSet>

#include <set>

#include <QDir>

#include "DemoFolder.h"
#include "core/ini/IniFiles.h"
#include "core/layout/DiagLayout.h"
#include "core/setup/SetupValues.h"
#include "core/text/QelFun.h"
#include "core/upgrade/DbCheck.h"
#include "core/upgrade/PerControlTables.h"
#include "core/upgrade/SupportingIndexes.h"
#include "data/DiaryStore.h"
#include "platform/db/Database.h"
#include "platform/paths/DataFolder.h"
#include "platform/report/ReportFile.h"
#include "platform/widgets/Messages.h"

namespace qel::demo {

namespace {

const QString kYmd = QStringLiteral("yyyyMMdd");

using Settings = std::map<int, QString>;

// The patient columns that the visit list repeats; fillVisits takes them from columns 0, 2, 3, 8
// and 9 of patients.tsv.
struct Patient {
    QString code, nm, id, gb1, jh5;
};

// The two names of a disease: the charts put nme in the diagnosis fields, and the present-illness
// note uses nmk.
struct Disease {
    QString nmk, nme;
};

// One row of visits.tsv with its date worked out. price is what the patient pays, not the whole
// fee, and a value over 15000 also marks the visit as a first one in the slip and the list.
struct Visit {
    QString code;
    QDate date;
    int price = 0;
    bool hidden = false;
    QStringList diagnoses;
    int status = 9;  // Sw1: finished
    QString time = QStringLiteral("10:30");
    QString sw = QStringLiteral("01");  // the chart's record: "01" outpatient, "02" inpatient
};

// The patient classes of inpatient care: their visits are charted as inpatient records.
bool inpatientClass(const QString& gb1) {
    // Text that is not a number gives 0, which is not in the set, so a patient with an empty class
    // counts as an outpatient.
    static const QSet<int> inpatient{6, 7, 8, 9, 10, 11, 13, 15, 17};
    return inpatient.contains(gb1.toInt());
}

// The chart keeps a disease's name in 50 bytes.
QString chartName(const QString& name) { return Fun_Obj.StringOverCheck(name, 50); }

// The day is cut to the length of the month and, in the current month, to today, so that a visit
// does not lie ahead of today. With today 2024-03-15, one month ago and day 31 give 2024-02-29,
// while month 0 and day 20 give 2024-03-15. A day below 1 becomes 1.
QDate visitDate(const QDate& today, int monthsAgo, int day) {
    const QDate month = QDate(today.year(), today.month(), 1).addMonths(-monthsAgo);
    int d = std::min(day, month.daysInMonth());
    if (monthsAgo == 0) d = std::min(d, today.day());
    return QDate(month.year(), month.month(), std::max(1, d));
}

// Silences the upgrade's announcements while the folder is made.
class Quiet : public ui::MessagePresenter {
public:
    // The former presenter is put back by the destructor, so it must outlive this object, and
    // nested ones have to end in the reverse order of their making.
    Quiet() : previous_(ui::messagePresenter()) { ui::setMessagePresenter(this); }
    ~Quiet() override { ui::setMessagePresenter(previous_); }
    ui::MsgAnswer present(const ui::Message& m) override {
        // The text is kept instead of shown, because createDemoFolder judges the upgrade by the
        // texts collected here; the Ok answer lets the caller go on without a user.
        shown.append(m.text);
        return ui::MsgAnswer::Ok;
    }
    QStringList shown;

private:
    ui::MessagePresenter* previous_;
};

// Fills six databases one after the other, using the same rows list again after clearing it.
// Values are matched to fields by position alone, so a field list and the row built for it have to
// change together. The first failed insert ends the function, and the tables filled before it keep
// their rows.
db::DbError fillMasterData(const Settings& v) {
    db::DbError e;
    std::vector<QVariantList> rows;
    for (const QStringList& r : demoRows(QStringLiteral("patients.tsv")))
        rows.push_back({r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8].toInt(), r[9], r[10], r[11], r[12], r[13]});
    if ((e = insertRows(v.at(26), QStringLiteral("Person"),
                        {QStringLiteral("Code"), QStringLiteral("Ymd"), QStringLiteral("Nm"), QStringLiteral("Id"),
                         QStringLiteral("Tel"), QStringLiteral("Post"), QStringLiteral("Addr1"), QStringLiteral("Addr2"),
                         QStringLiteral("Gb1"), QStringLiteral("Jh5"), QStringLiteral("JhNm5"), QStringLiteral("JhId5"),
                         QStringLiteral("Pnm5"), QStringLiteral("PId")},
                        rows)))
        return e;
    // the diseases, and the blocks of the classification (codes 1 to 303, their code range as the own code,
    // department 99)
    rows.clear();
    // The fourth column is optional: value(3) is empty for a short row, where r[3] would be out of
    // range. A blank cell is stored as null, not as an empty text.
    for (const QStringList& r : demoRows(QStringLiteral("diseases.tsv")))
        rows.push_back({r[0], r[1], r[2], 0, r.value(3).trimmed().isEmpty() ? QVariant() : QVariant(r[3].trimmed())});
    // The blocks are added to the same list and go in with the diseases. The file's second column
    // moves to the end of the row to meet MyCode, and the 99 in Kwa sets them apart from the
    // diseases, which get 0.
    for (const QStringList& r : demoRows(QStringLiteral("disease_blocks.tsv"))) rows.push_back({r[0], r[2], r[3], 99, r[1]});
    if ((e = insertRows(v.at(22), QStringLiteral("Dis"),
                        {QStringLiteral("Code"), QStringLiteral("Nmk"), QStringLiteral("Nme"), QStringLiteral("Kwa"),
                         QStringLiteral("MyCode")},
                        rows)))
        return e;
    rows.clear();
    for (const QStringList& r : demoRows(QStringLiteral("insurers.tsv"))) rows.push_back({r[0], r[1].toInt(), r[2]});
    if ((e = insertRows(v.at(21), QStringLiteral("Johap"),
                        {QStringLiteral("Code"), QStringLiteral("Gb"), QStringLiteral("Nm")}, rows)))
        return e;
    rows.clear();
    // The third column may be missing or blank, and tt2 is null in both cases.
    for (const QStringList& r : demoRows(QStringLiteral("postcodes.tsv")))
        rows.push_back({r[0], r[1], r.value(2).trimmed().isEmpty() ? QVariant() : QVariant(r[2].trimmed())});
    if ((e = insertRows(v.at(20), QStringLiteral("Post"), {QStringLiteral("Code"), QStringLiteral("Nm"), QStringLiteral("tt2")}, rows)))
        return e;
    rows.clear();
    // The key joins group and code with ^, so the same code may stand in two groups without the
    // keys colliding. The file has the group first, while the field list has the code first, hence
    // the swapped order.
    for (const QStringList& r : demoRows(QStringLiteral("phrases.tsv")))
        rows.push_back({r[0] + u'^' + r[1], r[1], r[0], r[2]});
    if ((e = insertRows(v.at(49), QStringLiteral("sel"),
                        {QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("Gp"), QStringLiteral("Nm")}, rows)))
        return e;
    // the fees, each with its current generation (5) and some with the one before (4)
    rows.clear();
    // These names follow the column order of fees.tsv, since the loop below pairs the name at
    // position i with the cell at position i.
    const QStringList feeFields{QStringLiteral("Code"), QStringLiteral("Unit"), QStringLiteral("Br1"), QStringLiteral("Br3"),
                                QStringLiteral("Br4"), QStringLiteral("Jk5"), QStringLiteral("Nmk5"), QStringLiteral("Nme5"),
                                QStringLiteral("YCode5"), QStringLiteral("price15"), QStringLiteral("price25"), QStringLiteral("price35"),
                                QStringLiteral("Jk4"), QStringLiteral("Nmk4"), QStringLiteral("price14"), QStringLiteral("tn1"),
                                QStringLiteral("tt4")};
    // The three names added here have no column in the file. They must come last, because their
    // zeros are appended after the cells of the row.
    QStringList feeColumns = feeFields;
    feeColumns << QStringLiteral("Br2") << QStringLiteral("Br5") << QStringLiteral("tn2");
    for (const QStringList& r : demoRows(QStringLiteral("fees.tsv"))) {
        QVariantList row;
        for (int i = 0; i < feeFields.size(); ++i) {
            const QString cell = r.value(i).trimmed();
            // The field's name decides the type of its value: Br, price and tn1 fields become
            // numbers, and the others stay text, so a code such as 0012 would keep its leading
            // zeros. A blank cell is null in either case.
            const bool number = feeFields[i].startsWith(u"Br") || feeFields[i].startsWith(u"price") || feeFields[i] == u"tn1";
            row << (cell.isEmpty() ? QVariant() : number ? QVariant(cell.toDouble()) : QVariant(cell));
        }
        rows.push_back(row << 0 << 0 << 0);  // the classes and tick the demo leaves at their first entry
    }
    if ((e = insertRows(v.at(23), QStringLiteral("Medi"), feeColumns, rows))) return e;
    return {};
}

db::DbError fillHolidays(const Settings& v, const QDate& today) {
    // Holidays that fall on the same solar date each year, as month and day. The year of today is
    // put in front, so 0301 becomes the key 20240301 when the folder is made in 2024; other years
    // get no rows.
    const struct {
        const char* md;
        const char16_t* name;
    } fixed[] = {{"0101", u"신정"},   {"0301", u"삼일절"}, {"0505", u"어린이날"}, {"0606", u"현충일"},
                 {"0815", u"광복절"}, {"1003", u"개천절"}, {"1009", u"한글날"},   {"1225", u"성탄절"}};
    std::vector<QVariantList> rows;
    for (const auto& h : fixed)
        rows.push_back({QString::number(today.year()) + QString::fromLatin1(h.md), QString::fromUtf16(h.name)});
    return insertRows(v.at(24), QStringLiteral("Holiday"), {QStringLiteral("key"), QStringLiteral("mem")}, rows);
}

// The diary's users, registered as the program registers them (their passwords' digests, never the passwords), and
// their lines around today.
db::DbError fillDiary(const Settings& v, const QDate& today) {
    // saveDiaryUser is given no path, so the global one points at this clinic's database while the
    // users are saved. It is put back before the error is looked at, so that a failure does not
    // leave it changed.
    const QString previous = Holiday_Db_Path;
    Holiday_Db_Path = v.at(24);
    db::DbError e;
    QHash<QString, QString> names;
    for (const QStringList& r : demoRows(QStringLiteral("diary_users.tsv"))) {
        names.insert(r[0], r[1]);
        if (pickers::saveDiaryUser(r[0], r[1], r[2], &e)) break;
    }
    Holiday_Db_Path = previous;
    if (e) return e;
    std::vector<QVariantList> rows;
    for (const QStringList& r : demoRows(QStringLiteral("diary_lines.tsv"))) {
        // The file holds day offsets, not dates: with today 2024-03-15, an offset of -1 gives
        // 20240314. The demo diary therefore has entries near the current day whenever the folder
        // is made.
        const QString ymd = today.addDays(r[1].toInt()).toString(kYmd);
        const QString key = pickers::diaryLineKey(ymd, r[0], r[2].toInt());
        // No is taken from the last two characters of the key, so the field and the key cannot
        // disagree. A user code that is not in names leaves Nm empty.
        rows.push_back({key, r[0], ymd, names.value(r[0]), key.right(2), r[3]});
    }
    return insertRows(v.at(24), QStringLiteral("schedule"),
                      {QStringLiteral("key"), QStringLiteral("Code"), QStringLiteral("YMD"), QStringLiteral("Nm"), QStringLiteral("No"),
                       QStringLiteral("mem")},
                      rows);
}

// The disease and fee collections: group heads ("*") and their members.
db::DbError fillCollections(const Settings& v) {
    // The first column of the file, dis or medi, chooses the table; both tables take the same
    // fields. Indexing the map creates an empty list when the file has no rows of a kind, so the
    // insert then gets no rows, and rows under another name are not inserted.
    std::map<QString, std::vector<QVariantList>> rows;
    for (const QStringList& r : demoRows(QStringLiteral("collections.tsv")))
        rows[r[0]].push_back({r[1] + u'^' + r[2], r[2], r[1], r[3], r[4].toInt(), 0, 0});
    const QStringList fields{QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("Gp"), QStringLiteral("Nm"),
                             QStringLiteral("Kwa"), QStringLiteral("tn1"), QStringLiteral("tn2")};
    if (db::DbError e = insertRows(v.at(25), QStringLiteral("Dis"), fields, rows[QStringLiteral("dis")])) return e;
    return insertRows(v.at(25), QStringLiteral("Medi"), fields, rows[QStringLiteral("medi")]);
}

// The chart's rows of one visit: the day's diagnoses (disday), the slip and the present-illness note.
db::DbError fillVisitChart(const Settings& s, const Visit& v, const QHash<QString, Disease>& diseases) {
    // The path is the setting with the year and month added, so a visit of 2024-03-15 goes to the
    // database ending in 2403. fillVisits has to create that database before it calls this
    // function.
    const QString chart = s.at(30) + v.date.toString(QStringLiteral("yyMM"));
    const QString ymd = v.date.toString(kYmd);
    QStringList fields{QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("Sw"), QStringLiteral("YMD")};
    // The key holds the record kind between patient and day, for example 0001^01^20240315, which
    // keeps an outpatient and an inpatient record of the same day apart.
    QVariantList values{v.code + u'^' + v.sw + u'^' + ymd, v.code, v.sw, ymd};
    // At most twelve diagnoses are written, and later ones are dropped. Field names and values
    // grow together, so unused slots are not named in the insert at all; a visit without diagnoses
    // still gets its row with the four leading fields.
    for (int i = 0; i < v.diagnoses.size() && i < 12; ++i) {
        fields << QStringLiteral("Code%1").arg(i + 1) << QStringLiteral("Nm%1").arg(i + 1) << QStringLiteral("Day%1").arg(i + 1);
        values << v.diagnoses[i] << chartName(diseases.value(v.diagnoses[i]).nme) << ymd;
    }
    if (db::DbError e = insertRows(chart, QStringLiteral("disday"), fields, {values})) return e;
    const QString slipKey = v.code + u'^' + ymd + QStringLiteral("^01");
    // The price tells a first visit from a repeat one: 16000 gives AA154 and 15000 gives AA254.
    // fillVisits uses the same limit for tn1 of the list, so the two have to change together or
    // slip and list will disagree.
    const bool first = v.price > 15000;
    // The second item is the same medicine at each visit. tn2 carries the hidden flag, which
    // fillVisits also writes to tn4 of the list.
    if (db::DbError e = insertRows(
            chart, QStringLiteral("Slip"),
            {QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("YMD"), QStringLiteral("No"), QStringLiteral("Code1"),
             QStringLiteral("Nm1"), QStringLiteral("Dos1"), QStringLiteral("Day1"), QStringLiteral("Code2"), QStringLiteral("Nm2"),
             QStringLiteral("Dos2"), QStringLiteral("Day2"), QStringLiteral("tn1"), QStringLiteral("tn2")},
            {{slipKey, v.code, ymd, QStringLiteral("01"), first ? QStringLiteral("AA154") : QStringLiteral("AA254"),
              first ? QStringLiteral("초진진찰료") : QStringLiteral("재진진찰료"), 1.0, 1.0, QStringLiteral("TY500"),
              QStringLiteral("아세트아미노펜정500mg"), 3.0, 3.0, 2, v.hidden ? 1 : 0}}))
        return e;
    // first() must not be called on an empty list, so a visit without diagnoses gets an empty
    // complaint after the heading.
    const QString complaint = v.diagnoses.isEmpty() ? QString() : diseases.value(v.diagnoses.first()).nmk;
    // The note shares the slip's key, which ties the two rows of a visit together.
    return insertRows(chart, QStringLiteral("Present"),
                      {QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("YMD"), QStringLiteral("Pre1"),
                       QStringLiteral("Pre2")},
                      {{slipKey, v.code, ymd, QStringLiteral("주소: ") + complaint, QStringLiteral("^처방: 대증치료, 경과 관찰")}});
}

// The month's chart record of each patient: the diagnoses of that month's visits.
db::DbError fillMonthCharts(const Settings& s, const std::vector<Visit>& visits, const QHash<QString, Disease>& diseases) {
    // The pointers refer to elements of visits, which must not be resized or sorted while this map
    // is in use. The map's key puts the month first, so the records are written month by month.
    std::map<std::pair<QString, QString>, std::vector<const Visit*>> byMonth;  // (YYMM, chart) -> visits
    for (const Visit& v : visits) byMonth[{v.date.toString(QStringLiteral("yyMM")), v.code}].push_back(&v);
    for (const auto& [key, list] : byMonth) {
        QStringList fields{QStringLiteral("Key"), QStringLiteral("Code"), QStringLiteral("Sw")};
        // Sw was derived from the patient's class, so it is the same for each visit of the list
        // and the first one can supply it.
        const QString sw = list.front()->sw;
        QVariantList values{key.second + u'^' + sw, key.second, sw};
        QSet<QString> seen;
        int n = 0;
        for (const Visit* visit : list)
            for (const QString& code : visit->diagnoses) {
                // A diagnosis is taken once, with the day of the first visit that has it; this
                // relies on fillVisits having sorted the visits by date. Visits with A, B and then
                // B, C fill slots 1 to 3 with A, B and C, and B keeps the earlier day. Once twelve
                // slots are full the rest is passed over.
                if (seen.contains(code) || n == 12) continue;
                seen.insert(code);
                ++n;
                fields << QStringLiteral("Code%1").arg(n) << QStringLiteral("Nm%1").arg(n) << QStringLiteral("Day%1").arg(n);
                values << code << chartName(diseases.value(code).nme) << visit->date.toString(kYmd);
            }
        if (db::DbError e = insertRows(s.at(30) + key.first, QStringLiteral("Dis"), fields, {values})) return e;
    }
    return {};
}

// Turns visits.tsv into Visit values, creates the yearly and monthly databases they need, and then
// writes each visit to the list of its year and the chart of its month. The monthly records come
// last, because each one gathers the visits of a patient over a whole month.
db::DbError fillVisits(const Settings& s, const QDate& today) {
    QHash<QString, Patient> patients;
    for (const QStringList& r : demoRows(QStringLiteral("patients.tsv"))) patients.insert(r[0], {r[0], r[2], r[3], r[8], r[9]});
    QHash<QString, Disease> diseases;
    for (const QStringList& r : demoRows(QStringLiteral("diseases.tsv"))) diseases.insert(r[0], {r[1], r[2]});

    std::vector<Visit> visits;
    for (const QStringList& r : demoRows(QStringLiteral("visits.tsv"))) {
        // The word today in the third column gives the current date, and the months-ago column is
        // then ignored. Empty parts of the diagnosis list are dropped, so an empty column means no
        // diagnoses, not one with an empty code.
        Visit v{r[0], r[2] == u"today" ? today : visitDate(today, r[1].toInt(), r[2].toInt()), r[3].toInt(), r[4] == u"1",
                r.value(5).split(u',', Qt::SkipEmptyParts)};
        // Indexing adds an empty patient for a code that patients.tsv does not have, which makes
        // the visit an outpatient one and leaves an entry for the second loop to find.
        v.sw = inpatientClass(patients[r[0]].gb1) ? QStringLiteral("02") : QStringLiteral("01");
        // The last two columns are optional; without them the status stays 9 and the time 10:30.
        if (!r.value(6).isEmpty()) v.status = r[6].toInt();
        if (!r.value(7).isEmpty()) v.time = r[7];
        visits.push_back(v);
    }
    // fillMonthCharts depends on this order to give a diagnosis its earliest day. Visits of the
    // same day have no fixed order among themselves.
    std::sort(visits.begin(), visits.end(), [](const Visit& a, const Visit& b) { return a.date < b.date; });

    // The current and previous year and month are made even when no visit falls in them, and the
    // sets ensure that a database is created only once. With today 2024-01-10 they start as 2023
    // and 2024, and as December 2023 and January 2024.
    std::set<int> years{today.year() - 1, today.year()};
    std::set<QDate> months{QDate(today.year(), today.month(), 1), QDate(today.year(), today.month(), 1).addMonths(-1)};
    for (const Visit& v : visits) {
        years.insert(v.date.year());
        // The first day stands for the whole month, so two visits in one month make a single
        // entry.
        months.insert(QDate(v.date.year(), v.date.month(), 1));
    }
    // All of these databases are made before the first row is written, because the inserts below
    // open them by path and do not create them.
    for (int y : years)
        if (db::DbError e = createDatabaseOf(28, QDate(y, 1, 1))) return e;
    for (const QDate& m : months)
        if (db::DbError e = createDatabaseOf(30, m)) return e;

    const QStringList listFields{QStringLiteral("Key"),      QStringLiteral("Code"),   QStringLiteral("Ymd"),    QStringLiteral("Id"),
                                 QStringLiteral("Nm"),       QStringLiteral("Gb1"),    QStringLiteral("Gb2"),    QStringLiteral("Gb3"),
                                 QStringLiteral("Gb4"),      QStringLiteral("Gb5"),    QStringLiteral("Tme"),    QStringLiteral("Sw1"),
                                 QStringLiteral("TPrice"),   QStringLiteral("TotPrice"), QStringLiteral("BPrice"), QStringLiteral("CPrice"),
                                 QStringLiteral("SPrice"),   QStringLiteral("AsCode"), QStringLiteral("tn1"),    QStringLiteral("tn3"),
                                 QStringLiteral("tn4")};
    QHash<QString, int> ofDay;  // the visits of a patient on a day, numbered in the key
    for (const Visit& v : visits) {
        const Patient& p = patients[v.code];
        const QString ymd = v.date.toString(kYmd);
        // A new entry starts at 0, so the first visit gets 1. Two visits of patient 0001 on
        // 2024-03-15 have keys ending in ^01 and ^02, and the same number is stored in tn3.
        const int n = ++ofDay[ymd + u'^' + v.code];
        // a general patient (class 0) pays the whole fee; the others their own share, the rest is claimed
        const int total = p.gb1.toInt() == 0 ? v.price : v.price * 3;
        // With a price of 5000, class 0 gets a TotPrice of 5000 and a CPrice of 0, while another
        // class gets 15000 and 10000. TPrice, BPrice and SPrice hold the patient's 5000 in both
        // cases.
        if (db::DbError e = insertRows(
                s.at(28) + QString::number(v.date.year()), QStringLiteral("List"), listFields,
                {{ymd + u'^' + v.code + QStringLiteral("^%1").arg(n, 2, 10, QChar(u'0')), v.code, ymd, p.id, p.nm, p.gb1.toInt(), 1, 0, 1, 1,
                  v.time, v.status, v.price, total, v.price, total - v.price, v.price, p.jh5, v.price > 15000 ? 1 : 2, n,
                  v.hidden ? 1 : 0}}))
            return e;
        if (db::DbError e = fillVisitChart(s, v, diseases)) return e;
    }
    return fillMonthCharts(s, visits, diseases);
}

db::DbError fillReservations(const Settings& s, const QDate& today) {
    QHash<QString, QString> names;
    for (const QStringList& r : demoRows(QStringLiteral("patients.tsv"))) names.insert(r[0], r[2]);
    std::vector<QVariantList> rows;
    for (const QStringList& r : demoRows(QStringLiteral("reservations.tsv"))) {
        // Reservations are stored as day offsets too, so they move with the day on which the
        // folder is made.
        const QString ymd = today.addDays(r[1].toInt()).toString(kYmd);
        // The key is the date followed directly by the patient code, without the ^ used elsewhere,
        // which gives a patient one key per day. A blank cell in the numeric columns becomes 0.
        rows.push_back({ymd + r[0], r[0], ymd, names.value(r[0]), QStringLiteral("01"), r[2], r[3], r[4].toInt(), r[5].toInt(),
                        r[6].toInt(), r[7].toInt()});
    }
    return insertRows(s.at(27), QStringLiteral("reserve"),
                      {QStringLiteral("key"), QStringLiteral("Code"), QStringLiteral("YMD"), QStringLiteral("Nm"), QStringLiteral("No"),
                       QStringLiteral("tme"), QStringLiteral("mem"), QStringLiteral("gb1"), QStringLiteral("gb2"), QStringLiteral("gb3"),
                       QStringLiteral("tn1")},
                      rows);
}

}  // namespace

// Stops at the first step that fails. The copies keep files that are already there, so running it
// again does not replace existing layouts or reports.
QString createWorkstationFiles(const DemoOptions& options) {
    if (!QDir().mkpath(paths::mapPath(kIniFolder).path)) return QStringLiteral("cannot make the INI folder");
    if (db::DbError e = createWinIni(options.printers)) return e.description;
    if (const QString e = copyProgramFiles(QStringLiteral(":/qel/ss_tab"), kLayoutFolder); !e.isEmpty()) return e;
    return copyProgramFiles(QStringLiteral(":/qel/rpt"), report::kReportFolder);
}

QString createWorkstationFolder(const DemoOptions& options) {
    const std::map<int, QString> values = demoSetupValues(options.today);
    // the clinic's shared databases are on the server already: each the settings name, or the workstation has none
    for (const DatabaseSpec& s : databaseSpecs()) {
        // Code 0 is the workstation's own settings database, which is made further down. Yearly
        // and monthly databases are passed over, since their paths also need a date.
        if (s.setupCode <= 0 || s.period != Period::Fixed) continue;
        db::DbError e;
        // The database is opened only to learn whether it is there, read-only and closed again at
        // once. A missing one gets its own message, because it means that the clinic has to be
        // made first.
        db::Database::open(values.at(s.setupCode), db::OpenMode::ReadOnly, e);
        if (e.number == db::kFileNotFound)
            return QStringLiteral("the server holds no clinic's database %1 (%2): make the clinic there first").arg(values.at(s.setupCode), e.description);
        if (e) return e.description + QStringLiteral(" (") + QString::number(e.number) + u')';
    }
    // The settings database is created only after the shared ones have been opened, so a missing
    // clinic is reported before this function has written anything to the workstation's folder.
    if (db::DbError e = createSetupDatabase(values)) return e.description + QStringLiteral(" (") + QString::number(e.number) + u')';
    return createWorkstationFiles(options);
}

// The settings database and the fixed databases come first, because the fill functions insert into
// them; fillVisits makes the yearly and monthly ones itself, as only the visits tell which are
// needed. A failure returns at once and leaves in place what was made up to then.
QString createDemoFolder(const DemoOptions& options) {
    const std::map<int, QString> values = demoSetupValues(options.today);
    auto failed = [](const db::DbError& e) { return e.description + QStringLiteral(" (") + QString::number(e.number) + u')'; };
    if (db::DbError e = createSetupDatabase(values)) return failed(e);
    for (const DatabaseSpec& s : databaseSpecs())
        if (s.setupCode > 0 && s.period == Period::Fixed)
            if (db::DbError e = createDatabaseOf(s.setupCode)) return failed(e);
    if (db::DbError e = fillMasterData(values)) return failed(e);
    if (db::DbError e = fillHolidays(values, options.today)) return failed(e);
    if (db::DbError e = fillDiary(values, options.today)) return failed(e);
    if (db::DbError e = fillCollections(values)) return failed(e);
    if (db::DbError e = fillVisits(values, options.today)) return failed(e);
    if (db::DbError e = fillReservations(values, options.today)) return failed(e);
    if (db::DbError e = fillVaccinations(values)) return failed(e);
    if (const QString e = createWorkstationFiles(options); !e.isEmpty()) return e;

    // the certificate database's per-control tables, made by the program's own upgrade
    Quiet quiet;
    // The check and the index step are given no path, so the global one points at the database of
    // code 49 for both. It is put back before the result is tested, so the early return does not
    // leave it changed.
    const QString previous = Diagnose_Db_Path;
    Diagnose_Db_Path = values.at(49);
    Class_Qel_DB_Check check;
    check.Database_Checking();
    const db::DbError indexes = Ensure_Supporting_Indexes();
    Diagnose_Db_Path = previous;
    if (indexes) return failed(indexes);
    // one announcement for the version table and one for each per-control table, and no failure after them
    const auto announcements = static_cast<qsizetype>(1 + perControlTableDefs().size());
    // With three per-control tables, for example, four texts are expected. On any other number the
    // collected texts themselves, one to a line, are the result.
    if (quiet.shown.size() != announcements) return quiet.shown.join(u'\n');
    return {};
}

}  // namespace qel::demo
