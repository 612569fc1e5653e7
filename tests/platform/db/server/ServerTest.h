#pragma once
// The database-server tests' fixture: a data folder whose database.ini names a database of the tests' own server,
// with a small table Notes (Code, Nm; one row "A") in the database C:\Qel\db\Notes.
#include <gtest/gtest.h>

#include "DataFolderTest.h"
#include "Elapsed.h"
#include "TestServer.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ini/ProfileFile.h"

namespace qel::testing {

inline const db::TableDef kNotes{QStringLiteral("Notes"),
                                 {{QStringLiteral("Code"), db::FieldType::Text, 5}, {QStringLiteral("Nm"), db::FieldType::Text, 20}},
                                 {{QStringLiteral("Code"), {QStringLiteral("Code")}, true}}};
inline const QString kNotesSetting = QStringLiteral("C:\\Qel\\db\\Notes");

class ServerTest : public DataFolderTest {
protected:
    Backend backend() const override { return Backend::Server; }
    void SetUp() override {
        DataFolderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QString why;
        server_ = TestServer::get(why);
        db::DbError e;
        db::Database db = db::Database::create(kNotesSetting, e);
        ASSERT_FALSE(e) << e.description.toStdString();
        ASSERT_FALSE(db.createTable(kNotes));
        ASSERT_FALSE(db.insertRow(kNotes.name, {QStringLiteral("Code"), QStringLiteral("Nm")}, {QStringLiteral("A"), QStringLiteral("하나")}));
    }
    void setConnection(const QString& value) {
        ASSERT_TRUE(ini::writeProfileString(root() + QStringLiteral("/database.ini"), QStringLiteral("server"),
                                            QStringLiteral("connection"), value));
    }
    db::Database notes(db::OpenMode mode, db::DbError& e) { return db::Database::open(kNotesSetting, mode, e); }
    // The rows of Notes with that code, on a database opened for it; -1 when it cannot be read.
    int count(const QString& code) {
        db::DbError e;
        db::Database db = notes(db::OpenMode::ReadOnly, e);
        db::Query q = db.query(QStringLiteral("SELECT count(*) FROM Notes WHERE Code = ?"), {code});
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Ends the server side of this process's connections, as a restart of the server or an administrator would.
    void dropConnections() {
        bool ok = false;
        server_->admin(QStringLiteral("postgres"),
                       QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE application_name = 'qel'"), &ok);
        ASSERT_TRUE(ok);
    }
    QString databaseName() const { return serverConnection().section(QStringLiteral("dbname="), 1).section(u' ', 0, 0); }

    TestServer* server_ = nullptr;
};

}  // namespace qel::testing
