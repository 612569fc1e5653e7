#pragma once
// The holiday tab of the master-data window on the demo clinic: its holiday grid and its user diary, with what the
// tests read of the holiday database.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCharFormat>

#include "DataWindowTest.h"
#include "data/DiaryPanel.h"
#include "data/DiaryStore.h"
#include "data/HolidayPage.h"
#include "data/PasswordDigest.h"
#include "platform/print/Colours.h"
#include "platform/widgets/CommandButton.h"

namespace qel::testing {

class HolidayTest : public DataWindowTest {
protected:
    std::unique_ptr<pickers::FrmData> openHolidays() {
        auto w = openOn(pickers::FrmData::HolidayTab);
        page = w->holidayPage();
        diary = page->diary();
        return w;
    }
    // The user enters the number box, types a number (Enter), a name when given (Enter) and a password (Enter).
    void typeUser(const QString& number, const QString& password, const QString& name = {}) {
        enter(diary->ScText(0), number);
        if (!name.isEmpty()) diary->ScText(1)->setText(name);
        QTest::keyClick(diary->ScText(1), Qt::Key_Return);
        enter(diary->ScText(2), password);
    }
    QVariant holiday(const QString& day) { return value(Holiday_Db_Path, QStringLiteral("SELECT mem FROM holiday WHERE \"key\" = ?"), {day}); }
    QVariant count(const QString& sql, const QVariantList& params = {}) { return value(Holiday_Db_Path, sql, params); }
    QVariant digestOf(const QString& code) { return count(QStringLiteral("SELECT Digest FROM ps_digest WHERE Code = ?"), {code}); }
    bool marked(const QDate& day) const {
        return diary->SSMonth1()->dateTextFormat(day).background().color() == print::toQColor(33023);
    }
    static QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

    pickers::HolidayPage* page = nullptr;
    pickers::DiaryPanel* diary = nullptr;
    const QDate today = QDate::currentDate();
    const QString year = QString::number(QDate::currentDate().year());
};

}  // namespace qel::testing
