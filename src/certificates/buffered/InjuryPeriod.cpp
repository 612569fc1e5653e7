#include "InjuryPeriod.h"

#include "platform/text/VbText.h"

namespace qel::cert::injury {

namespace {

const QString kWording[] = {QStringLiteral("수상일로부터"), QStringLiteral("진단일로부터")};
constexpr int kYearPositions = 4;

int numberAt(const QString& text, qsizetype at) { return static_cast<int>(text::leadingNumber(QStringView(text).mid(at, 2))); }

}  // namespace

QString periodPicture(Wording w) {
    return QStringLiteral("nnnn년 99월 99일") + QString(10, u' ') + kWording[w] + QStringLiteral(" 9999일");
}

QString withWording(const QString& text, Wording w) {
    QString out = text;
    return out.replace(kWording[1 - w], kWording[w]);
}

bool periodAccepted(const QString& text) { return numberAt(text, 6) <= 12 && numberAt(text, 10) <= 31; }

Wording storedWording(const QString& stored) {
    return stored.contains(QStringLiteral("수상일")) ? FromInjury : FromDiagnosis;
}

QString periodAsLoaded(const QString& stored) {
    const QString s = text::trimBlanks(stored);
    if (s.isEmpty()) return {};
    const qsizetype k = s.indexOf(u'년');
    if (k < 0) return QString(kYearPositions, u' ') + s;
    const QString year = s.left(std::min<qsizetype>(k, kYearPositions));
    return QString(kYearPositions - year.size(), u' ') + year + s.mid(k);
}

}  // namespace qel::cert::injury
