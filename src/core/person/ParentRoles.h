#pragma once
// Who the patient and the household head are on a birth or a stillbirth certificate: the father, the mother
// or the child, from their registration numbers (the seventh digit's sex and century) and their ages.
#include <QDate>
#include <QString>
#include <optional>

namespace qel {

// The patient register's record as the parents' certificates read it.
struct Household {
    QString id, name;          // the patient's registration number and name
    QString headId, headName;  // the household head's
};

// A parent the certificate names: the name, and the registration number the date of birth and the age come
// from (empty: none).
struct ParentEntry {
    QString name, id;
};

struct ParentRoles {
    // A parent to write; an empty entry empties the parent's boxes; none leaves them as they are.
    std::optional<ParentEntry> father, mother;
    // The patient as the child: the name and the sex ("남", "여", or empty when the number tells none).
    struct Child {
        QString name, sex;
    };
    std::optional<Child> child;
};

enum class ParentRule {
    // The birth certificate: a patient under a year at the issue date is the child, an older one the parent
    // of the
    // number's sex; the household head, when another person whose number gives a sex and a date of birth not
    // after
    // the issue date, is the parent of that sex unless the patient already is. Nothing else is touched.
    Birth,
    // The stillbirth certificate: a man is the father and the mother is emptied; anyone else is the mother,
    // and the father is the household head when he is a man other than the patient, by his name alone when his
    // number shows no sex, else emptied. A date of birth comes only from a whole (13-character) number.
    Stillbirth,
};

ParentRoles pickParents(ParentRule rule, const Household& h, const QDate& issued);

}  // namespace qel
