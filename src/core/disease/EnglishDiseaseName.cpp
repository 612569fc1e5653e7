/*
 * Builds the English diagnosis text from one dictionary lookup, tried on the own codes and then on
 * the standard codes. The side marker decides both what is sought and which form the text takes.
 * An empty result with no error means an empty or unknown code.
 */
#include "core/disease/EnglishDiseaseName.h"

#include "core/setup/SetupValues.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/VbText.h"

namespace qel {

namespace {

constexpr int kDiseaseDbCode = 22;

// The side a marker in the code names, tested in this order.
const struct {
    char16_t marker;
    const char* side;
} kSides[] = {{u'+', "(RightSide)"}, {u'-', "(LeftSide)"}, {u'*', "(BothSide)"}};

}  // namespace

QString Nme_check(const QString& code, db::DbError& error) {
    error = {};
    const QString trimmed = text::trimBlanks(code);
    const char* side = nullptr;
    for (const auto& s : kSides)
        if (code.contains(QChar(s.marker))) {
            side = s.side;
            break;
        }
    // The marker is found anywhere, but it is the last character that goes: " m501- " is sought as
    // "M501".
    const QString part = (side ? trimmed.left(trimmed.size() - 1) : trimmed).toUpper();
    if (part.isEmpty()) return {};

    db::Database database = openSetupPathDatabase(kDiseaseDbCode, db::OpenMode::ReadOnly, error);  // as the settings name it now
    if (error) return {};
    for (const QString& field : {QStringLiteral("MyCode"), QStringLiteral("Code")}) {
        db::Query q = database.rowsInStoredOrder(QStringLiteral("Dis"), field, part);
        if (q.next()) {
            const QString name = text::trimBlanks(q.text(QStringLiteral("Nme")));
            if (side) return code + u':' + QString::fromLatin1(side) + name;
            return text::trimBlanks(q.text(QStringLiteral("Code"))) + u':' + name;
        }
        // A failed read of the own codes ends the search, so it cannot pass for "not found" and
        // let a standard code answer instead.
        if ((error = q.error())) return {};
    }
    return {};
}

}  // namespace qel
