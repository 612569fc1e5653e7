// The military-service certificate's field map onto the certificate table, the period field's coding, and the
// map of the records written in the certificate's earlier layout.
//
// The period field `tt32`: "^^" and the period's digit (0 to 3; 4 for "기타", followed by "^" and its text), then
// "^" and the examination date: "^^1^2005-03-02", "^^4^2년^". A record whose `tt32` does not begin with "^^" is one
// of the earlier layout: the address in two fields, other lines for items 6 to 10, the period as two lines of text
// and the four lines of items 12 and 13 from `tt31`.
#include "FrmDiagnose80.h"
#include "KindMakers.h"

#include "platform/text/VbText.h"

namespace qel::cert {

namespace {

const Ref kOtherText = Ref::text(4);
const Ref kExamDate = Ref::date(2);
const Ref kExamLines[] = {Ref::text(5), Ref::text(6)};
const Ref kEarlierLines[] = {Ref::text(7), Ref::text(8)};  // the earlier layout's two period lines
constexpr int kItems = 1;     // items 6 to 10, twelve lines
constexpr int kOpinions = 2;  // items 12 and 13, five lines

QString trimmed(const QString& s) { return text::trimBlanks(s); }

// A period field read: the option chosen (-1 none), the other period's text and the examination date.
struct Period {
    int chosen = FrmDiagnose80::kOther;
    QString other, date;
};

Period periodOf(const QString& t) {
    Period p;
    const QChar code = t.size() > 2 ? t[2] : QChar();
    if (code >= u'0' && code <= u'3') {
        p.chosen = code.digitValue();
        p.date = t.mid(4, 10);
    } else if (code == u'4') {
        const QString rest = t.mid(4);
        const qsizetype at = rest.lastIndexOf(u'^');
        p.other = at < 0 ? rest : rest.left(at);
        p.date = at < 0 ? QString() : rest.mid(at + 1);
    } else if (code == u'^') {
        p.chosen = -1;
        p.date = t.mid(3);
    } else {
        p.other = t;  // no period code: the whole field is the other period
    }
    p.other = trimmed(p.other);
    p.date = trimmed(p.date);
    return p;
}

QString savePeriod(const SheetValues& v) {
    const int p = v.chosen(FrmDiagnose80::kPeriod);
    QString code = QStringLiteral("^^");
    if (p >= 0 && p <= FrmDiagnose80::kOther) code += QString::number(p);  // none chosen: no digit, read back as none
    if (p == FrmDiagnose80::kOther) code += u'^' + trimmed(v.text(kOtherText));
    return code + u'^' + trimmed(v.text(kExamDate));
}

void loadPeriod(const QString& stored, SheetValues& into) {
    const QString t = trimmed(stored);
    into.set(FrmDiagnose80::loadedPeriod(), t);
    const Period p = periodOf(t);
    into.choose(FrmDiagnose80::kPeriod, p.chosen);
    into.set(kOtherText, p.other);
    into.set(kExamDate, p.date);
}

// The last line of items 6 to 10 (`tt29`), which in a certificate of the earlier layout is the first of its two
// period lines. While such a certificate's period stays "기타" without a text of its own, a save keeps the two
// lines where they stood (`tt29`, `tt30`): they cannot go into the other period's ten characters.
const Ref kLastItemLine = Ref::cell(kItems, 12, 1);

QString saveLastItemLine(const SheetValues& v) { return trimmed(v.text(FrmDiagnose80::keepsEarlierPeriod(v) ? kEarlierLines[0] : kLastItemLine)); }
QString saveSecondEarlierLine(const SheetValues& v) {
    return FrmDiagnose80::keepsEarlierPeriod(v) ? trimmed(v.text(kEarlierLines[1])) : QString();
}

// A record saved so reads its period lines back beside the "기타" without text; every other record the last line.
void loadLastItemLine(const FieldRow& row, SheetValues& into) {
    const QString first = trimmed(row.text(QStringLiteral("tt29"))), second = trimmed(row.text(QStringLiteral("tt30")));
    const Period p = periodOf(trimmed(row.text(QStringLiteral("tt32"))));
    const bool earlier = p.chosen == FrmDiagnose80::kOther && p.other.isEmpty() && !(first.isEmpty() && second.isEmpty());
    into.set(kLastItemLine, earlier ? QString() : first);
    into.set(kEarlierLines[0], earlier ? first : QString());
    into.set(kEarlierLines[1], earlier ? second : QString());
}

// The earlier layout has no examination, no other period and fewer lines: what the sheet shows of them is emptied.
void loadEarlierPeriod(const QString& stored, SheetValues& into) {
    into.set(FrmDiagnose80::loadedPeriod(), trimmed(stored));
    into.choose(FrmDiagnose80::kPeriod, FrmDiagnose80::kOther);
    for (const Ref& r : {kOtherText, kExamDate, kExamLines[0], kExamLines[1], Ref::cell(kItems, 12, 1), Ref::cell(kOpinions, 5, 1)})
        into.set(r, QString());
}

// The earlier layout's address in two fields, each trimmed, joined without a blank.
void loadEarlierAddress(const FieldRow& row, SheetValues& into) {
    into.set(Ref::text(2), trimmed(row.text(QStringLiteral("tt16"))) + trimmed(row.text(QStringLiteral("tt17"))));
}

// The entries both layouts share: the patient, the dates and the diagnoses.
FieldMap common() {
    FieldMap m = {
        {"tt2", Ref::text(0), Conv::Text, u"성명"},
        {"tt6", Ref::text(3), Conv::Text, u"직업"},
        {"tt10", Ref::mask(0), Conv::Text, u"병록번호"},
        {"tt39", Ref::mask(2), Conv::Text, u"주민등록번호"},
        {"tt41", Ref::date(0), Conv::Text, u"발병(상해) 년월일"},
        {"tt42", Ref::date(1), Conv::Text, u"초진 년월일"},
        {"tt43", Ref::date(3), Conv::Text, u"발행 일자"},
        {"tt50", Ref::text(1), Conv::Text, u"성별"},
    };
    for (const FieldMapEntry& f : diseaseFields(0, 3)) m.push_back(f);
    return m;
}

const char* const kItemFields[] = {"tt18", "tt19", "tt20", "tt21", "tt22", "tt23", "tt24", "tt25", "tt26", "tt27", "tt28", "tt29"};
const char16_t* const kItemLabels[] = {u"6. 발병 장소",        u"7. 발병(상해)의 원인 1줄", u"7. 발병(상해)의 원인 2줄", u"8. 증상 및 소견 1줄",
                                       u"8. 증상 및 소견 2줄", u"8. 증상 및 소견 3줄",      u"8. 증상 및 소견 4줄",      u"9. 치료 경과 1줄",
                                       u"9. 치료 경과 2줄",    u"10. 일반 상태와 운동 능력 1줄", u"10. 일반 상태와 운동 능력 2줄",
                                       u"10. 일반 상태와 운동 능력 3줄"};
const char16_t* const kOpinionLabels[] = {u"12. 향후 치료에 대한 의견 1줄", u"12. 향후 치료에 대한 의견 2줄", u"13. 치료 후의 심신장애 1줄",
                                          u"13. 치료 후의 심신장애 2줄", u"13. 치료 후의 심신장애 3줄"};

}  // namespace

bool FrmDiagnose80::keepsEarlierPeriod(const SheetValues& v) {
    return v.chosen(kPeriod) == kOther && trimmed(v.text(kOtherText)).isEmpty() &&
           !(trimmed(v.text(kEarlierLines[0])).isEmpty() && trimmed(v.text(kEarlierLines[1])).isEmpty());
}

QString FrmDiagnose80::lastItemLineLabel() { return QString::fromUtf16(kItemLabels[11]); }

FieldMap FrmDiagnose80::fieldMap() {
    FieldMap m = common();
    m.push_back({"tt16", Ref::text(2), Conv::Text, u"주소"});
    for (int i = 0; i < 11; ++i) m.push_back({kItemFields[i], Ref::cell(kItems, i + 1, 1), Conv::Text, kItemLabels[i]});
    m.push_back({"tt29", kLastItemLine, Conv::Custom, kItemLabels[11], kLastItemLine, 0, 0, nullptr, nullptr, 0, 0,
                 {saveLastItemLine, nullptr, loadLastItemLine}});
    m.push_back({"tt30", kEarlierLines[1], Conv::Custom, u"계속 치료를 요하는 기간 2줄", kEarlierLines[1], 0, 0, nullptr, nullptr, 0, 0,
                 {saveSecondEarlierLine, nullptr, nullptr}});
    // the other period's text among the code, two separators and the examination date (15 bytes)
    m.push_back({"tt32", Ref::options(kPeriod), Conv::Custom, u"계속 치료를 요하는 기간 (기타)", kOtherText, 15, 0, u"^", nullptr, 0, 0,
                 {savePeriod, loadPeriod}});
    m.push_back({"tt33", kExamLines[0], Conv::Joined, u"검사항목", kExamLines[1], 0, 0, u"^"});
    static const char* const opinions[] = {"tt34", "tt35", "tt36", "tt37", "tt38"};
    for (int i = 0; i < 5; ++i) m.push_back({opinions[i], Ref::cell(kOpinions, i + 1, 1), Conv::Text, kOpinionLabels[i]});
    return m;
}

EarlierLayout FrmDiagnose80::earlierRecords() {
    EarlierLayout e;
    e.recognises = [](const FieldRow& row) { return earlierLayout(trimmed(row.text(QStringLiteral("tt32")))); };
    e.fields = common();
    e.fields.push_back({"tt16", Ref::text(2), Conv::Custom, u"주소", Ref::none(), 0, 0, nullptr, nullptr, 0, 0, {nullptr, nullptr, loadEarlierAddress}});
    // items 6 to 10: the place of onset first, then the two lines of the cause; the twelfth line is none
    static const int lineOf[] = {2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int i = 0; i < 11; ++i) e.fields.push_back({kItemFields[i], Ref::cell(kItems, lineOf[i], 1), Conv::Text, kItemLabels[lineOf[i] - 1]});
    e.fields.push_back({"tt29", kEarlierLines[0], Conv::Text, u"계속 치료를 요하는 기간 1줄"});
    e.fields.push_back({"tt30", kEarlierLines[1], Conv::Text, u"계속 치료를 요하는 기간 2줄"});
    static const char* const opinions[] = {"tt31", "tt32", "tt33", "tt34"};
    for (int i = 0; i < 4; ++i) e.fields.push_back({opinions[i], Ref::cell(kOpinions, i + 1, 1), Conv::Text, kOpinionLabels[i]});
    // tt32, the second of those lines, is also what the sheet keeps as the loaded period
    e.fields.push_back({"tt32", Ref::options(kPeriod), Conv::Custom, u"계속 치료를 요하는 기간", Ref::none(), 0, 0, nullptr, nullptr, 0, 0,
                        {nullptr, loadEarlierPeriod}});
    return e;
}

}  // namespace qel::cert
