#include "core/person/ParentRoles.h"

#include "core/text/Age.h"

namespace qel {

namespace {

const QString kMan = QStringLiteral("남");
const QString kWoman = QStringLiteral("여");

int yearsAt(const QString& id, const QDate& at) {
    return wholeYears(parseDateText(birthOfNumber(id)), at);
}

ParentRoles birth(const Household& h, const QDate& issued) {
    ParentRoles r;
    // the parent a registration number names by its sex; none when it tells no sex
    const auto parentOf = [&r](const QString& id) -> std::optional<ParentEntry>* {
        const QString sex = sexOfNumber(id);
        return sex == kMan ? &r.father : sex == kWoman ? &r.mother : nullptr;
    };
    const int age = yearsAt(h.id, issued);
    if (age == 0)
        r.child = ParentRoles::Child{h.name, sexOfNumber(h.id)};
    else if (auto* parent = parentOf(h.id); age > 0 && parent)
        *parent = ParentEntry{h.name, h.id};
    // the household head as the other parent: never over the parent the patient is, nor the patient again
    if (h.headId == h.id || yearsAt(h.headId, issued) < 0) return r;
    if (auto* parent = parentOf(h.headId); parent && !*parent) *parent = ParentEntry{h.headName, h.headId};
    return r;
}

ParentRoles stillbirth(const Household& h) {
    // a date of birth and an age come only from a whole registration number
    const auto entry = [](const QString& name, const QString& id) {
        return ParentEntry{name, id.size() == 13 ? id : QString()};
    };
    ParentRoles r;
    if (sexOfNumber(h.id) == kMan) {  // a man's chart: he is the father, and it says nothing of the mother
        r.father = entry(h.name, h.id);
        r.mother = ParentEntry{};
        return r;
    }
    r.mother = entry(h.name, h.id);
    // the household head is the father, unless his number shows a woman or the patient; a number that shows no
    // sex gives his name alone
    const QString headSex = sexOfNumber(h.headId);
    const bool thePatient = !h.headId.isEmpty() && h.headId == h.id;
    if (headSex.isEmpty() && !thePatient) r.father = ParentEntry{h.headName, QString()};
    else r.father = !thePatient && headSex == kMan ? entry(h.headName, h.headId) : ParentEntry{};
    return r;
}

}  // namespace

ParentRoles pickParents(ParentRule rule, const Household& h, const QDate& issued) {
    return rule == ParentRule::Birth ? birth(h, issued) : stillbirth(h);
}

}  // namespace qel
